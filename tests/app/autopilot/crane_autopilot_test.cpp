// The autopilot plays crane missions from the menu to the completion panel with a player's
// inputs only, the same frames every time; it finds its way round a paused game, and when it
// cannot finish in time it says where it stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autopilot/played_game.h"
#include "core/pref_keys.h"
#include "crane/car_assemble.h"
#include "crane/garage_car_parts.h"
#include "crane/garage_data.h"
#include "crane/player_controller.h"
#include "platform/ui/button.h"

namespace gy::test {
namespace {

// The game opened at a crane level; a returning player has seen the garage's tutorials.
struct Game : PlayedGame {
  void StartLevel(int level, bool tutorialsSeen = false) {
    PlayedGame::StartLevel(level, tutorialsSeen ? std::vector<std::string>{"onetimegameplay 1", "onetimegameplay2 1"}
                                                : std::vector<std::string>{});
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
  ExpectTheSameFramesTwice([&c] {
    Game game;
    game.StartLevel(c.level, c.pauseFirst);
    if (c.pauseFirst) {
      game.Ok("frames 2");
      game.Ok("press Canvas/PauseBtn");
    }
    const std::string reply = game.Autopilot("crane");

    Engine& e = game.engine;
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
    return reply;
  });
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
  const std::string error = game.Error("autopilot 2");
  EXPECT_TRUE(error.starts_with("autopilot: not finished after 120 frames: job 0, goal: the pick point "
                                "'JobHandler/Job0/PickPoint' at "))
      << error;
  EXPECT_NE(error.find(", the character at ("), std::string::npos) << error;
  game.ExpectStandsStill("Player");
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
    replies.push_back(game.Autopilot("crane"));
    EXPECT_FALSE(game.engine.Find("Canvas/TPControls/Pad/LeftBtn")->GetComponent<Button>()->held());
  }
  EXPECT_EQ(replies[0], replies[1]);
}

TEST(CraneAutopilotBoundTest, NeedsAMissionOnScreen) {
  Game game;
  game.Ok("until scene MainMenu 10");
  EXPECT_EQ(game.Error("autopilot"), "autopilot: no mission it can play is running (the active scene is 'MainMenu')");
  EXPECT_EQ(game.Error("autopilot -1"), "autopilot: SECONDS must not be negative (usage: autopilot [SECONDS])");
}

}  // namespace
}  // namespace gy::test
