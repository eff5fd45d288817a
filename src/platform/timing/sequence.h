// Timed sequences: resumable routines written as C++20 coroutines.
//
//   Sequence Splash::Run() {
//     co_await WaitSeconds(3);                        // seconds of game time
//     LoadingManager::instance->LoadLevel("MainMenu");
//   }
//   StartSequence(Run());                               // runs at once to its first wait
//
// Waits: WaitSeconds (game time: frozen while the time scale is 0), WaitRealSeconds (the
// unscaled clock: goes on at time scale 0), WaitFrame, WaitUntil (a condition polled once per
// frame; WaitFor overloads for web requests and scene loads build on it), and a
// SequenceHandle (waits until that sequence has ended).
//
// A sequence may produce values: `co_yield true;` keeps the value as the sequence's latest
// and goes on in the next frame. Whoever holds its SequenceHandle reads, also after the end,
// `lastValue()` and `state()`: Running, Finished (ran to its end), Stopped (stopped, or its
// owner hidden or gone) or Failed (raised).
//
// A sequence belongs to the component that started it and ends with it (and with its object
// being hidden); the engine resumes sequences once per frame, after the per-frame steps (see
// engine.h). An error inside a sequence ends it and is logged as "Class.Name: message", where
// Name is the name it was started under, or else the function that made it.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "platform/base/ref.h"
#include "platform/timing/coroutine_support.h"

namespace gy {

class Component;
class SequenceRunner;

// How a sequence stands; after its end, how it ended.
enum class SequenceState { Running, Finished, Stopped, Failed };

// A value a sequence produces with co_yield (std::monostate: none yet).
using SequenceValue = std::variant<std::monostate, bool, int, float, std::string>;

// Shared by the runner and every handle of one sequence, so it outlives the sequence's frame.
struct SequenceStatus {
  SequenceState state = SequenceState::Running;
  SequenceValue value;
};

struct SequenceWait {
  enum class Kind { Ready, Seconds, RealSeconds, Frame, Until, Sequence };
  Kind kind = Kind::Ready;
  double until = 0;              // Seconds, RealSeconds: the time to resume at, on its clock
  long long frame = 0;           // Frame: resume in a frame after this one
  std::function<bool()> ready;   // Until
  std::uint64_t sequence = 0;    // Sequence: resume in the frame that sequence ends
};

class Sequence {
 public:
  struct promise_type {
    // The default argument is taken where the coroutine is made, so it names the function
    // that made it: the label of an unnamed sequence in error lines.
    promise_type(CallerLocation made = CallerLocation::current())
        : function(made.function_name()) {}
    // Set when started. The owner's Ref and the sequence's name live here, in the frame, so
    // the runner's list stays small to scan.
    SequenceRunner* runner = nullptr;
    std::shared_ptr<SequenceStatus> status;  // shared with the handles
    Ref<Component> owner;
    std::string_view className;  // the owner's class (static), for error lines
    std::string name;
    SequenceWait wait;
    std::exception_ptr error;
    const char* function;

    Sequence get_return_object() { return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // `co_yield value`: the value becomes the latest, and the sequence goes on next frame.
    coro::suspend_always yield_value(SequenceValue value);
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) { Reset(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  ~Sequence() { Reset(); }

  Handle Release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

 private:
  void Reset() { if (h_) h_.destroy(); h_ = {}; }
  Handle h_;
};

// Identifies a started sequence; awaiting it waits until that sequence has ended. It stays
// readable after the end, and after the engine has gone. An unset handle (nothing was
// started) reads as Finished with no value.
struct SequenceHandle {
  std::uint64_t id = 0;
  std::shared_ptr<const SequenceStatus> status;
  bool IsRunning() const { return status && status->state == SequenceState::Running; }
  SequenceState state() const { return status ? status->state : SequenceState::Finished; }
  // The value the sequence produced last (std::monostate when none).
  const SequenceValue& lastValue() const;
  explicit operator bool() const { return id != 0; }

  bool await_ready() const { return !IsRunning(); }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const {}
};

// "Loading" for "gy::Sequence LoadingManager::Loading()": the short name of a function.
std::string ShortFunctionName(const char* function);

long long SequenceFrame(const SequenceRunner& r);
// Makes `h` wait `seconds` (none when not above 0) on the clock of `kind`, Seconds or RealSeconds.
void WaitOnClock(Sequence::Handle h, SequenceWait::Kind kind, double seconds);

// Seconds of game time: frozen while the time scale is 0.
struct WaitSeconds {
  explicit WaitSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const { return false; }
  void await_suspend(Sequence::Handle h) const { WaitOnClock(h, SequenceWait::Kind::Seconds, seconds); }
  void await_resume() const {}
};

// Seconds of the unscaled clock: time scale 0 does not hold it (see docs/engine.md).
struct WaitRealSeconds {
  explicit WaitRealSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const { return false; }
  void await_suspend(Sequence::Handle h) const { WaitOnClock(h, SequenceWait::Kind::RealSeconds, seconds); }
  void await_resume() const {}
};

struct WaitFrame {
  bool await_ready() const { return false; }
  void await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait.kind = SequenceWait::Kind::Frame;
    p.wait.frame = SequenceFrame(*p.runner);
  }
  void await_resume() const {}
};

// Waits until `ready()` is true; polled once per frame in the sequence phase.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> r) : ready(std::move(r)) {}
  std::function<bool()> ready;
  bool await_ready() const { return ready(); }
  void await_suspend(Sequence::Handle h) {
    auto& p = h.promise();
    p.wait.kind = SequenceWait::Kind::Until;
    p.wait.ready = std::move(ready);
  }
  void await_resume() const {}
};

}  // namespace gy
