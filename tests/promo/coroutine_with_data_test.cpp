// CoroutineWithData keeps what its sequence produced last, and nothing when it failed.
#include "promo/coroutine_with_data.h"

#include <gtest/gtest.h>

#include "platform/base/engine_error.h"
#include "platform/engine_fixture.h"

namespace gy::test {
namespace {

TEST(CoroutineWithDataTest, TheCallerReadsTheLastValueOnceTheWrapperHasEnded) {
  struct Case {
    const char* name;
    std::function<Sequence()> target;
    SequenceValue result;
  };
  // Each target is a factory, so its sequence is made only once the case's engine and host exist.
  // In the last case the throw ends the target, yet the value yielded before it is still expected.
  const Case cases[] = {
      {"two values", [] { return []() -> Sequence { co_yield 1; co_yield std::string("icon saved"); }(); },
       std::string("icon saved")},
      {"at once", [] { return []() -> Sequence { co_yield true; }(); }, true},
      {"no value", [] { return []() -> Sequence { co_await WaitFrame(); }(); }, std::monostate{}},
      {"raises after a value",
       [] { return []() -> Sequence { co_yield true; throw EngineError("disk full"); }(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Script& host = ScriptHost(engine);
    SequenceValue seen;
    long long endedAt = -1;
    // The lambda captures nothing because its closure is gone after this statement, while the
    // sequence resumes in later frames. The target is copied into the sequence; the references
    // point to locals that outlive RunFrames.
    host.StartSequence([](Script& host, std::function<Sequence()> target, SequenceValue& seen,
                          long long& endedAt) -> Sequence {
      CoroutineWithData wrapper(host, target(), "target");
      co_await wrapper.coroutine;
      seen = wrapper.result();
      endedAt = host.engine().clock().frameCount;
    }(host, c.target, seen, endedAt));
    engine.RunFrames(6);
    EXPECT_EQ(seen, c.result);
    // Still -1 if the wait never returned, which an untouched result could hide in the "no value"
    // case.
    EXPECT_GT(endedAt, 0);
  }
}

}  // namespace
}  // namespace gy::test
