// DelayedCalls: operations run by name after a delay, once or repeating, on one of two
// clocks: game time (scaled; frozen at time scale 0) or real time (the unscaled clock, which
// goes on at time scale 0 and stops only while the app is paused).
// Calls fall due in order of their due time, ties in the order they were made; in one phase
// the due game-time calls run first, then the due real-time ones. A call whose owner is
// destroyed or that is cancelled never runs: each call holds its owner by Ref, so even a call
// whose cancel was missed is skipped, and dropped, once its owner has gone. Cancelled calls
// leave the queue lazily, and a queue is rebuilt once they outnumber the live ones, so it
// never grows without bound however often calls are made and cancelled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/base/ref.h"

namespace gy {

class Component;

// The clock a delayed call counts on.
enum class CallClock { Game, Real };

class DelayedCalls {
 public:
  void Schedule(Component& owner, const std::string& operation, double due, float rate,
                CallClock clock = CallClock::Game);
  void Cancel(const Component& owner);
  void Cancel(const Component& owner, const std::string& operation);
  // Cancels every call of these owners in one pass (a destroyed tree).
  void Cancel(const std::unordered_set<const Component*>& owners);
  bool IsScheduled(const Component& owner, const std::string& operation) const;
  bool IsScheduled(const Component& owner) const;
  std::size_t size() const { return queues_[0].live + queues_[1].live; }

  // Runs every call due at `gameNow` (game-time calls) or `realNow` (real-time calls) through
  // `run(owner, operation)`; repeating calls are scheduled again at due + rate. Calls made
  // while running fall due no earlier than the next phase.
  void RunDue(double gameNow, double realNow, const std::function<void(Component&, const std::string&)>& run);

 private:
  struct Call {
    double due;
    std::uint64_t seq;
    Ref<Component> owner;
    std::string operation;
    float rate;  // < 0: once; a float, as callers give it, to keep the heap's entries small
    bool cancelled = false;
  };
  struct Later {
    bool operator()(const Call& a, const Call& b) const {
      return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
  };
  // One heap per clock: due times of different clocks do not compare.
  struct Queue {
    std::vector<Call> heap;
    std::size_t live = 0;  // calls neither cancelled nor run
  };
  static void Push(Queue& q, Call c);
  void CancelWhere(const std::function<bool(const Call&)>& match);
  void RunQueue(Queue& q, double now, std::uint64_t horizon,
                const std::function<void(Component&, const std::string&)>& run);

  Queue queues_[2];  // indexed by CallClock
  std::uint64_t next_seq_ = 0;
};

}  // namespace gy
