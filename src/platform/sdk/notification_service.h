// NotificationService: the simulated phone's local notifications — channels, notifications
// scheduled for a moment of the wall clock, their status, cancelling and removing them.
//
// One per engine, made on first use: `NotificationService& n = NotificationService::Of(engine);`.
// Everything it holds is kept in "notifications.json" in the data directory and written on
// every change, so a notification scheduled in one run is still there in the next. A
// scheduled notification is delivered once the wall clock reaches its fire time, whether the
// game runs or not: a run that starts after that moment finds it delivered. One delivered
// while the game runs is also put up as a banner for a few seconds (the desktop client draws
// it; the driver's `notifications` lists every notification).
//
//   int id = n.Send({"Collect", "Your reward is ready", "icon_0", "icon_1", fireTime}, "Channel_1");
//   if (n.Status(id) == NotificationStatus::Delivered) n.Remove(id);
#pragma once

#include <string>
#include <vector>

namespace gy {

class Engine;

enum class NotificationStatus { Unknown, Scheduled, Delivered };
const char* NotificationStatusName(NotificationStatus s);  // "unknown", "scheduled", "delivered"

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
};

struct Notification {
  std::string title;
  std::string text;
  std::string largeIcon;
  std::string smallIcon;
  double fireTime = 0;  // wall-clock seconds since the epoch
};

struct StoredNotification {
  int id = 0;
  std::string channel;
  Notification content;
  NotificationStatus status = NotificationStatus::Scheduled;
};

// A notification delivered while the game ran, as the screen shows it.
struct NotificationBanner {
  int id = 0;
  std::string title;
  std::string text;
  std::string icon;
  double shownAt = 0;  // engine real time
};

class NotificationService {
 public:
  static constexpr const char* kFileName = "notifications.json";
  // Seconds a banner stays up.
  static constexpr double kBannerSeconds = 4.0;

  static NotificationService& Of(Engine& engine);
  explicit NotificationService(Engine& engine);

  // Registers (or updates) a channel.
  void RegisterChannel(const NotificationChannel& channel);
  // Schedules a notification on a registered channel; its id (above 0), or 0 with one
  // error line when the channel is not registered.
  int Send(const Notification& notification, const std::string& channel);
  // Unknown for an id never sent, cancelled or removed.
  NotificationStatus Status(int id);
  // Cancels every notification not yet delivered.
  void CancelAllScheduled();
  // Takes a delivered notification off the screen (and out of the list).
  void Remove(int id);

  const std::vector<NotificationChannel>& channels() const { return channels_; }
  const std::vector<StoredNotification>& notifications();
  // The banners up now.
  std::vector<NotificationBanner> banners() const;

  // Delivers what has fallen due; the services phase calls it every frame.
  void Tick();

 private:
  void Load();
  void Save();
  // Delivers what is due at the wall clock's now; `running` puts up banners.
  bool Deliver(bool running);

  Engine& engine_;
  std::string path_;
  std::vector<NotificationChannel> channels_;
  std::vector<StoredNotification> notifications_;
  std::vector<NotificationBanner> banners_;
  int next_id_ = 1;
};

}  // namespace gy
