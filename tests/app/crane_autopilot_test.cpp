// The autopilot plays crane missions from the menu to the completion panel with a player's
// inputs only, the same frames every time; it finds its way round a paused game, and when it
// cannot finish in time it says where it stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads_commands.h"
#include "app/autopilot_commands.h"
#include "app/driver_fixture.h"
#include "core/pref_keys.h"
#include "crane/car_assemble.h"
#include "crane/garage_car_parts.h"
#include "crane/garage_data.h"
#include "crane/player_controller.h"
#include "platform/ui/button.h"
#include "scenes/scene_registry.h"

namespace gy::test {
namespace {

// The game on a fresh data directory, on the simulated phone, driven as a script drives it.
struct Game {
  TempDir dir;
  Engine engine;
  AutomationDriver driver;

  Game()
      : engine([this] {
          EngineConfig config;
          config.dataDir = dir.str();
          config.assetsDir = std::string(GEARYARD_SOURCE_DIR) + "/assets";
          return config;
        }()),
        driver(engine) {
    AddAdsCommands(driver, engine);
    AddAutopilotCommands(driver, engine);
    RegisterGameScenes(engine.scenes());
    engine.scenes().LoadFirstScene();
  }

  nlohmann::json Run(const std::string& line) { return Reply(driver, line); }
  void Ok(const std::string& line) {
    const nlohmann::json r = Run(line);
    ASSERT_TRUE(r["ok"].get<bool>()) << line << " -> " << r.dump();
  }

