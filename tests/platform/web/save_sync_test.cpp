#include "platform/web/save_sync.h"

#include <gtest/gtest.h>

namespace gy::web {
namespace {

// A game that commits every frame at 60 fps: the saves go out twice a second, never two copies
// at once, and a closed page loses at most what came after the last copy.
TEST(SaveSyncTest, CopiesAtMostEveryIntervalAndNeverTwoAtOnce) {
  SaveSync sync(0.5);
  EXPECT_FALSE(sync.Tick(0, 0.0)) << "nothing written, nothing to copy";
  EXPECT_TRUE(sync.Tick(1, 0.0));
  int started = 1;
  for (int frame = 1; frame < 60; ++frame) {
    const double now = frame / 60.0;
    if (sync.running() && frame % 3 == 0) {
      if (sync.Ended(true)) ++started;  // a copy takes three frames
    }
    if (sync.Tick(static_cast<std::uint64_t>(frame + 1), now)) ++started;
  }
  EXPECT_EQ(started, 2) << "a second of commits: a copy at 0 s and one at 0.5 s";

  SaveSync idle(0.5);
  EXPECT_TRUE(idle.Tick(5, 10.0));
  EXPECT_FALSE(idle.Ended(true));
  EXPECT_FALSE(idle.Tick(5, 20.0)) << "nothing new since the last copy";
}

TEST(SaveSyncTest, AFlushWhileACopyRunsIsFollowedByOneMore) {
  SaveSync sync(0.5);
  ASSERT_TRUE(sync.Tick(1, 0.0));
  sync.Saw(2);                     // the last commit, as the page is hidden
  EXPECT_FALSE(sync.Flush()) << "the browser's copies must not overlap";
  EXPECT_FALSE(sync.Flush());
  EXPECT_TRUE(sync.Ended(true)) << "the flush's copy starts once the running one ends";
  EXPECT_FALSE(sync.Ended(true)) << "and only one, however many flushes came";
  EXPECT_FALSE(sync.Tick(2, 5.0)) << "it covered write 2";
  EXPECT_TRUE(sync.Flush()) << "a flush with nothing running starts at once";
}

TEST(SaveSyncTest, AFailedCopyIsTriedAgain) {
  SaveSync sync(0.5);
  ASSERT_TRUE(sync.Tick(3, 0.0));
  EXPECT_FALSE(sync.Ended(false));
  EXPECT_FALSE(sync.Tick(3, 0.2)) << "not before the interval";
  EXPECT_TRUE(sync.Tick(3, 0.6)) << "the writes the failed copy was for are still unsaved";
  EXPECT_FALSE(sync.Ended(true));
  EXPECT_FALSE(sync.Tick(3, 2.0));
}

}  // namespace
}  // namespace gy::web
