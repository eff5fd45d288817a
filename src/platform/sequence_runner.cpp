/*
 * Keeps started coroutines in a list and continues those whose wait has ended. Start runs a
 * sequence to its first wait; ResumeDue later tests the entries with Due and continues the due
 * ones through Resume. Stopping only sets a flag: Compact destroys the frames and erases the
 * entries, and Start and Stop call it only while nothing is being resumed. The clock must be set
 * before ResumeDue, since Due compares waits with now_ and frame_.
 */
#include "platform/sequence_runner.h"

#include <algorithm>

#include "platform/component.h"

namespace gy {

double SequenceNow(const SequenceRunner& r) { return r.now(); }
long long SequenceFrame(const SequenceRunner& r) { return r.frame(); }

bool SequenceHandle::IsRunning() const { return runner != nullptr && runner->IsRunning(id); }

void SequenceHandle::await_suspend(Sequence::Handle h) const {
  auto& p = h.promise();
  p.wait.kind = SequenceWait::Kind::Until;
  // Captures the runner and id by value, so the condition does not depend on this handle outliving
  // the wait. An id no longer in the list counts as ended.
  p.wait.ready = [r = runner, id = id] { return !r->IsRunning(id); };
}

SequenceRunner::~SequenceRunner() {
  for (auto& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
}

SequenceHandle SequenceRunner::Start(Component& owner, Sequence seq, std::string name) {
  if (!seq.valid()) return {};
  Entry e{next_id_++, &owner, std::move(name), seq.Release()};
  e.handle.promise().runner = this;
  entries_.push_back(std::move(e));
  // Built before Resume: the sequence may start others, which append to entries_ and change what
  // back() returns.
  SequenceHandle handle{entries_.back().id, this};
  Resume(entries_.size() - 1);  // runs at once to its first wait
  if (resuming_depth_ == 0) Compact();
  return handle;
}

void SequenceRunner::Stop(std::uint64_t id) {
  for (auto& e : entries_) {
    if (e.id == id) e.stopped = true;
  }
  if (resuming_depth_ == 0) Compact();
}

void SequenceRunner::Stop(Component& owner, const std::string& name) {
  for (auto& e : entries_) {
    if (e.owner == &owner && e.name == name) e.stopped = true;
  }
  if (resuming_depth_ == 0) Compact();
}

void SequenceRunner::StopAll(Component& owner) {
  for (auto& e : entries_) {
    if (e.owner == &owner) e.stopped = true;
  }
  if (resuming_depth_ == 0) Compact();
}

bool SequenceRunner::IsRunning(std::uint64_t id) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.id == id && !e.stopped && e.handle && !e.handle.done();
  });
}

int SequenceRunner::CountRunning() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [](const Entry& e) { return !e.stopped && !e.handle.done(); }));
}

int SequenceRunner::CountRunning(const Component& owner) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.owner == &owner && !e.stopped && !e.handle.done();
  }));
}

bool SequenceRunner::Due(const Entry& e) const {
  // A running entry is passed over because resuming a coroutine that is not suspended is undefined
  // behaviour.
  if (e.stopped || e.running || e.handle.done()) return false;
  const SequenceWait& w = e.handle.promise().wait;
  switch (w.kind) {
    case SequenceWait::Kind::Ready: return true;
    case SequenceWait::Kind::Seconds: return now_ >= w.until;
    // Strictly later: a wait recorded in frame 7 is not due in frame 7 but is in frame 8.
    case SequenceWait::Kind::Frame: return frame_ > w.frame;
    case SequenceWait::Kind::Until: return w.ready && w.ready();
  }
  return false;
}

void SequenceRunner::Resume(std::size_t index) {
  // Entries may be appended while this one runs; refer to it by id, not by reference.
  const std::uint64_t id = entries_[index].id;
  Component* owner = entries_[index].owner;
  Sequence::Handle h = entries_[index].handle;
  std::string what = "sequence " + entries_[index].name;
  entries_[index].running = true;
  h.promise().wait = {};
  ++resuming_depth_;
  auto body = [h] {
    h.resume();
    if (h.promise().error) {
      auto err = std::exchange(h.promise().error, nullptr);
      std::rethrow_exception(err);
    }
  };
  if (guard_) {
    guard_(*owner, what, body);
  } else {
    body();
  }
  --resuming_depth_;
  for (auto& e : entries_) {
    if (e.id == id) { e.running = false; break; }
  }
}

int SequenceRunner::ResumeDue() {
  int resumed = 0;
  // Holding the depth above zero stops Start and Stop calls made by resumed sequences from
  // compacting, which would shift entries under index i.
  ++resuming_depth_;
  const std::size_t count = entries_.size();  // started during this phase: next frame
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    if (Due(entries_[i])) {
      Resume(i);
      ++resumed;
    }
  }
  --resuming_depth_;
  Compact();
  return resumed;
}

void SequenceRunner::Compact() {
  // A stopped entry that is still executing is kept, since destroying a coroutine that is not
  // suspended is undefined behaviour. A Compact after Resume has cleared its running flag takes
  // it.
  auto dead = [](const Entry& e) { return !e.running && (e.stopped || e.handle.done()); };
  for (auto& e : entries_) {
    if (dead(e)) { e.handle.destroy(); e.handle = {}; }
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                 entries_.end());
}

}  // namespace gy
