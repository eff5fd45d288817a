#include "platform/timing/delayed_calls.h"

#include <algorithm>

#include "platform/core/component.h"

namespace gy {

void DelayedCalls::Push(Queue& q, Call c) {
  q.heap.push_back(std::move(c));
  std::push_heap(q.heap.begin(), q.heap.end(), Later{});
  ++q.live;
}

void DelayedCalls::Schedule(Component& owner, const std::string& operation, double due, float rate, CallClock clock) {
  Push(queues_[static_cast<int>(clock)], Call{due, next_seq_++, Ref<Component>(&owner), operation, rate});
}

void DelayedCalls::CancelWhere(const std::function<bool(const Call&)>& match) {
  for (Queue& q : queues_) {
    for (auto& c : q.heap) {
      // Calls of owners already gone are dropped on the way: they could never run.
      if (!c.cancelled && (match(c) || !c.owner)) { c.cancelled = true; --q.live; }
    }
    // Rebuild once the dead outnumber the live: the cost is paid by the cancels, not by every
    // later push and pop.
    if (q.heap.size() > 64 && q.heap.size() > 2 * q.live) {
      q.heap.erase(std::remove_if(q.heap.begin(), q.heap.end(), [](const Call& c) { return c.cancelled; }), q.heap.end());
      std::make_heap(q.heap.begin(), q.heap.end(), Later{});
    }
  }
}

void DelayedCalls::Cancel(const Component& owner) {
  CancelWhere([&](const Call& c) { return c.owner.get_unchecked() == &owner; });
}

void DelayedCalls::Cancel(const Component& owner, const std::string& operation) {
  CancelWhere([&](const Call& c) { return c.owner.get_unchecked() == &owner && c.operation == operation; });
}

void DelayedCalls::Cancel(const std::unordered_set<const Component*>& owners) {
  if (owners.empty() || size() == 0) return;
  // The owners of a dying tree are already expired: match them by address.
  CancelWhere([&](const Call& c) { return owners.count(c.owner.get_unchecked()) != 0; });
}

bool DelayedCalls::IsScheduled(const Component& owner, const std::string& operation) const {
  // A live owner only: a freed one's address may have been taken by `owner`.
  for (const Queue& q : queues_) {
    if (std::any_of(q.heap.begin(), q.heap.end(), [&](const Call& c) {
          return !c.cancelled && c.owner.get() == &owner && c.operation == operation;
        })) {
      return true;
    }
  }
  return false;
}

bool DelayedCalls::IsScheduled(const Component& owner) const {
  for (const Queue& q : queues_) {
    if (std::any_of(q.heap.begin(), q.heap.end(), [&](const Call& c) { return !c.cancelled && c.owner.get() == &owner; })) {
      return true;
    }
  }
  return false;
}

void DelayedCalls::RunDue(double gameNow, double realNow, const std::function<void(Component&, const std::string&)>& run) {
  // Only calls made before this phase began may run in it, so a zero-delay call scheduled
  // from a delayed call waits for the next frame instead of looping here.
  const std::uint64_t horizon = next_seq_;
  RunQueue(queues_[static_cast<int>(CallClock::Game)], gameNow, horizon, run);
  RunQueue(queues_[static_cast<int>(CallClock::Real)], realNow, horizon, run);
}

void DelayedCalls::RunQueue(Queue& q, double now, std::uint64_t horizon,
                            const std::function<void(Component&, const std::string&)>& run) {
  std::vector<Call> deferred;
  while (!q.heap.empty() && q.heap.front().due <= now) {
    std::pop_heap(q.heap.begin(), q.heap.end(), Later{});
    Call c = std::move(q.heap.back());
    q.heap.pop_back();
    if (c.cancelled) continue;
    --q.live;
    if (c.seq >= horizon) { deferred.push_back(std::move(c)); continue; }
    // An owner gone without its calls being cancelled: the call is skipped and dropped.
    Component* owner = c.owner.get();
    if (owner == nullptr) continue;
    if (c.rate >= 0) {
      // Rescheduled before it runs, so the call may cancel itself; the new entry lies past
      // the horizon, so a repeating call runs at most once per frame.
      Push(q, Call{c.due + c.rate, next_seq_++, c.owner, c.operation, c.rate});
    }
    run(*owner, c.operation);
  }
  for (auto& c : deferred) Push(q, std::move(c));
}

}  // namespace gy
