// LocalPushNotifications: the game's side of the phone's local notifications. It owns the
// one channel ("Channel_1"), schedules the time reward's announcement, cancels what is still
// scheduled, and when its scene starts looks at the last notification it scheduled: one still
// waiting is cancelled, one already shown is removed and turns into a usable reward button.
//
// It shares the facade's object (the splash builds it there), so it survives scene changes
// and its scene-start check runs once, in the splash. The facade forwards its notification
// operations here.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/sdk/notification_service.h"

namespace gy {

class LocalPushNotifications : public ComponentOf<LocalPushNotifications> {
 public:
  static constexpr std::string_view kClassName = "LocalPushNotifications";
  static void DeclareOperations(Operations<LocalPushNotifications>& ops) {
    ops.Add("CancelNotification", &LocalPushNotifications::CancelNotification);
    ops.Add("ClearNotification", &LocalPushNotifications::ClearNotification);
  }

  static constexpr const char* kLargeIcon = "icon_0";
  static constexpr const char* kSmallIcon = "icon_1";

  // The id of the last scheduled notification (also kept under "identifier").
  int identifier = 0;
  const NotificationChannel c{"Channel_1", "Default Channel", "Generic notifications"};

  void OnCreate() override;
  void OnStart() override;

  // Schedules one notification TimeInterval minutes from now on the channel.
  void SendSimpleNotification(const std::string& Title, const std::string& Message, double TimeInterval);
  // Cancels every notification not yet shown.
  void CancelNotification();
  void ClearNotification();

 private:
  NotificationService& Service();
};

}  // namespace gy
