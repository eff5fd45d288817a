// The outdoor missions played from the menu with a player's inputs only: the autopilot to the
// completion panel, the same frames every time, in each steering scheme; `drive` holding the
// driving controls; and the errors that say where a run is stuck.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autopilot/played_game.h"
#include "core/pref_keys.h"
#include "outdoor/out_door_manager.h"
#include "outdoor/out_door_ui_manager.h"
#include "platform/physics/physics.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/sdk/driving_controls.h"
#include "platform/sdk/vehicle_controls.h"
#include "platform/ui/button.h"

namespace gy::test {
namespace {

// The menu's steering setting, read by the driving controls each time they are shown: set
// before the game starts, back to the default once it has gone.
struct SteeringScheme {
  explicit SteeringScheme(MobileController scheme) { VehicleControls::SetMobileController(scheme); }
  ~SteeringScheme() { VehicleControls::Reset(); }
  SteeringScheme(const SteeringScheme&) = delete;
  SteeringScheme& operator=(const SteeringScheme&) = delete;
};

// The game opened at an outdoor level with `coins`; a returning player has seen the driving
// tutorial.
struct Game : SteeringScheme, PlayedGame {
  explicit Game(MobileController scheme = MobileController::TouchScreen) : SteeringScheme(scheme) {}

  void StartLevel(int level, int coins, bool tutorialSeen = false) {
    std::vector<std::string> prefs{"coins " + std::to_string(coins)};
    if (tutorialSeen) prefs.push_back("onetimegameplay1 1");
    PlayedGame::StartLevel(level, prefs);
    Ok("frames 1");
  }

