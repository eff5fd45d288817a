// The mission flow beneath both mission HUDs: its outcome states, each answered once, and
// the completion's payment for the level played. The HUDs' tests drive the same flow through
// their panels and buttons.
#include "core/mission_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "platform/core/scene.h"
#include "platform/engine_fixture.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"

namespace gy {
namespace {

// Lets a case spell out an order of calls as data; the loop below turns Begin into
// BeginCompletion, Finish into FinishCompletion and Fail into Fail.
enum class Event { Begin, Finish, Fail };

TEST(MissionFlowTest, EveryOutcomeHappensOnceAndPaysOnlyAfterAStartedCompletion) {
  using O = MissionOutcome;
  struct Case {
    const char* name;
    std::vector<Event> events;
    std::vector<bool> answered;  // what each call returned: true = it acted
    O after;
    int coins;
  };
  // One payment is 250, so 3250 is the starting 3000 paid once; a second payment would show as
  // 3500. Whichever of Begin and Fail comes first decides the outcome: after Begin a failure is
  // refused even before Finish, and after Fail both completion steps return false.
  const Case cases[] = {
      {"a completion", {Event::Begin, Event::Finish}, {true, true}, O::Completed, 3250},
      {"a second completion", {Event::Begin, Event::Begin, Event::Finish, Event::Finish}, {true, false, true, false},
       O::Completed, 3250},
      {"a failure after the completion started", {Event::Begin, Event::Fail, Event::Finish}, {true, false, true},
       O::Completed, 3250},
      {"a failure after the completion", {Event::Begin, Event::Finish, Event::Fail}, {true, true, false}, O::Completed,
       3250},
      {"a completion after a failure", {Event::Fail, Event::Begin, Event::Finish}, {true, false, false}, O::Failed, 3000},
      {"a second failure", {Event::Fail, Event::Fail}, {true, false}, O::Failed, 3000},
      {"a completion step never started", {Event::Finish}, {false}, O::Running, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine and flow for each case, because the coins and the outcome would otherwise carry
    // over into the next one.
    Engine engine;
    keys::coins.Write(engine.prefs(), 3000);
    keys::LevelNo.Write(engine.prefs(), 4);
    MissionFlow flow;
    flow.SetUp(test::ScriptHost(engine));
    std::vector<bool> answered;
    for (const Event e : c.events) {
      answered.push_back(e == Event::Begin ? flow.BeginCompletion() : e == Event::Finish ? flow.FinishCompletion() : flow.Fail());
    }
    EXPECT_EQ(answered, c.answered);
    EXPECT_EQ(flow.outcome(), c.after);
    EXPECT_EQ(keys::coins.Read(engine.prefs()), c.coins);
  }
}

TEST(MissionFlowTest, TheCountdownHoldsUntilReleasedAndFailsOnlyARunningMission) {
  Engine engine;
  test::Script& host = test::ScriptHost(engine);
  SceneObject& box = host.object().scene()->CreateObject("TimerBox");
  // Switched off here so that the enabled() check further down shows the flow turned it on.
  box.AddComponent<Animator>().SetEnabled(false);
  Text& timer = host.object().scene()->CreateObject("Timer", &box).AddComponent<Text>();
  MissionFlow flow;
  flow.SetUp(host);
  float time = 0.5f;
  int timeint = 0;
  bool halted = true;
  // c refers to time and halted instead of copying them, so the assignments below reach the flow
  // and its halt shows up in halted.
  const CountdownFields c{time, timeint, halted, timer};
  MissionFlow::ShowTime(c);
  EXPECT_EQ(timer.text, "0");
  EXPECT_FALSE(flow.Countdown(c)) << "held";
  EXPECT_EQ(time, 0.5f);
  flow.ResumeCountdown(halted);
  EXPECT_FALSE(halted);
  time = -0.01f;  // ran out while the completion is under way: no failure, no halt
  ASSERT_TRUE(flow.BeginCompletion());
  EXPECT_FALSE(flow.Countdown(c));
  EXPECT_FALSE(halted);
  EXPECT_TRUE(box.GetComponent<Animator>()->enabled());

  // The fields are the same, with time still below 0 and halted false, so only the mission's state
  // differs. Countdown returns true and sets halted, yet Fail still acts afterwards: reporting
  // that time ran out does not itself fail the mission.
  MissionFlow running;
  running.SetUp(host);
  EXPECT_TRUE(running.Countdown(c)) << "the frame after it went below 0";
  EXPECT_TRUE(halted);
  ASSERT_TRUE(running.Fail());
  halted = true;
  running.ResumeCountdown(halted);
  EXPECT_TRUE(halted) << "a tutorial closed after the outcome starts nothing";
}

}  // namespace
}  // namespace gy
