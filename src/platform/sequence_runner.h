// SequenceRunner: the engine's list of running sequences, resumed once per frame.
// Sequences started while the list is being resumed run at once to their first wait and are
// resumed from the next frame on. Stopping marks an entry; frames are destroyed only when
// they are not executing, so a sequence may stop itself or its component safely.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sequence.h"

namespace gy {

class Component;

class SequenceRunner {
 public:
  // How a resume is run: the engine wraps it in its callback guard.
  using Guard = std::function<void(Component&, const std::string& what, const std::function<void()>&)>;

  SequenceRunner() = default;
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  void SetGuard(Guard g) { guard_ = std::move(g); }
  void SetClock(double now, long long frame) { now_ = now; frame_ = frame; }
  double now() const { return now_; }
  long long frame() const { return frame_; }

  SequenceHandle Start(Component& owner, Sequence seq, std::string name);
  void Stop(std::uint64_t id);
  void Stop(Component& owner, const std::string& name);
  void StopAll(Component& owner);
  bool IsRunning(std::uint64_t id) const;
  int CountRunning() const;
  int CountRunning(const Component& owner) const;

  // Resumes every sequence whose wait is over; returns how many were resumed.
  int ResumeDue();

 private:
  struct Entry {
    std::uint64_t id;
    Component* owner;
    std::string name;
    Sequence::Handle handle;
    bool stopped = false;
    bool running = false;
  };
  bool Due(const Entry& e) const;
  void Resume(std::size_t index);
  void Compact();

  std::vector<Entry> entries_;
  std::uint64_t next_id_ = 1;
  double now_ = 0;
  long long frame_ = 0;
  int resuming_depth_ = 0;
  Guard guard_;
};

}  // namespace gy
