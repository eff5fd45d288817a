#include "platform/web/save_sync.h"

#include <gtest/gtest.h>

namespace gy::web {
namespace {

// A game that commits every frame at 60 fps: the saves go out twice a second, never two copies
// at once, and a closed page loses at most what came after the last copy.
TEST(SaveSyncTest, CopiesAtMostEveryIntervalAndNeverTwoAtOnce) {
  SaveSync sync(0.5);
  EXPECT_FALSE(sync.Tick(0, 0, 0.0)) << "nothing written, nothing to copy";
  EXPECT_TRUE(sync.Tick(1, 0, 0.0));
  int started = 1;
  for (int frame = 1; frame < 60; ++frame) {
    const double now = frame / 60.0;
    if (sync.running() && frame % 3 == 0) {
      if (sync.Ended(true)) ++started;  // a copy takes three frames
    }
    if (sync.Tick(static_cast<std::uint64_t>(frame + 1), 0, now)) ++started;
  }
  EXPECT_EQ(started, 2) << "a second of commits: a copy at 0 s and one at 0.5 s";

  SaveSync idle(0.5);
  EXPECT_TRUE(idle.Tick(5, 0, 10.0));
  EXPECT_FALSE(idle.Ended(true));
  EXPECT_FALSE(idle.Tick(5, 0, 20.0)) << "nothing new since the last copy";
}

// What the page has shown as done must be in the browser's storage before the tab can go:
// an urgent write (a purchase, a completion) goes out at once, and so does a flush when the
// page is hidden, even while a copy runs, since the browser may drop the page before any
// later callback. Overlapping copies land in the order they started.
TEST(SaveSyncTest, UrgentWritesAndFlushesStartAtOnceEvenWhileACopyRuns) {
  struct Step {
    const char* what;
    std::uint64_t writes, urgent;
    double now;
    bool flush;
    bool starts;
  };
  const Step steps[] = {
      {"a timed copy", 1, 0, 0.00, false, true},
      {"a plain write waits for its turn", 2, 0, 0.10, false, false},
      {"a purchase, 161 ms after the last copy", 3, 1, 0.161, false, true},
      {"the next plain write waits its half second", 4, 1, 0.30, false, false},
      {"a completion, while two copies run", 5, 2, 0.35, false, true},
      {"the page is hidden while they run", 5, 2, 0.36, true, true},
      {"nothing new", 5, 2, 2.00, false, false},
  };
  SaveSync sync(0.5);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.flush) {
      sync.Saw(s.writes);
      EXPECT_EQ(sync.Flush(), s.starts);
    } else {
      EXPECT_EQ(sync.Tick(s.writes, s.urgent, s.now), s.starts);
    }
  }
  EXPECT_TRUE(sync.running());
  for (int copy = 0; copy < 4; ++copy) EXPECT_FALSE(sync.Ended(true)) << "no copy was left waiting";
  EXPECT_FALSE(sync.running());
}

TEST(SaveSyncTest, ATimedCopyAskedForWhileOneRunsFollowsIt) {
  SaveSync sync(0.5);
  ASSERT_TRUE(sync.Tick(1, 0, 0.0));
  EXPECT_FALSE(sync.Tick(2, 0, 0.6)) << "the browser's timed copies must not overlap";
  EXPECT_FALSE(sync.Tick(3, 0, 0.7));
  EXPECT_TRUE(sync.Ended(true)) << "the waiting copy starts once the running one ends";
  EXPECT_FALSE(sync.Ended(true)) << "and only one";
  EXPECT_FALSE(sync.Tick(3, 0, 5.0)) << "it covered write 3";
}

TEST(SaveSyncTest, AFailedCopyIsTriedAgain) {
  SaveSync sync(0.5);
  ASSERT_TRUE(sync.Tick(3, 0, 0.0));
  EXPECT_FALSE(sync.Ended(false));
  EXPECT_FALSE(sync.Tick(3, 0, 0.2)) << "not before the interval";
  EXPECT_TRUE(sync.Tick(3, 0, 0.6)) << "the writes the failed copy was for are still unsaved";
  EXPECT_FALSE(sync.Ended(true));
  EXPECT_FALSE(sync.Tick(3, 0, 2.0));
}

}  // namespace
}  // namespace gy::web
