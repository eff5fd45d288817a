// BrowserStorage: the data directory of the browser build, kept in the page's IndexedDB.
//
// The game's files (the preference store, the analytics queue, the log) live in a folder of
// the browser's in-memory file system that is copied to IndexedDB and back. Mount reads it in
// before the game starts, which the browser does asynchronously: `ready` runs once it is in
// (or, when IndexedDB is unavailable, such as in a private window, at once with the folder
// empty and a warning: the game then plays without saving). Afterwards every commit of the
// preference store that wrote keys is copied out at most every `kSyncInterval` seconds, and at
// once when the page is hidden or left (visibilitychange, pagehide): a closed tab loses at
// most the last half second of progress.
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

  // Once per frame: `writes` counts the store's commits that wrote keys so far; `now` is the
  // page's clock in seconds. Copies out when there is something new and the interval passed.
  void Tick(std::uint64_t writes, double now);
  // Copies out now (the page is hidden or left); a copy already running is followed by one more.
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
