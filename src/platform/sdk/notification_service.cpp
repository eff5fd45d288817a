/*
 * Keeps channels and notifications in memory and in a JSON file, and moves a notification from
 * scheduled to delivered once the wall clock reaches its fire time. Deliver makes that change; the
 * constructor, Tick and the notifications() query call it and save when it reports one. A channel
 * must be registered before Send accepts anything for it. Banners are short-lived copies held in
 * memory only and timed by the engine's real-time clock.
 */
#include "platform/sdk/notification_service.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/io/data_file.h"

namespace gy {

using Json = nlohmann::json;

const char* NotificationStatusName(NotificationStatus s) {
  switch (s) {
    case NotificationStatus::Scheduled: return "scheduled";
    case NotificationStatus::Delivered: return "delivered";
    case NotificationStatus::Unknown: break;
  }
  return "unknown";
}

NotificationService& NotificationService::Of(Engine& engine) {
  return engine.Attachment<NotificationService>([&engine] {
    auto made = std::make_shared<NotificationService>(engine);
    // A weak pointer keeps the ticker from prolonging the service's life; once the service is gone
    // the ticker does nothing.
    std::weak_ptr<NotificationService> weak = made;
    engine.AddTicker([weak](double) {
      if (auto s = weak.lock()) s->Tick();
    }, "NotificationService");
    return made;
  });
}

NotificationService::NotificationService(Engine& engine) : engine_(engine) {
  if (!engine.platform().dataDir.empty()) {
    path_ = (std::filesystem::path(engine.platform().dataDir) / kFileName).string();
  }
  // Loading comes first, since Deliver works on the list that Load fills.
  Load();
  // What fell due while the game was closed is delivered, without a banner.
  if (Deliver(false)) Save();
}

void NotificationService::Load() {
  if (path_.empty() || !std::filesystem::exists(path_)) return;
  std::string text, why;
  if (!ReadDataFile(path_, text, &why)) {
    engine_.log().Error("NotificationService: cannot read " + why + "; no notifications are kept");
    return;
  }
  // Broken JSON yields a discarded value here instead of an exception, and the is_object test
  // turns it into the same error as a missing field.
  const Json j = Json::parse(text, nullptr, false);
  try {
    if (!j.is_object()) throw std::runtime_error("not an object");
    // Ids start at 1 because Send returns 0 for a refusal.
    next_id_ = std::max(1, j.at("nextId").get<int>());
    for (const Json& c : j.at("channels")) {
      channels_.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                           c.at("description").get<std::string>()});
    }
    for (const Json& n : j.at("notifications")) {
      StoredNotification s;
      s.id = n.at("id").get<int>();
      s.channel = n.at("channel").get<std::string>();
      s.content = {n.at("title").get<std::string>(), n.at("text").get<std::string>(),
                   n.at("largeIcon").get<std::string>(), n.at("smallIcon").get<std::string>(),
                   n.at("fireTime").get<double>()};
      const std::string status = n.at("status").get<std::string>();
      // An unknown status counts as damage to the whole file, so it is not quietly read as
      // scheduled and delivered again.
      if (status != "scheduled" && status != "delivered") throw std::runtime_error("status " + status);
      s.status = status == "delivered" ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
      // Keeps the counter above every stored id even if the file's own number is too low: nextId 3
      // with a stored id 7 gives 8, so a new notification cannot share an id.
      next_id_ = std::max(next_id_, s.id + 1);
      notifications_.push_back(std::move(s));
    }
  } catch (const std::exception& e) {
    // A damaged list is set aside, not overwritten, so it can still be looked at.
    engine_.log().Error(std::string("NotificationService: ") + path_ + " is damaged (" + e.what() +
                        "); it is kept as " + kFileName + ".corrupt and the list starts empty");
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".corrupt", ec);
    // Entries read before the error are dropped too, so the service does not run on half a list.
    channels_.clear();
    notifications_.clear();
    next_id_ = 1;
  }
}

