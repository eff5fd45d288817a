// BrowserStorage: the data directory of the browser build, kept in the page's IndexedDB.
//
// The game's files (the preference store, the analytics queue, the log) live in a folder of
// the browser's in-memory file system that is copied to IndexedDB and back. Mount reads it in
// before the game starts, which the browser does asynchronously: `ready` runs once it is in
// (or, when IndexedDB is unavailable, such as in a private window, at once with the folder
// empty and a warning: the game then plays without saving). Afterwards every commit of the
// preference store that wrote keys is copied out at most every `kSyncInterval` seconds; one
// that wrote an urgent key (a purchase, a completion: see PreferenceStore::SetUrgentKeys) at
// once, and so is everything when the page is hidden or left (visibilitychange, pagehide).
// A copy starts its IndexedDB write within the call that asks for it, never in a later
// callback, so a tab closed right after a purchase keeps it; one closed in the middle of play
// loses at most the last half second of other progress.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/web/save_sync.h"

namespace gy::web {

class BrowserStorage {
 public:
  static constexpr double kSyncInterval = 0.5;

  using Ready = std::function<void(BrowserStorage& storage, bool persistent, const std::string& problem)>;
  // Mounts the folder `path` (made when missing) and reads it in; at most one storage a page.
  static BrowserStorage& Mount(const std::string& path, Ready ready);

  // Once per frame: `writes` counts the store's commits that wrote keys so far, `urgentWrites`
  // those that wrote an urgent key; `now` is the page's clock in seconds. Copies out when
  // there is something urgent, or something new and the interval passed.
  void Tick(std::uint64_t writes, std::uint64_t urgentWrites, double now);
  // Copies out now (the page is hidden or left), even while a copy runs.
  void SyncNow();
  // The game ended: its last commit goes out now.
  void Final(std::uint64_t writes);

  bool persistent() const { return persistent_; }

  // The browser's callbacks (exported to the page's script).
  void Loaded(bool ok, const std::string& problem);
  void Synced(bool ok, const std::string& problem);

 private:
  BrowserStorage() = default;
  std::string path_;
  Ready ready_;
  bool persistent_ = false;
  SaveSync sync_{kSyncInterval};
  bool warned_ = false;
};

}  // namespace gy::web
