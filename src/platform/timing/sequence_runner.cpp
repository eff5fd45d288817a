#include "platform/timing/sequence_runner.h"

#include <algorithm>

#include "platform/core/component.h"

namespace gy {

long long SequenceFrame(const SequenceRunner& r) { return r.frame(); }

void WaitOnClock(Sequence::Handle h, SequenceWait::Kind kind, double seconds) {
  auto& p = h.promise();
  p.wait.kind = kind;
  const double now = kind == SequenceWait::Kind::RealSeconds ? p.runner->realNow() : p.runner->now();
  p.wait.until = now + (seconds > 0 ? seconds : 0);
}

coro::suspend_always Sequence::promise_type::yield_value(SequenceValue value) {
  if (status) status->value = std::move(value);
  // A produced value is a wait of one frame, so a sequence that yields in a loop never
  // holds the frame.
  wait.kind = SequenceWait::Kind::Frame;
  wait.frame = SequenceFrame(*runner);
  return {};
}

std::string ShortFunctionName(const char* function) {
  std::string_view f(function ? function : "");
  f = f.substr(0, f.find('('));
  if (auto colon = f.rfind("::"); colon != std::string_view::npos) f.remove_prefix(colon + 2);
  if (auto space = f.rfind(' '); space != std::string_view::npos) f.remove_prefix(space + 1);
  return f.empty() ? std::string("sequence") : std::string(f);
}

const SequenceValue& SequenceHandle::lastValue() const {
  static const SequenceValue none;
  return status ? status->value : none;
}

void SequenceHandle::await_suspend(Sequence::Handle h) const {
  auto& p = h.promise();
  p.wait.kind = SequenceWait::Kind::Sequence;
  p.wait.sequence = id;
}

SequenceRunner::~SequenceRunner() {
  std::vector<Entry> entries = std::move(entries_);
  entries_.clear();
  for (auto& e : entries) {
    MarkStopped(e);
    if (e.handle) e.handle.destroy();
  }
}

SequenceRunner::Entry* SequenceRunner::Find(std::uint64_t id) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, std::uint64_t v) { return e.id < v; });
  return it != entries_.end() && it->id == id ? &*it : nullptr;
}

const SequenceRunner::Entry* SequenceRunner::Find(std::uint64_t id) const {
  return const_cast<SequenceRunner*>(this)->Find(id);
}

SequenceHandle SequenceRunner::Start(Component& owner, Sequence seq, std::string name) {
  if (!seq.valid()) return {};
  Entry e{next_id_++, &owner, seq.Release()};
  auto& p = e.handle.promise();
  p.runner = this;
  p.status = std::make_shared<SequenceStatus>();
  p.owner = &owner;
  p.className = owner.className();
  p.name = std::move(name);
  entries_.push_back(e);
  const SequenceHandle handle{e.id, p.status};
  Resume(entries_.size() - 1);  // runs at once to its first wait
  // A sequence that ended on its first run is dropped at once when nothing else is in
  // flight; everything else waits for the next compaction (never a pass per start).
  if (resuming_depth_ == 0 && !compacting_ && !entries_.empty() && entries_.back().id == handle.id &&
      Dead(entries_.back())) {
    Sequence::Handle h = entries_.back().handle;
    entries_.pop_back();
    h.destroy();
  }
  return handle;
}

void SequenceRunner::MarkStopped(Entry& e, SequenceState state) {
  e.stopped = true;
  SequenceStatus& status = *e.handle.promise().status;
  if (status.state == SequenceState::Running) status.state = state;
}

template <class Match>
void SequenceRunner::StopWhere(Match match) {
  for (auto& e : entries_) {
    if (match(e)) MarkStopped(e);
  }
  garbage_ = true;
  if (resuming_depth_ == 0) Compact();
}

void SequenceRunner::Stop(std::uint64_t id) {
  if (Entry* e = Find(id)) MarkStopped(*e);
  garbage_ = true;
  if (resuming_depth_ == 0) Compact();
}

void SequenceRunner::Stop(Component& owner, const std::string& name) {
  StopWhere([&](const Entry& e) { return e.owner == &owner && e.handle.promise().name == name; });
}

void SequenceRunner::StopAll(Component& owner) {
  StopWhere([&](const Entry& e) { return e.owner == &owner; });
}

void SequenceRunner::StopAll(const std::unordered_set<const Component*>& owners) {
  if (owners.empty() || entries_.empty()) return;
  // The owners of a dying tree are already expired: match them by address.
  StopWhere([&](const Entry& e) { return owners.count(e.owner) != 0; });
}

bool SequenceRunner::IsRunning(std::uint64_t id) const {
  const Entry* e = Find(id);
  return e != nullptr && !e->stopped && !e->done;
}

int SequenceRunner::CountRunning() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [](const Entry& e) { return !e.stopped && !e.done; }));
}

