// DelayedCalls: operations run by name after a delay of game time, once or repeating.
// Calls fall due in order of their due time, ties in the order they were made; a call whose
// owner is destroyed or that is cancelled never runs. Cancelled calls leave the queue lazily,
// and the queue is rebuilt once they outnumber the live ones, so it never grows without
// bound however often calls are made and cancelled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace gy {

class Component;

class DelayedCalls {
 public:
  void Schedule(Component& owner, const std::string& operation, double due, double rate);
  void Cancel(const Component& owner);
  void Cancel(const Component& owner, const std::string& operation);
  // Cancels every call of these owners in one pass (a destroyed tree).
  void Cancel(const std::unordered_set<const Component*>& owners);
  bool IsScheduled(const Component& owner, const std::string& operation) const;
  bool IsScheduled(const Component& owner) const;
  std::size_t size() const { return live_; }

  // Runs every call due at `now` through `run(owner, operation)`; repeating calls are
  // scheduled again at due + rate. Calls made while running fall due no earlier than the
  // next phase.
  void RunDue(double now, const std::function<void(Component&, const std::string&)>& run);

 private:
  struct Call {
    double due;
    std::uint64_t seq;
    double rate;  // < 0: once
    Component* owner;
    std::string operation;
    bool cancelled = false;
  };
  struct Later {
    bool operator()(const Call& a, const Call& b) const {
      return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
  };
  void Push(Call c);
  void CancelWhere(const std::function<bool(const Call&)>& match);

  std::vector<Call> heap_;
  std::uint64_t next_seq_ = 0;
  std::size_t live_ = 0;
};

}  // namespace gy
