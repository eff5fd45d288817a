/*
 * Schedules local notifications and, at the next start, acts on what became of the last one. The
 * link between the two is the notification's id: SendSimpleNotification stores it in the
 * preferences and OnStart reads it back to ask for its status.
 */
#include "services/local_push_notifications.h"

#include <cmath>

#include "core/pref_keys.h"
#include "platform/core/engine.h"
#include "services/time_reward.h"

namespace gy {

NotificationService& LocalPushNotifications::Service() { return NotificationService::Of(engine()); }

void LocalPushNotifications::OnCreate() { Service().RegisterChannel(c); }

void LocalPushNotifications::SendSimpleNotification(const std::string& Title, const std::string& Message,
                                                    double TimeInterval) {
  // Stops NaN and infinity before they can reach the delivery time.
  if (!std::isfinite(TimeInterval)) throw EngineError("SendSimpleNotification: the time interval is not a number");
  // Minutes become seconds here: an interval of 2.5 adds 150 to the current time.
  Notification n{Title, Message, kLargeIcon, kSmallIcon, engine().wallClock().Now() + TimeInterval * 60.0};
  identifier = Service().Send(n, c.id);
  keys::identifier.Write(engine().prefs(), identifier);
}

void LocalPushNotifications::CancelNotification() { Service().CancelAllScheduled(); }

void LocalPushNotifications::ClearNotification() { Service().CancelAllScheduled(); }

void LocalPushNotifications::OnStart() {
  identifier = keys::identifier.Read(engine().prefs());
  switch (Service().Status(identifier)) {
    case NotificationStatus::Scheduled:
      Service().CancelAllScheduled();
      break;
    case NotificationStatus::Delivered:
      Service().Remove(identifier);
      // The scene may hold no TimeReward, in which case the notification is just removed.
      if (auto* reward = engine().FindComponent<TimeReward>()) reward->EnableRewardButton();
      break;
    case NotificationStatus::Unknown:
      break;
  }
}

}  // namespace gy
