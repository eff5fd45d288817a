#include "platform/core/input.h"

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"

namespace gy {
namespace {

using test::kFrame;
using test::Script;

// Frames on which OnFrame saw the back key go down, and on which it saw it held.
struct Seen {
  std::vector<long long> down, held, up;
};

Seen& Watch(Script& s, Seen& seen) {
  s.onFrame = [&seen](Script& self) {
    const Input& in = self.engine().input();
    const long long f = self.engine().clock().frameCount;
    if (in.GetKeyDown(KeyCode::Escape)) seen.down.push_back(f);
    if (in.GetKey(KeyCode::Escape)) seen.held.push_back(f);
    if (in.GetKeyUp(KeyCode::Escape)) seen.up.push_back(f);
  };
  return seen;
}

TEST(InputTest, APressIsSeenByExactlyOneFrame) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  Seen seen;
  Watch(s, seen);
  engine.Frame(kFrame);                           // 1
  engine.input().QueuePress(KeyCode::Escape);
  engine.input().QueuePress(KeyCode::Escape);     // twice before a frame is one press
  engine.RunFrames(3);                            // 2..4
  EXPECT_EQ(seen.down, (std::vector<long long>{2}));
  EXPECT_EQ(seen.held, (std::vector<long long>{2}));
  EXPECT_EQ(seen.up, (std::vector<long long>{3}));

  // Two presses in consecutive frames are two presses ("Press Again to Exit").
  engine.input().QueuePress(KeyCode::Escape);
  engine.Frame(kFrame);                           // 5
  engine.input().QueuePress(KeyCode::Escape);
  engine.RunFrames(2);                            // 6, 7
  EXPECT_EQ(seen.down, (std::vector<long long>{2, 5, 6}));

  // A press while the application is paused reaches the first frame after it.
  engine.SetAppPaused(true);
  engine.input().QueuePress(KeyCode::Escape);
  engine.RunFrames(3);
  engine.SetAppPaused(false);
  engine.Frame(kFrame);                           // 8
  EXPECT_EQ(seen.down.back(), 8);
}

TEST(InputTest, HeldKeysStayDownUntilReleased) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  Seen seen;
  Watch(s, seen);
  engine.input().QueueHold(KeyCode::Escape, true);
  engine.RunFrames(3);
  engine.input().QueueHold(KeyCode::Escape, false);
  engine.RunFrames(2);
  EXPECT_EQ(seen.down, (std::vector<long long>{1}));
  EXPECT_EQ(seen.held, (std::vector<long long>{1, 2, 3}));
  EXPECT_EQ(seen.up, (std::vector<long long>{4}));
}

}  // namespace
}  // namespace gy