  // From the splash through the menu's level list into `level`, as a player opens it.
  void StartLevel(int level, bool tutorialsSeen = false) {
    Ok("until scene MainMenu 10");
    Ok("step 2.5");
    Ok("press Canvas/PrivacyPolicyDialog/Box/AcceptBtn");
    if (tutorialsSeen) {
      Ok("pref set int onetimegameplay 1");
      Ok("pref set int onetimegameplay2 1");
    }
    Ok("pref set int UnlockLevel " + std::to_string(level));
    Ok("press Canvas/HomePanel/PlayBtn");
    Ok("step 20");
    Ok("press Canvas/LevelSelectionPanel/LevelList/Content/" + std::to_string(level));
    Ok("press Canvas/LevelSelectionPanel/StartBtn");
    Ok("until scene garage_scene 10");
  }
};

struct PlayCase {
  std::string name;
  int level;
  bool pauseFirst;  // the player paused the mission before handing it over (its tutorials seen)
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class CraneAutopilotTest : public testing::TestWithParam<PlayCase> {};

TEST_P(CraneAutopilotTest, PlaysTheLevelFromTheMenuToItsCompletion) {
  const PlayCase& c = GetParam();
  std::vector<std::string> replies;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first run" : "second run");
    Game game;
    game.StartLevel(c.level, c.pauseFirst);
    if (c.pauseFirst) {
      game.Ok("frames 2");
      game.Ok("press Canvas/PauseBtn");
    }
    const std::string reply = game.driver.Execute("autopilot");
    replies.push_back(reply);
    const nlohmann::json r = nlohmann::json::parse(reply);
    ASSERT_TRUE(r["ok"].get<bool>()) << reply;
    EXPECT_EQ(r["outcome"], "completed");
    EXPECT_EQ(r["mission"], "crane");

    Engine& e = game.engine;
    EXPECT_TRUE(game.Run("get Canvas/LevelComplete")["activeInHierarchy"].get<bool>());
    EXPECT_EQ(keys::coins.Read(e.prefs()), 3250);
    EXPECT_EQ(keys::UnlockLevel.Read(e.prefs()), c.level + 1);
    // Every job of the level was done: its part is on the car in its fitted look and its
    // loose part is gone from the garage, and the controller stands on the next level's job.
    const GarageLevel& level = GarageData::Of(e).level(c.level);
    EXPECT_EQ(Player_Controller::instance->JobNo, level.lastJob() + 1);
    for (int job = level.firstJob; job <= level.lastJob(); ++job) {
      SCOPED_TRACE("job " + std::to_string(job));
      SceneObject& part = *CarAssemble::instance->carParts[job];
      EXPECT_TRUE(part.activeInHierarchy());
      EXPECT_FALSE(GarageCarParts::instance->GaragePart[job]->activeSelf());
    }
    // Nothing is left held: the stick and the crane's buttons are let go.
    EXPECT_EQ(game.Run("timescale")["timescale"], 1.0);
  }
  // The same game, the same inputs: the same frames.
  EXPECT_EQ(replies[0], replies[1]);
}

INSTANTIATE_TEST_SUITE_P(Levels, CraneAutopilotTest,
                         testing::Values(PlayCase{"Level1FourCarryJobs", 1, false},
                                         PlayCase{"Level4CarryAndCrane", 4, false},
                                         PlayCase{"Level1FromThePausePanel", 1, true}),
                         [](const testing::TestParamInfo<PlayCase>& info) { return info.param.name; });

// The campaign is playable: every crane level, from the menu, in its time limit.
TEST(CraneAutopilotCampaignTest, FinishesEveryCraneLevelInTime) {
  for (int level = kFirstLevel; level <= kLevelCount; ++level) {
    if (IsOutdoorLevel(level)) continue;
    SCOPED_TRACE("level " + std::to_string(level));
    Game game;
    game.StartLevel(level, true);
    const nlohmann::json r = game.Run("autopilot");
    ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
    EXPECT_EQ(keys::UnlockLevel.Read(game.engine.prefs()), level + 1);
    EXPECT_GT(std::stoi(game.Run("get Canvas/LevelComplete/Box/LevelcomTimer")["text"].get<std::string>()), 0);
  }
}

TEST(CraneAutopilotBoundTest, SaysWhereItStandsWhenItRunsOutOfFrames) {
  Game game;
  game.StartLevel(1);
  const nlohmann::json r = game.Run("autopilot 2");
  ASSERT_FALSE(r["ok"].get<bool>());
  const std::string error = r["error"];
  EXPECT_EQ(error.rfind("autopilot: not finished after 120 frames: job 0, goal: the pick point 'JobHandler/Job0/PickPoint' at ", 0), 0u)
      << error;
  EXPECT_NE(error.find(", the character at ("), std::string::npos) << error;
  // It let go of the stick: after the step already under way the character stands.
  game.Ok("frames 2");
  const nlohmann::json before = game.Run("get Player");
  game.Ok("frames 30");
  EXPECT_EQ(game.Run("get Player")["position"], before["position"]);
}

TEST(CraneAutopilotBoundTest, TakesOverWithTheFingersOffTheControls) {
  // A run where the player held the left button before handing over plays the same frames
  // as one where nothing was held.
  std::vector<std::string> replies;
  for (bool held : {false, true}) {
    Game game;
    game.StartLevel(1, true);
    game.Ok("frames 2");
    if (held) game.Ok("down Canvas/TPControls/Pad/LeftBtn");
    replies.push_back(game.driver.Execute("autopilot"));
    EXPECT_FALSE(game.engine.Find("Canvas/TPControls/Pad/LeftBtn")->GetComponent<Button>()->held());
  }
  EXPECT_NE(replies[0].find("\"outcome\":\"completed\""), std::string::npos) << replies[0];
  EXPECT_EQ(replies[0], replies[1]);
}

TEST(CraneAutopilotBoundTest, NeedsAMissionOnScreen) {
  Game game;
  game.Ok("until scene MainMenu 10");
  EXPECT_EQ(game.Run("autopilot")["error"], "autopilot: no mission it can play is running (the active scene is 'MainMenu')");
  EXPECT_EQ(game.Run("autopilot -1")["error"], "autopilot: SECONDS must not be negative (usage: autopilot [SECONDS])");
}

}  // namespace
}  // namespace gy::test
