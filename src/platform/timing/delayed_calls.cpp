#include "platform/timing/delayed_calls.h"

#include <algorithm>

namespace gy {

void DelayedCalls::Push(Call c) {
  heap_.push_back(std::move(c));
  std::push_heap(heap_.begin(), heap_.end(), Later{});
  ++live_;
}

void DelayedCalls::Schedule(Component& owner, const std::string& operation, double due, double rate) {
  Push(Call{due, next_seq_++, rate, &owner, operation});
}

void DelayedCalls::CancelWhere(const std::function<bool(const Call&)>& match) {
  for (auto& c : heap_) {
    if (!c.cancelled && match(c)) { c.cancelled = true; --live_; }
  }
  // Rebuild once the dead outnumber the live: the cost is paid by the cancels, not by every
  // later push and pop.
  if (heap_.size() > 64 && heap_.size() > 2 * live_) {
    heap_.erase(std::remove_if(heap_.begin(), heap_.end(), [](const Call& c) { return c.cancelled; }), heap_.end());
    std::make_heap(heap_.begin(), heap_.end(), Later{});
  }
}

void DelayedCalls::Cancel(const Component& owner) {
  CancelWhere([&](const Call& c) { return c.owner == &owner; });
}

void DelayedCalls::Cancel(const Component& owner, const std::string& operation) {
  CancelWhere([&](const Call& c) { return c.owner == &owner && c.operation == operation; });
}

void DelayedCalls::Cancel(const std::unordered_set<const Component*>& owners) {
  if (owners.empty() || live_ == 0) return;
  CancelWhere([&](const Call& c) { return owners.count(c.owner) != 0; });
}

bool DelayedCalls::IsScheduled(const Component& owner, const std::string& operation) const {
  return std::any_of(heap_.begin(), heap_.end(), [&](const Call& c) {
    return c.owner == &owner && !c.cancelled && c.operation == operation;
  });
}

bool DelayedCalls::IsScheduled(const Component& owner) const {
  return std::any_of(heap_.begin(), heap_.end(), [&](const Call& c) { return c.owner == &owner && !c.cancelled; });
}

void DelayedCalls::RunDue(double now, const std::function<void(Component&, const std::string&)>& run) {
  // Only calls made before this phase began may run in it, so a zero-delay call scheduled
  // from a delayed call waits for the next frame instead of looping here.
  const std::uint64_t horizon = next_seq_;
  std::vector<Call> deferred;
  while (!heap_.empty() && heap_.front().due <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    Call c = std::move(heap_.back());
    heap_.pop_back();
    if (c.cancelled) continue;
    --live_;
    if (c.seq >= horizon) { deferred.push_back(std::move(c)); continue; }
    if (c.rate >= 0) {
      // Rescheduled before it runs, so the call may cancel itself; the new entry lies past
      // the horizon, so a repeating call runs at most once per frame.
      Push(Call{c.due + c.rate, next_seq_++, c.rate, c.owner, c.operation});
    }
    run(*c.owner, c.operation);
  }
  for (auto& c : deferred) Push(std::move(c));
}

}  // namespace gy
