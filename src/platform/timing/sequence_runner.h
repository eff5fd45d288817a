// SequenceRunner: the engine's list of running sequences, resumed once per frame.
// Sequences started while the list is being resumed run at once to their first wait and are
// resumed from the next frame on. Stopping marks an entry; frames are destroyed only when
// they are not executing, so a sequence may stop itself or its component safely. Errors
// inside a sequence, or in the condition it waits for, end that sequence and go to the
// reporter as one line naming its component's class and the sequence.
// Each sequence holds its owner by Ref (in its frame): the engine stops a dying component's
// sequences, and should a stop ever be missed, a sequence whose owner is gone is stopped
// unresumed when it next falls due (or its condition is next polled), never resumed into
// freed memory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/timing/sequence.h"

namespace gy {

class Component;

class SequenceRunner {
 public:
  // Where errors go: the engine logs them as "Class.what: message". The class name is taken
  // when the sequence starts, so an error is reported whatever became of its owner.
  using Reporter = std::function<void(std::string_view className, std::string_view what, std::string_view message)>;

  SequenceRunner() = default;
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  void SetReporter(Reporter r) { reporter_ = std::move(r); }
  // Game time, unscaled time and the frame count, set at the start of every frame.
  void SetClock(double now, double realNow, long long frame) { now_ = now; real_now_ = realNow; frame_ = frame; }
  double now() const { return now_; }
  double realNow() const { return real_now_; }
  long long frame() const { return frame_; }

  SequenceHandle Start(Component& owner, Sequence seq, std::string name);
  void Stop(std::uint64_t id);
  void Stop(Component& owner, const std::string& name);
  void StopAll(Component& owner);
  // Stops every sequence of these owners in one pass (a tree that is hidden or destroyed).
  void StopAll(const std::unordered_set<const Component*>& owners);
  bool IsRunning(std::uint64_t id) const;
  int CountRunning() const;
  int CountRunning(const Component& owner) const;

  // Resumes every sequence whose wait is over; returns how many were resumed.
  int ResumeDue();

 private:
  struct Entry {
    std::uint64_t id;
    // To match stops by owner, never dereferenced: the frame's promise holds the Ref.
    const Component* owner;
    Sequence::Handle handle;
    bool stopped = false;
    bool running = false;
    bool done = false;  // ran to its end
    // A copy of the wait taken after every resume, so polling the list stays in the list
    // instead of visiting every coroutine frame (conditions still live in the frame).
    SequenceWait::Kind kind = SequenceWait::Kind::Ready;
    double until = 0;
    long long frame = 0;
    std::uint64_t sequence = 0;
  };
  // Entries stay in the order of their ids, so a lookup by id is a binary search.
  Entry* Find(std::uint64_t id);
  const Entry* Find(std::uint64_t id) const;
  bool Due(std::size_t index);
  bool OwnerGone(std::size_t index);
  void Resume(std::size_t index);
  void Report(std::size_t index, std::exception_ptr error);
  // Marks an entry ended by a stop; its handles read `state` unless it had ended already.
  void MarkStopped(Entry& e, SequenceState state = SequenceState::Stopped);
  template <class Match>
  void StopWhere(Match match);
  void Compact();
  static bool Dead(const Entry& e) { return !e.running && (e.stopped || e.done); }

  std::vector<Entry> entries_;
  std::uint64_t next_id_ = 1;
  double now_ = 0;
  double real_now_ = 0;
  long long frame_ = 0;
  int resuming_depth_ = 0;
  bool compacting_ = false;
  bool ended_ = false;    // a sequence ended since the waiters were last woken
  bool garbage_ = false;  // an entry may have ended or been stopped since the last Compact
  Reporter reporter_;
};

}  // namespace gy
