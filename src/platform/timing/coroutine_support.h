// The coroutine types and the caller's function name that timed sequences are built on, taken
// from the standard library where it has them. The browser build's libc++ (13) keeps
// coroutines under std::experimental and has no <source_location>; its compiler has both
// underneath, so the sequences read the same either way.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace gy::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace gy::coro
#else
#include <experimental/coroutine>
namespace gy::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace gy::coro
#endif

#if __has_include(<source_location>)
#include <source_location>
namespace gy {
using CallerLocation = std::source_location;
}  // namespace gy
#else
namespace gy {
// The one thing sequences ask of a source location: the function that made them. As a
// default argument it is taken where the call is written, as std::source_location is.
class CallerLocation {
 public:
  static constexpr CallerLocation current(const char* function = __builtin_FUNCTION()) {
    return CallerLocation(function);
  }
  constexpr const char* function_name() const { return function_; }

 private:
  constexpr explicit CallerLocation(const char* function) : function_(function) {}
  const char* function_;
};
}  // namespace gy
#endif
