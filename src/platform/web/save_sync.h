// SaveSync: when the browser's copy of the save folder is written out (see browser_storage.h).
// Plain bookkeeping, apart from the browser, so that it is tested natively.
//
//   - a commit that wrote keys is copied out at most every `interval` seconds, so a frame that
//     commits every frame costs one copy a half second, not sixty; such a copy asked for while
//     one runs starts once that one ends, and then covers everything written meanwhile;
//   - a commit that wrote an urgent key (what the page has just shown as done: a purchase, a
//     completion) is copied out at once, interval or not;
//   - Flush (the page is hidden or left) starts a copy at once, even while one runs: a copy
//     left to start in a later callback may never start, since the browser can drop the page
//     first. The browser queues the copies' write transactions in order, so the later one
//     lands last;
//   - a failed copy leaves the writes it was for unsaved, so a later Tick tries again.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>

namespace gy::web {

class SaveSync {
 public:
  explicit SaveSync(double interval) : interval_(interval) {}

  // Once per frame, with the store's counts of writing commits (all, and those that wrote an
  // urgent key) and the clock in seconds: true when a copy is to start now (the caller starts
  // it, then calls Ended when it is done).
  bool Tick(std::uint64_t writes, std::uint64_t urgentWrites, double now) {
    seen_ = writes;
    if (writes == copied_) return false;
    if (urgentWrites != urgent_seen_) {
      urgent_seen_ = urgentWrites;
      last_ = now;
      return StartNow();
    }
    if (now - last_ < interval_) return false;
    last_ = now;
    return Start();
  }
  // Counts writes without starting a copy (the game's last commit, before a Flush).
  void Saw(std::uint64_t writes) { seen_ = writes; }
  // The page goes away: true when a copy is to start now (always).
  bool Flush() { return StartNow(); }
  // The oldest running copy ended; true when another is to start now.
  bool Ended(bool ok) {
    if (flights_.empty()) return false;
    const std::uint64_t covered = flights_.front();
    flights_.pop_front();
    if (ok) {
      confirmed_ = std::max(confirmed_, covered);
    } else {
      copied_ = confirmed_;
    }
    if (!again_ || running()) return false;
    again_ = false;
    return Start();
  }
  bool running() const { return !flights_.empty(); }

 private:
  bool Start() {
    if (running()) {
      again_ = true;
      return false;
    }
    return StartNow();
  }
  bool StartNow() {
    flights_.push_back(seen_);
    copied_ = seen_;
    return true;
  }

  double interval_;
  double last_ = -1e300;
  std::uint64_t seen_ = 0;         // writes known so far
  std::uint64_t urgent_seen_ = 0;  // urgent writes known so far
  std::uint64_t copied_ = 0;       // writes covered by the last copy started
  std::uint64_t confirmed_ = 0;    // writes covered by the last copy that succeeded
  std::deque<std::uint64_t> flights_;  // what each running copy covers, oldest first
  bool again_ = false;
};

}  // namespace gy::web