int SequenceRunner::CountRunning(const Component& owner) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    // A live owner only: a freed one's address may have been taken by `owner`.
    return e.owner == &owner && !e.stopped && !e.done && e.handle.promise().owner;
  }));
}

void SequenceRunner::Report(std::size_t index, std::exception_ptr error) {
  auto& p = entries_[index].handle.promise();
  p.status->state = SequenceState::Failed;  // even after a stop: the handle agrees with the log
  const std::string what = p.name.empty() ? ShortFunctionName(p.function) : p.name;
  std::string message = "unknown error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& ex) {
    message = ex.what();
  } catch (...) {
  }
  if (reporter_) reporter_(p.className, what, message);
}

// A sequence whose owner went without its sequences being stopped is stopped here, before
// anything of it runs. Only due entries are checked, so waiting costs nothing extra.
bool SequenceRunner::OwnerGone(std::size_t index) {
  Entry& e = entries_[index];
  if (e.handle.promise().owner) return false;
  MarkStopped(e);
  garbage_ = true;
  return true;
}

bool SequenceRunner::Due(std::size_t index) {
  const Entry& e = entries_[index];
  if (e.stopped || e.running || e.done) return false;
  switch (e.kind) {
    case SequenceWait::Kind::Ready: return !OwnerGone(index);
    case SequenceWait::Kind::Seconds: return now_ >= e.until && !OwnerGone(index);
    case SequenceWait::Kind::RealSeconds: return real_now_ >= e.until && !OwnerGone(index);
    case SequenceWait::Kind::Frame: return frame_ > e.frame && !OwnerGone(index);
    case SequenceWait::Kind::Sequence: return !IsRunning(e.sequence) && !OwnerGone(index);
    case SequenceWait::Kind::Until: {
      // The condition may reach into the owner: never poll it for a gone one.
      if (OwnerGone(index)) return false;
      // The condition lives in the coroutine frame, which stays put while entries_ grows.
      const SequenceWait& w = e.handle.promise().wait;
      if (!w.ready) return true;
      try {
        return w.ready();
      } catch (...) {
        // The condition belongs to the sequence: its error ends the sequence, not the frame.
        Report(index, std::current_exception());
        MarkStopped(entries_[index], SequenceState::Failed);
        garbage_ = true;
        return false;
      }
    }
  }
  return false;
}

void SequenceRunner::Resume(std::size_t index) {
  // Entries may be appended while this one runs; refer to it by id, not by reference.
  const std::uint64_t id = entries_[index].id;
  Sequence::Handle h = entries_[index].handle;
  entries_[index].running = true;
  h.promise().wait = {};
  ++resuming_depth_;
  h.resume();  // never throws: the promise keeps the error
  --resuming_depth_;
  Entry* e = Find(id);
  if (e == nullptr) return;
  e->running = false;
  if (h.done()) {
    ended_ = true;
    e->done = true;
    garbage_ = true;
    if (h.promise().status->state == SequenceState::Running) h.promise().status->state = SequenceState::Finished;
  } else {
    const SequenceWait& w = h.promise().wait;
    e->kind = w.kind;
    e->until = w.until;
    e->frame = w.frame;
    e->sequence = w.sequence;
  }
  if (std::exception_ptr err = std::exchange(h.promise().error, nullptr)) {
    Report(static_cast<std::size_t>(e - entries_.data()), err);
  }
}

int SequenceRunner::ResumeDue() {
  int resumed = 0;
  ++resuming_depth_;
  const std::size_t count = entries_.size();  // started during this phase: next frame
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    if (Due(i)) {
      Resume(i);
      ++resumed;
    }
  }
  // A sequence waiting for another resumes in the frame that one ends, wherever the two
  // stand in the list: passes over the waiters until none is left to wake.
  for (bool woke = std::exchange(ended_, false); woke;) {
    woke = false;
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
      if (entries_[i].kind == SequenceWait::Kind::Sequence && Due(i)) {
        Resume(i);
        ++resumed;
        woke = true;
      }
    }
  }
  --resuming_depth_;
  Compact();
  return resumed;
}

void SequenceRunner::Compact() {
  // Destroying a frame runs its locals' destructors, which may stop other sequences: take the
  // dead entries out first, then destroy them, and never compact inside a compaction.
  if (compacting_ || !garbage_) return;
  compacting_ = true;
  garbage_ = false;
  std::vector<Sequence::Handle> dead;
  auto keep = std::stable_partition(entries_.begin(), entries_.end(), [&](const Entry& e) { return !Dead(e); });
  for (auto it = keep; it != entries_.end(); ++it) dead.push_back(it->handle);
  entries_.erase(keep, entries_.end());
  for (Sequence::Handle h : dead) h.destroy();
  compacting_ = false;
  // Destructors of the freed frames may have stopped more.
  if (garbage_) Compact();
}

}  // namespace gy
