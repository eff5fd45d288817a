/*
 * Schedules operations of a script by name, runs frames and checks on which frame or at which time
 * they ran. The script's tick and tock functions stand behind the names "Tick" and "Tock" and
 * write into lists held by the test. A call waits in the engine's queue on either the game clock,
 * which time scale stops, or the unscaled clock, and leaves it when it has run, is cancelled or
 * loses its owner. Unless a test gives a step, frames last 1/60 s, so a delay of 0.5 s falls due
 * on frame 30.
 */
#include "platform/timing/delayed_calls.h"

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"

namespace gy {
namespace {

using test::kFrame;
using test::Script;

// Frames (counted from 1) on which the operations ran.
struct Calls {
  std::vector<std::string> seen;
};

// Keeps a reference to calls, so the list has to live as long as frames are run. A test may
// replace one of the two functions afterwards and keep the other.
void Watch(Script& s, Calls& calls) {
  s.tick = [&calls](Script& self) { calls.seen.push_back("Tick@" + std::to_string(self.engine().clock().frameCount)); };
  s.tock = [&calls](Script& self) { calls.seen.push_back("Tock@" + std::to_string(self.engine().clock().frameCount)); };
}

TEST(DelayedCallsTest, CallLaterRunsOnceWhenItsGameTimeHasPassed) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  Calls calls;
  Watch(s, calls);
  s.CallLater("Tick", 0.5f);
  EXPECT_TRUE(s.IsCallPending("Tick"));
  EXPECT_FALSE(s.IsCallPending("Tock"));
  // 29 frames make about 0.483 s, just short of the delay. The 31 that follow pass it and go on to
  // 1 s, where a call that wrongly repeated would show.
  engine.RunFrames(29);
  EXPECT_TRUE(calls.seen.empty());
  engine.RunFrames(31);
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"Tick@30"}));
  EXPECT_FALSE(s.IsAnyCallPending());
}

TEST(DelayedCallsTest, RepeatingCallsUseTheFirstDelayThenTheRate) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  std::vector<double> at;
  s.tick = [&](Script& self) { at.push_back(self.engine().clock().gameSeconds); };
  s.CallRepeating("Tick", 0.1f, 0.5f);
  // Frames of 0.05 s put one frame on each due time: 0.1, then 0.1 + 0.5 = 0.6, then 1.1. The next
  // would be at 1.6, after the end, so the call is still pending.
  engine.RunFor(1.2, 0.05f);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[0], 0.1, 1e-6);
  EXPECT_NEAR(at[1], 0.6, 1e-6);
  EXPECT_NEAR(at[2], 1.1, 1e-6);
  EXPECT_TRUE(s.IsCallPending("Tick"));
  // A rate the engine cannot honour is refused.
  EXPECT_THROW(s.CallRepeating("Tock", 0, 0), EngineError);
}

TEST(DelayedCallsTest, CancelOneOrAllAndARepeatingCallMayCancelItself) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  Calls calls;
  Watch(s, calls);
  s.CallLater("Tick", 0.1f);
  s.CallLater("Tock", 0.1f);
  s.CancelCall("Tick");
  EXPECT_FALSE(s.IsCallPending("Tick"));
  EXPECT_TRUE(s.IsAnyCallPending());
  engine.RunFor(0.5);
  // 0.1 s is 6 frames, and cancelling by name left the other operation's call alone.
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"Tock@6"}));

  s.CallRepeating("Tick", 0, 0.1f);
  s.CallLater("Tock", 0.2f);
  s.CancelCalls();
  EXPECT_FALSE(s.IsAnyCallPending());
  // The queue belongs to the whole engine, so its size shows that cancelled calls are taken out
  // and not just marked.
  EXPECT_EQ(engine.delayedCalls().size(), 0u);
  engine.RunFor(0.5);
  EXPECT_EQ(calls.seen.size(), 1u);

  int runs = 0;
  // The cancel comes while the call itself is running, so it must not be put back in the queue for
  // its next turn. Two seconds would leave room for many more than three runs.
  s.tick = [&](Script& self) { if (++runs == 3) self.CancelCall("Tick"); };
  s.CallRepeating("Tick", 0, 0.1f);
  engine.RunFor(2);
  EXPECT_EQ(runs, 3);
  EXPECT_FALSE(s.IsCallPending("Tick"));
}

TEST(DelayedCallsTest, DueCallsRunInDueOrderTiesInTheOrderTheyWereMade) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  std::vector<std::string> order;
  s.tick = [&](Script&) { order.push_back("Tick"); };
  s.tock = [&](Script&) { order.push_back("Tock"); };
  s.CallLater("Tock", 0.3f);
  s.CallLater("Tick", 0.2f);
  s.CallLater("Tick", 0.3f);
  s.CallLater("Tock", 0.2f);
  engine.Frame(0.3f);  // all four fall due in one frame
  // Due at 0.2 are the second and fourth calls made, Tick and Tock; due at 0.3 are the first and
  // third, Tock and Tick.
  EXPECT_EQ(order, (std::vector<std::string>{"Tick", "Tock", "Tock", "Tick"}));
}

TEST(DelayedCallsTest, ACallMadeByADelayedCallWaitsForTheNextFrame) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  Calls calls;
  Watch(s, calls);
  s.tick = [&](Script& self) {
    calls.seen.push_back("Tick@" + std::to_string(self.engine().clock().frameCount));
    // Due at once, yet held until the next frame. Otherwise an operation that schedules itself
    // without delay would keep a frame from ending.
    self.CallLater("Tock", 0);
  };
  s.CallLater("Tick", 0);
  engine.RunFrames(3);
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"Tick@1", "Tock@2"}));
}