  // On foot into the zone beside the truck, and through the getting-in scene.
  void GetIn() {
    Ok("press Canvas/RccPaneltutorial/Box/CloseBtn");
    Ok("walk -56.2 -59.6 20");
    Ok("step 3.1");
    ASSERT_EQ(OutDoorManager::instance->stage(), OutdoorStage::DrivingToShop);
  }
  SceneObject& Truck() { return *OutDoorManager::instance->OriginalCar; }
};

bool AnyHeld(SceneObject& root) {
  if (const Button* b = root.GetComponent<Button>(); b != nullptr && b->held()) return true;
  for (SceneObject* child : root.children()) {
    if (AnyHeld(*child)) return true;
  }
  return false;
}

struct PlayCase {
  std::string name;
  int level;
  int coins;
  MobileController scheme;
  bool pauseFirst;  // the player paused before handing over (the tutorial already seen)
  int partsByVideo;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class OutdoorAutopilotTest : public testing::TestWithParam<PlayCase> {};

TEST_P(OutdoorAutopilotTest, PlaysTheLevelFromTheMenuToItsCompletion) {
  const PlayCase& c = GetParam();
  ExpectTheSameFramesTwice([&c] {
    Game game(c.scheme);
    game.StartLevel(c.level, c.coins, c.pauseFirst);
    if (c.pauseFirst) game.Ok("press Canvas/MainPanel/PauseBtn");
    const std::string reply = game.Autopilot("outdoor");

    Engine& e = game.engine;
    EXPECT_EQ(OutDoorManager::instance->stage(), OutdoorStage::Complete);
    // Coins bought what they could, videos the rest; the level paid 250 and unlocked the next.
    EXPECT_EQ(keys::coins.Read(e.prefs()), c.coins - (5 - c.partsByVideo) * kShopPartPrice + 250);
    EXPECT_EQ(keys::UnlockLevel.Read(e.prefs()), c.level + 1);
    for (int part = 1; part <= 5; ++part) EXPECT_TRUE(OutDoorUIManager::instance->bought(part)) << part;
    // The truck stands in the garage's parking, and no finger is left on the screen.
    const SceneObject& parking = OutDoorManager::instance->GarageDropcarpoint->GetChild(0);
    const Vector3 local = parking.transform().InverseTransformPoint(game.Truck().transform().position());
    const Vector3 half = parking.GetComponent<BoxCollider>()->size / 2.0f;
    EXPECT_LT(std::abs(local.x), half.x);
    EXPECT_LT(std::abs(local.z), half.z);
    EXPECT_FALSE(AnyHeld(*OutDoorUIManager::instance->RccPanel));
    EXPECT_FALSE(AnyHeld(*OutDoorUIManager::instance->TPPanel));
    EXPECT_EQ(e.log().CountErrors(), 0);
    return reply;
  });
}

INSTANTIATE_TEST_SUITE_P(
    Levels, OutdoorAutopilotTest,
    testing::Values(PlayCase{"Level2TouchButtonsCoinsThenVideos", 2, 1200, MobileController::TouchScreen, false, 3},
                    PlayCase{"Level13AllByCoins", 13, 3000, MobileController::TouchScreen, false, 0},
                    PlayCase{"Level2Tilt", 2, 3000, MobileController::Gyro, false, 0},
                    PlayCase{"Level2SteeringWheelAllByVideos", 2, 300, MobileController::SteeringWheel, false, 5},
                    PlayCase{"Level2FromThePausePanel", 2, 3000, MobileController::TouchScreen, true, 0}),
    [](const testing::TestParamInfo<PlayCase>& info) { return info.param.name; });

TEST(OutdoorAutopilotBoundTest, SaysWhereItStandsWhenItRunsOutOfFrames) {
  Game game;
  game.StartLevel(2, 3000);
  const std::string error = game.Error("autopilot 2");
  EXPECT_TRUE(error.starts_with("autopilot: not finished after 120 frames: stage 1 (on foot to the truck), goal: the "
                                "zone \"CarPickTP\" 'CarPickZone' at (-56.20, 1.00, -59.60), the character at ("))
      << error;
  game.ExpectStandsStill("TP");
}

TEST(OutdoorAutopilotBoundTest, NamesThePartNeitherCoinsNorAVideoBuy) {
  // 700 coins buy part 1; offline, no video buys part 2: the shop is where it stops.
  Game game;
  game.StartLevel(2, 700, true);
  game.Ok("online off");
  const std::string error = game.Error("autopilot");
  EXPECT_TRUE(error.starts_with("autopilot: part 2 is not bought: 200 coins and no rewarded video came; stage 6 (in the "
                                "shop), goal: part 2 for a video, the character at ("))
      << error;
  EXPECT_EQ(keys::coins.Read(game.engine.prefs()), 200);
  EXPECT_TRUE(OutDoorUIManager::instance->bought(1));
}

TEST(DriveCommandTest, IsRefusedWithoutTheDrivingControls) {
  Game game;
  game.Ok("until scene MainMenu 10");
  EXPECT_EQ(game.Error("drive 1 0 1"), "drive: no driving controls are shown (the active scene is 'MainMenu')");
  game.StartLevel(2, 3000, true);
  // On foot at the start of the mission: the walking controls are up, the driving ones are not.
  EXPECT_EQ(game.Error("drive 1 0 1"), "drive: no driving controls are shown (the active scene is 'OutdoorEnv')");
  EXPECT_EQ(game.Error("drive 1.5 0 1"),
            "drive: THROTTLE must lie between -1 and 1, got 1.5 (usage: drive THROTTLE STEER SECONDS)");
  EXPECT_EQ(game.Error("drive 0 0 -1"), "drive: SECONDS must not be negative (usage: drive THROTTLE STEER SECONDS)");
  // The pause panel covers the pedals: a finger cannot reach them.
  game.Ok("walk -56.2 -59.6 20");
  game.Ok("step 3.1");
  game.Ok("press Canvas/MainPanel/PauseBtn");
  EXPECT_EQ(game.Error("drive 1 0 1"), "drive: no driving controls are shown (the active scene is 'OutdoorEnv')")
      << "pausing hides the driving controls";
}

struct SteerCase {
  std::string name;
  MobileController scheme;
};

void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }

class DriveCommandSchemeTest : public testing::TestWithParam<SteerCase> {};

TEST_P(DriveCommandSchemeTest, HoldsThePedalsAndTheSchemesSteering) {
  Game game(GetParam().scheme);
  game.StartLevel(2, 3000);
  game.GetIn();
  DrivingControls& panel = OutDoorUIManager::instance->rcccanfor->RequireComponent<DrivingControls>();
  ASSERT_EQ(panel.scheme(), GetParam().scheme);

  // Straight ahead at full throttle: north up the road, the throttle button let go after.
  nlohmann::json r = game.Run("drive 1 0 2");
  ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
  EXPECT_EQ(r["frames"], 120);
  EXPECT_GT(r["speed"].get<double>(), 8);
  EXPECT_GT(r["position"][2].get<double>(), -55);
  EXPECT_NEAR(std::remainder(r["heading"].get<double>(), 360.0), 0, 1);
  EXPECT_FALSE(AnyHeld(panel.object()));

  // Feathered: half throttle to the right turns the truck right, half to the left back left.
  const double before = r["heading"].get<double>();
  r = game.Run("drive 0.5 0.5 1");
  const double right = std::remainder(r["heading"].get<double>() - before, 360.0);
  EXPECT_GT(right, 10) << r.dump();
  r = game.Run("drive 0.5 -1 1");
  EXPECT_LT(std::remainder(r["heading"].get<double>() - before, 360.0), right - 10) << r.dump();
  // The brake pedal slows it; once the fingers are off the panel sends nothing.
  const double speed = r["speed"].get<double>();
  r = game.Run("drive -1 0 0.5");
  EXPECT_LT(r["speed"].get<double>(), speed - 2) << r.dump();
  game.Ok("frames 1");
  EXPECT_EQ(panel.throttle(), 0);
  EXPECT_EQ(panel.steer(), 0) << "the fingers are off, the wheel straight, the phone flat";
}

INSTANTIATE_TEST_SUITE_P(Schemes, DriveCommandSchemeTest,
                         testing::Values(SteerCase{"TouchButtons", MobileController::TouchScreen},
                                         SteerCase{"Tilt", MobileController::Gyro},
                                         SteerCase{"SteeringWheel", MobileController::SteeringWheel}),
                         [](const testing::TestParamInfo<SteerCase>& info) { return info.param.name; });

}  // namespace
}  // namespace gy::test