void NotificationService::Save() {
  if (path_.empty()) return;
  Json j;
  j["nextId"] = next_id_;
  j["channels"] = Json::array();
  for (const auto& c : channels_) j["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
  j["notifications"] = Json::array();
  for (const auto& n : notifications_) {
    j["notifications"].push_back({{"id", n.id}, {"channel", n.channel}, {"title", n.content.title},
                                  {"text", n.content.text}, {"largeIcon", n.content.largeIcon},
                                  {"smallIcon", n.content.smallIcon}, {"fireTime", n.content.fireTime},
                                  {"status", NotificationStatusName(n.status)}});
  }
  // Writing beside the real file and renaming afterwards means a failed write leaves the previous
  // list intact. The stream is closed by the end of the block, before the rename.
  const std::string temp = path_ + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << j.dump(1) << '\n';
    if (!out.flush()) {
      engine_.log().Error("NotificationService: cannot write " + temp);
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path_, ec);
  if (ec) engine_.log().Error("NotificationService: cannot write " + path_ + ": " + ec.message());
}

// Marks everything due as delivered and tells the caller whether a Save is needed. `running`
// decides whether banners appear as well.
bool NotificationService::Deliver(bool running) {
  bool changed = false;
  const double now = engine_.wallClock().Now();
  for (auto& n : notifications_) {
    // A fire time equal to now is already due, and one in the past is delivered on the next pass.
    // Delivered entries are skipped, so each gets at most one banner.
    if (n.status != NotificationStatus::Scheduled || n.content.fireTime > now) continue;
    n.status = NotificationStatus::Delivered;
    changed = true;
    engine_.log().Infof("NotificationService: notification {} delivered on {}: {}", n.id, n.channel, n.content.title);
    if (running) {
      // The banner copies its texts, so it does not depend on the stored entry. Its start is in
      // real seconds, the clock Tick measures it against, not the wall clock used for fire times.
      banners_.push_back({n.id, n.content.title, n.content.text, n.content.largeIcon, engine_.clock().realSeconds});
    }
  }
  return changed;
}

void NotificationService::Tick() {
  const double t = engine_.clock().realSeconds;
  // Old banners go before new ones are added, so one made in this tick is first checked for age in
  // the next.
  std::erase_if(banners_, [t](const NotificationBanner& b) { return t >= b.shownAt + kBannerSeconds; });
  if (Deliver(true)) Save();
}

void NotificationService::RegisterChannel(const NotificationChannel& channel) {
  auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
  if (it != channels_.end()) {
    // Registering the same channel again, as a game may do at each start, writes nothing. A
    // changed name or description replaces the entry under its id.
    if (it->name == channel.name && it->description == channel.description) return;
    *it = channel;
  } else {
    channels_.push_back(channel);
  }
  Save();
}

int NotificationService::Send(const Notification& notification, const std::string& channel) {
  if (std::none_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel; })) {
    engine_.log().Error("NotificationService: no channel '" + channel + "' is registered; the notification is not sent");
    return 0;
  }
  // The counter is saved along with the list, so an id is not handed out again after its
  // notification is removed or the game restarts.
  StoredNotification n{next_id_++, channel, notification, NotificationStatus::Scheduled};
  notifications_.push_back(std::move(n));
  Save();
  return notifications_.back().id;
}

NotificationStatus NotificationService::Status(int id) {
  // Going through notifications() delivers what is due first, so the answer is current. Ids that
  // were cancelled or removed give Unknown, like ids never issued.
  for (const auto& n : notifications()) {
    if (n.id == id) return n.status;
  }
  return NotificationStatus::Unknown;
}

const std::vector<StoredNotification>& NotificationService::notifications() {
  // A query sees the clock of this moment, not the one of the last services phase.
  if (Deliver(true)) Save();
  return notifications_;
}

void NotificationService::CancelAllScheduled() {
  const auto before = notifications_.size();
  std::erase_if(notifications_, [](const auto& n) { return n.status == NotificationStatus::Scheduled; });
  // The size tells whether anything was erased, which spares a write when nothing was scheduled.
  if (notifications_.size() != before) Save();
}

void NotificationService::Remove(int id) {
  const auto before = notifications_.size();
  // A notification still scheduled is left alone, even when its id matches.
  std::erase_if(notifications_, [id](const auto& n) { return n.id == id && n.status == NotificationStatus::Delivered; });
  // Banners are not in the file, so dropping one does not by itself call for a Save.
  std::erase_if(banners_, [id](const auto& b) { return b.id == id; });
  if (notifications_.size() != before) Save();
}

// Returns a copy, so a caller can go through it and call Remove on the way.
std::vector<NotificationBanner> NotificationService::banners() const { return banners_; }

}  // namespace gy