TEST(DelayedCallsTest, FrozenAtTimeScaleZero) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  int ticks = 0;
  s.tick = [&](Script&) { ++ticks; };
  s.CallRepeating("Tick", 0.5f, 0.5f);
  engine.RunFor(1.0);
  EXPECT_EQ(ticks, 2);
  engine.clock().timeScale = 0;
  // Ten seconds at scale 0 add nothing to game time, so the ticks missed meanwhile are not made
  // up: the next two come at game times 1.5 and 2.0.
  engine.RunFor(10.0);
  EXPECT_EQ(ticks, 2);
  engine.clock().timeScale = 1;
  engine.RunFor(1.0);
  EXPECT_EQ(ticks, 4);
}

TEST(DelayedCallsTest, AnUnknownOperationRaisesAndIsLoggedAtTheCallback) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  // The name is checked when the call is made, not when it falls due, so the mistake shows at its
  // source.
  EXPECT_THROW(s.CallLater("LoadingOff", 1), EngineError);
  EXPECT_THROW(s.CallRepeating("LoadingOff", 1, 1), EngineError);
  // Inside a callback the engine catches the error and logs it under the callback's name, so Frame
  // itself does not throw.
  s.onStart = [](Script& self) { self.CallLater("LoadingOff", 1); };
  engine.Frame(kFrame);
  EXPECT_EQ(test::Errors(engine.log()), (std::vector<std::string>{"Script.OnStart: CallLater: Script has no operation 'LoadingOff'"}));
  // An error inside a delayed call names the operation as the callback.
  s.tick = [](Script&) { throw MissingReferenceError("reference to an object is not set"); };
  s.CallLater("Tick", 0);
  engine.Frame(kFrame);
  EXPECT_EQ(test::Errors(engine.log()).back(), "Script.Tick: reference to an object is not set");
}

TEST(DelayedCallsTest, CallsEndWithTheirComponent) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  int ticks = 0;
  s.tick = [&](Script&) { ++ticks; };
  s.CallRepeating("Tick", 0.1f, 0.1f);
  // Destroyed before the first tick is due, so its repeating call has to go from the queue without
  // having run.
  engine.Destroy(s.object());
  engine.RunFor(1.0);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(engine.delayedCalls().size(), 0u);
}

TEST(DelayedCallsTest, RealtimeCallsGoOnAtTimeScaleZeroAndHoldWhileTheAppIsPaused) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  Calls calls;
  Watch(s, calls);
  engine.clock().timeScale = 0;
  s.CallRepeatingRealtime("Tick", 0.5f, 0.5f);
  s.CallLaterRealtime("Tock", 0.25f);
  s.CallLater("Tock", 0.25f);  // game time: held at scale 0
  // 0.25 s is frame 15 and 0.5 s is frame 30. The game-time Tock stays in the queue for the rest
  // of the test.
  engine.RunFor(1.0);
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"Tock@15", "Tick@30", "Tick@60"}));
  // The unscaled clock stops while a full-screen ad pauses the app, so no burst of catch-up
  // calls follows the ad.
  engine.SetAppPaused(true);
  engine.RunFor(10.0);
  engine.SetAppPaused(false);
  engine.RunFor(0.5);
  EXPECT_EQ(calls.seen.size(), 4u);
  // The paused 10 s add no frames to the count either: 60 before the pause and 30 after it make
  // 90.
  EXPECT_EQ(calls.seen.back(), "Tick@90");
  // Cancels and pending checks cover both clocks.
  EXPECT_TRUE(s.IsCallPending("Tick"));
  s.CancelCall("Tick");
  EXPECT_FALSE(s.IsCallPending("Tick"));
  // This is the game-time call, still held at scale 0; CancelCalls below takes it together with
  // the new realtime one.
  EXPECT_TRUE(s.IsCallPending("Tock"));
  s.CallLaterRealtime("Tick", 1);
  s.CancelCalls();
  EXPECT_FALSE(s.IsAnyCallPending());
  EXPECT_THROW(s.CallRepeatingRealtime("Tick", 0, 0), EngineError);
  EXPECT_THROW(s.CallLaterRealtime("LoadingOff", 0), EngineError);
}

// A call left in the queue past its owner's end, as if the engine had missed the cancel: it
// would have run on freed memory; now it is skipped and dropped.
TEST(DelayedCallsTest, ACallWhoseOwnerWentWithoutACancelIsSkippedAndDropped) {
  Engine engine;
  test::ScriptHost(engine);
  for (CallClock clock : {CallClock::Game, CallClock::Real}) {
    SCOPED_TRACE(clock == CallClock::Game ? "game time" : "real time");
    auto owner = std::make_unique<test::Recorder>();  // on no object: the engine never cancels it
    std::vector<std::string> journal;
    owner->journal = &journal;
    const double now = clock == CallClock::Game ? engine.clock().gameSeconds : engine.clock().unscaledSeconds;
    // Schedule takes a due time on the chosen clock, not a delay, then the repeat interval. The
    // first call is due now and repeats every 0.1 s; the -1 in the second makes it a single call.
    engine.delayedCalls().Schedule(*owner, "Ping", now, 0.1, clock);
    engine.delayedCalls().Schedule(*owner, "Ping", now + 0.2, -1, clock);
    engine.Frame(kFrame);
    EXPECT_EQ(journal.size(), 1u);
    owner.reset();
    // Long enough for both calls to fall due after their owner has gone, so both have to be
    // dropped.
    engine.RunFor(1.0);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(engine.delayedCalls().size(), 0u);
  }
  // Skipping such a call is silent: it does not count as an error.
  EXPECT_TRUE(test::Errors(engine.log()).empty());
}

}  // namespace
}  // namespace gy
