// The analytics events on the splash's real facade: the time text, the ten event texts
// exactly as the reports read them, play time that stands still while paused, and the
// analytics component's own game-start and quit events.
#include <gtest/gtest.h>

#include "platform/sdk/analytics_service.h"
#include "services/ads_fixture.h"
#include "platform/ui/button.h"
#include "scenes/main_menu_scene.h"
#include "services/u_analytical.h"

namespace gy::test {
namespace {

// Event names are read back from the analytics service after a call on the facade, a press of a
// menu button or the engine's quit. The play time inside them comes from the frames run
// beforehand, so the order of the RunFor calls and the changes of timeScale decides the expected
// text. The conversion of seconds to that text is checked first, on its own.
TEST(ConvertToTimeTest, CutsEachPartTowardZeroAndNeverWrapsHours) {
  struct Case {
    float seconds;
    const char* text;
  };
  // The parts are cut, not rounded, and carry no leading zeros: 3725.9 s is 1 hour, 2 minutes and
  // 5 seconds, "1:2:5". For -5 the hours and minutes are cut to 0 and the sign stays with the
  // seconds.
  const Case cases[] = {
      {0, "0:0:0"},          {59.9f, "0:0:59"},   {3600 + 120 + 5.9f, "1:2:5"}, {25 * 3600 + 61, "25:1:1"},
      {75, "0:1:15"},        {3599.99f, "0:59:59"}, {-5, "0:0:-5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(UAnalytical::ConvertToTime(c.seconds), c.text);
  }
  // NaN has no integer value and converting it is undefined in C++, so it needs an answer of its
  // own.
  EXPECT_EQ(UAnalytical::ConvertToTime(std::numeric_limits<float>::quiet_NaN()), "0:0:0");
}

class AnalyticsEventsTest : public AdsFixture {
 protected:
  // Reading also empties the recent events, so a bare call to Sent() drops whatever came before
  // the step under test.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& e : AnalyticsService::Of(engine).TakeRecent()) out.push_back(e.name);
    return out;
  }
};

TEST_F(AnalyticsEventsTest, EventTextsAreExactlyAsWritten) {
  Boot();
  engine.clock().timeScale = 0;  // a pause in the middle does not count
  engine.RunFor(30);
  engine.clock().timeScale = 1;
  // 3 s from Boot, nothing from the 30 s at scale 0 and 72 s here make 75 s of play, the 0:1:15 in
  // the texts below.
  engine.RunFor(75 - 3);  // Boot ran 3 s
  Sent();
  AdsLoader& a = ads();
  a.MissionOrLevelStartedEventLog(3);
  a.MissionResultEventLog(120, true);
  a.MissionResultEventLog(0, false);
  a.ItemPurchaseEventLog("Tyre", 500);
  a.GameQuitLogEvent();
  a.OpenGarageEventLog();
  a.OpenShopEventLog();
  a.PauseEventLog();
  a.BackToMenuFromPauseEventLog();
  a.BackToMenuFromMissionResultEventLog();
  a.NextFromMissionResultEventLog();
  // The uneven colons and spaces and the spelling belong to the names: tidying one would make it a
  // different event in the reports.
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "MissionStarted_MissionNumber:3_GameTime0:1:15",
                        "MissionComplete_Score:120Mission Status: Successfull",
                        "MissionComplete_Score:0Mission Status: Failed",
                        "ItemPurchased_Name:Tyre_ItemPrice:500",
                        "GameQuit_GameplayTime: 0:1:15",
                        "GarageOpened_GamePlayTime:0:1:15",
                        "ShopOpened_GameTime:0:1:15",
                        "GamePaused_AtGameTime:0:1:15",
                        "BackToMenuFromPause_GameTime:0:1:15",
                        "BackToMenuFromMission_GameTime:0:1:15",
                        "NextMissionFromGameOver_GameTime0:1:15",
                    }));
}

TEST_F(AnalyticsEventsTest, ComponentSendsGameStartOnCreationAndItsOwnPlayTimeAtQuit) {
  Boot();
  const auto started = AnalyticsService::Of(engine).Queued();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].kind, "standard");
  EXPECT_EQ(started[0].name, AnalyticsService::kGameStart);
  engine.RunFor(62.5);
  ads().TotalGamePlayTime = 0;  // the component keeps its own count, not the facade's
  engine.Quit();
  const auto queued = AnalyticsService::Of(engine).Queued();
  // 3 s from Boot and 62.5 s more are 65.5 s, cut to 0:1:5. Had the component used the facade's
  // count, cleared above, the text would show no such time.
  EXPECT_EQ(queued.back().name, "GameQuit_GameplayTime: 0:1:5");
}

TEST_F(AnalyticsEventsTest, MissingAnalyticsComponentIsLoggedNotRaised) {
  Boot();
  ads().Analyticals = nullptr;
  ads().PauseEventLog();
  // Exactly one error line, and the call returns normally: a lost component costs the event but
  // does not stop the game.
  EXPECT_EQ(engine.log().CountErrors(), 1);
  EXPECT_TRUE(Sent().size() <= 1);  // the game-start event only
}

TEST_F(AnalyticsEventsTest, PressingTheMenuStoreButtonReportsTheShopOpened) {
  engine.scenes().Register("Splash", [](Scene& s) { BuildServiceObjects(s); });
  engine.scenes().Register("MainMenu", BuildMainMenuScene);
  engine.scenes().LoadFirstScene();
  engine.RunFrames(2);
  engine.scenes().LoadScene("MainMenu");
  engine.RunFor(3);
  Sent();
  ASSERT_TRUE(engine.Find("Canvas/HomePanel/StoreBtn")->RequireComponent<Button>().Click());
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // rfind from position 0 tests for a prefix. The seconds are left open, as they depend on the
  // time run before the press.
  EXPECT_EQ(sent[0].rfind("ShopOpened_GameTime:0:0:", 0), 0u) << sent[0];
}

}  // namespace
}  // namespace gy::test
