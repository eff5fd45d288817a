// SaveSync: when the browser's copy of the save folder is written out (see browser_storage.h).
// Plain bookkeeping, apart from the browser, so that it is tested natively.
//
//   - a commit that wrote keys is copied out at most every `interval` seconds, so a frame that
//     commits every frame costs one copy a half second, not sixty;
//   - a copy asked for while one runs (the browser's copies are asynchronous and must not
//     overlap) starts once that one ends, and then covers everything written meanwhile;
//   - Flush (the page is hidden or left) starts a copy at once, interval or not;
//   - a failed copy leaves the writes it was for unsaved, so the next Tick tries again.
#pragma once

#include <cstdint>

namespace gy::web {

class SaveSync {
 public:
  explicit SaveSync(double interval) : interval_(interval) {}

  // Once per frame, with the store's count of writing commits and the clock in seconds: true
  // when a copy is to start now (the caller starts it, then calls Ended when it is done).
  bool Tick(std::uint64_t writes, double now) {
    seen_ = writes;
    if (writes == copied_ || now - last_ < interval_) return false;
    last_ = now;
    return Start();
  }
  // Counts writes without starting a copy (the game's last commit, before a Flush).
  void Saw(std::uint64_t writes) { seen_ = writes; }
  // The page goes away: true when a copy is to start now.
  bool Flush() { return Start(); }
  // The running copy ended; true when another is to start now.
  bool Ended(bool ok) {
    running_ = false;
    if (!ok) copied_ = failed_;
    if (!again_) return false;
    again_ = false;
    return Start();
  }
  bool running() const { return running_; }

 private:
  bool Start() {
    if (running_) {
      again_ = true;
      return false;
    }
    running_ = true;
    failed_ = copied_;
    copied_ = seen_;
    return true;
  }

  double interval_;
  double last_ = -1e300;
  std::uint64_t seen_ = 0;     // writes known so far
  std::uint64_t copied_ = 0;   // writes covered by the last copy started
  std::uint64_t failed_ = 0;   // what was covered before it, in case it fails
  bool running_ = false;
  bool again_ = false;
};

}  // namespace gy::web
