// The real "garage_scene", built through the game's scene registry after the splash has made
// the services, as a player reaches it: what it holds for every level and vehicle, the wiring
// the mission depends on, a carry level and a crane level played through the HUD's buttons
// and the physics' contacts, and the crane's reach over the campaign data.
#include "scenes/garage_scene.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/crane_solver.h"
#include "core/pref_keys.h"
#include "core/scene_names.h"
#include "crane/arm_joint.h"
#include "crane/bot_script.h"
#include "crane/car_assemble.h"
#include "crane/garage_car_parts.h"
#include "crane/garage_data.h"
#include "crane/job_handler.h"
#include "crane/magnet_table.h"
#include "crane/magnit.h"
#include "crane/player_controller.h"
#include "crane/ray_cast_controller_script.h"
#include "crane/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/engine_fixture.h"
#include "platform/physics/physics.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_layout.h"
#include "platform/sdk/analytics_service.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/mission_scene.h"
#include "scenes/screen_checks.h"

namespace gy {
namespace {

struct Garage : test::MissionScene {
  const GarageData& data;

  explicit Garage(int level, int vehicle = 0, bool keyboard = true) : data(GarageData::Of(engine)) {
    engine.platform().keyboard = keyboard;
    PreferenceStore& prefs = engine.prefs();
    keys::LevelNo.Write(prefs, level);
    keys::WeaponNo.Write(prefs, vehicle);
    keys::UnlockLevel.Write(prefs, level);
    keys::coins.Write(prefs, 3000);
    keys::onetimegameplay.Write(prefs, 1);
    keys::onetimegameplay2.Write(prefs, 1);
    Open(kGarageScene);
  }

  SceneObject& player() { return At("Player"); }
  Player_Controller& controller() const { return *Player_Controller::instance; }
  UIManager& hud() const { return *UIManager::instance; }
  Button& button(const std::string& name) { return At("Canvas/" + name).RequireComponent<Button>(); }

  // Puts the character on a floor point, facing `yaw`, and lets a physics step see it there.
  void StandAt(Vector3 point, float yaw) {
    player().transform().SetPosition({point.x, 0, point.z});
    player().transform().SetEulerAngles({0, yaw, 0});
    Frames(2);
  }
  // Walks off to an empty stretch of floor, so every trigger the character stood in ends.
  void StepAway() { StandAt({-8, 0, -3}, 0); }
};

bool Near(Vector3 a, Vector3 b) { return glm::distance(a, b) < 1e-3f; }

// --- what the scene holds -------------------------------------------------------------------

TEST(GarageSceneTest, EveryCraneLevelBuildsWithEveryVehicleOnItsStartMarker) {
  for (int level = kFirstLevel; level <= kLevelCount; ++level) {
    if (IsOutdoorLevel(level)) continue;
    for (int vehicle = 0; vehicle < kVehicleCount; ++vehicle) {
      SCOPED_TRACE(testing::Message() << "level " << level << ", vehicle " << vehicle);
      Garage g(level, vehicle);
      EXPECT_EQ(test::Errors(g.engine.log()), std::vector<std::string>{});
      ASSERT_EQ(g.engine.scenes().GetActiveScene()->name(), kGarageScene);
      const GarageLevel& data = g.data.level(level);
      // The level's template and its marker, the character on it, the vehicle beside it.
      EXPECT_NE(g.engine.Find("Level" + std::to_string(level)), nullptr);
      SceneObject* marker = g.engine.FindByTag("PlayerPos");
      ASSERT_NE(marker, nullptr);
      EXPECT_TRUE(Near(marker->transform().position(), data.start.position));
      EXPECT_TRUE(Near(g.player().transform().position(), data.start.position));
      SceneObject* car = g.engine.Find("Vehicle" + std::to_string(vehicle));
      ASSERT_NE(car, nullptr);
      EXPECT_TRUE(Near(car->transform().position(), data.start.position));
      // The HUD wrote the level's first job in its creation step; every start read it.
      EXPECT_EQ(keys::JObNo.Read(g.engine.prefs()), data.firstJob);
      EXPECT_EQ(g.controller().JobNo, data.firstJob);
      EXPECT_TRUE(JobHandler::instance->JobsPark[data.firstJob]->activeSelf());
      EXPECT_EQ(g.hud().time, data.timeLimit - test::kMissionFrame);
    }
  }
}

TEST(GarageSceneTest, ADamagedSavesLevelIsClampedOnceAndTheCharacterStartsOnThatLevelsMarker) {
  struct Case {
    int saved, played;
  };
  for (const Case& c : {Case{0, 1}, Case{22, 21}, Case{-5, 1}}) {
    SCOPED_TRACE(testing::Message() << "LevelNo " << c.saved);
    Garage g(c.saved);
    EXPECT_EQ(test::Errors(g.engine.log()),
              std::vector<std::string>{"LevelHandler: \"LevelNo\" " + std::to_string(c.saved) +
                                       " is out of range (1 to 21); " + std::to_string(c.played) + " is used"});
    EXPECT_NE(g.engine.Find("Level" + std::to_string(c.played)), nullptr);
    EXPECT_TRUE(Near(g.player().transform().position(), g.data.level(c.played).start.position));
  }
}

TEST(GarageSceneTest, TheGarageShowsTheCarAndPartsOfTheSavedProgress) {
  struct Case {
    int level;
    int firstJob;
    bool secondCar;
    bool firstCarsBought, secondCarsBought;
  };
  const Case cases[] = {
      {1, 0, false, false, false},   // the bare first car, every loose part in place
      {3, 4, false, true, false},    // after the first shop
      {12, 23, false, true, false},
      {14, 24, true, false, true},   // the jeep; the first car's parts all fitted
      {18, 38, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    Garage g(c.level);
    ASSERT_EQ(keys::JObNo.Read(g.engine.prefs()), c.firstJob);
    const CarAssemble& cars = *CarAssemble::instance;
    EXPECT_EQ(cars.Car[0]->activeSelf(), !c.secondCar);
    EXPECT_EQ(cars.Car[2]->activeSelf(), !c.secondCar);
    EXPECT_EQ(cars.Car[1]->activeSelf(), c.secondCar);
    EXPECT_EQ(cars.Car[3]->activeSelf(), c.secondCar);
    const GarageCarParts& parts = *GarageCarParts::instance;
    for (int j = 0; j < g.data.jobCount(); ++j) {
      SCOPED_TRACE(testing::Message() << "job " << j);
      const bool done = j < c.firstJob;
      SceneObject& onCar = *cars.carParts[j];
      EXPECT_EQ(onCar.activeSelf(), done);
      EXPECT_EQ(onCar.GetChild(CarAssemble::kBeforeLookChild).activeSelf(), !done);
      EXPECT_EQ(onCar.GetChild(CarAssemble::kFittedLookChild).activeSelf(), done);
      EXPECT_EQ(parts.GaragePart[j]->activeSelf(), !done);
      EXPECT_EQ(JobHandler::instance->JobsPark[j]->activeSelf(), j == c.firstJob);
      // A part on the car leaves with its car when the other one is built.
      EXPECT_EQ(onCar.parent() == cars.Car[CarOfJob(j)].get(), true);
    }
    EXPECT_EQ(parts.car1buyParts->activeSelf(), c.firstCarsBought);
    EXPECT_EQ(parts.car2buyParts->activeSelf(), c.secondCarsBought);
    EXPECT_EQ(parts.car1buyParts->parent(), cars.Car[0].get());
    EXPECT_EQ(parts.car2buyParts->parent(), cars.Car[1].get());
  }
}

// A part not fitted yet, wherever it is (on its rack, in the hands, under the magnet, arriving
// on the car), is its job's bare look, one colour over its whole model; the fitted part keeps
// the model's own colours under its job's colour, so the two read apart at a glance.
TEST(GarageSceneTest, APartIsBareUntilItIsFittedAndThenInItsOwnColours) {
  Garage g(4);
  const CarAssemble& cars = *CarAssemble::instance;
  const GarageCarParts& parts = *GarageCarParts::instance;
  const auto lookOf = [](SceneObject& o) -> const Material& {
    SceneObject& look = o.GetComponent<MeshRenderer>() != nullptr ? o : o.GetChild(0);
    return *look.RequireComponent<MeshRenderer>().sharedMaterial;
  };
  for (int j : {0, 7}) {  // a wheel carried by hand, the roof lifted by the crane
    SCOPED_TRACE(testing::Message() << "job " << j);
    const GarageJob& job = g.data.job(j);
    std::vector<std::pair<const char*, SceneObject*>> bare = {
        {"on the rack", parts.GaragePart[j].get()},
        {"arriving on the car", &cars.carParts[j]->GetChild(CarAssemble::kBeforeLookChild)},
    };
    if (const auto target = MagnetTargetOfJob(j)) {
      bare.push_back({"under the magnet", g.engine.FindComponents<Magnit>().at(0)->CarTop[target->slot].get()});
    } else {
      bare.push_back({"in the hands", Player_Controller::instance->jobsObj[j].get()});
    }
    for (const auto& [where, o] : bare) {
      const Material& m = lookOf(*o);
      EXPECT_TRUE(m.coversModel) << where;
      EXPECT_EQ(m.color, job.before.color) << where;
    }
    const Material& fitted = lookOf(cars.carParts[j]->GetChild(CarAssemble::kFittedLookChild));
    EXPECT_FALSE(fitted.coversModel);
    EXPECT_EQ(fitted.color, job.after.color);
  }
}

TEST(GarageSceneTest, EachPickPointsParentHoldsTheJobsNextMarkerAsChildOne) {
  Garage g(1);
  for (const GarageJob& job : g.data.jobs()) {
    SCOPED_TRACE(testing::Message() << "job " << job.job);
    SceneObject& marker = *JobHandler::instance->JobsPark[job.job];
    SceneObject& pick = marker.GetChild(0);
    const char* tag = job.kind == PartKind::Crane ? "OperateMachine" : job.kind == PartKind::Big ? "PickPointBig" : "PickPoint";
    EXPECT_EQ(pick.tag(), tag);
    EXPECT_TRUE(Near(pick.transform().position(), job.pick.position));
    // Flat on the floor, below the ray's origin inside the character.
    const auto& volume = pick.RequireComponent<BoxCollider>();
    EXPECT_TRUE(volume.isTrigger);
    EXPECT_LT(volume.center.y + volume.size.y / 2, 1.0f);
    SceneObject& next = *pick.parent()->children()[1];
    EXPECT_FALSE(next.activeSelf());
    if (job.kind == PartKind::Crane) {
      EXPECT_EQ(next.childCount(), 0);
      // The operating point faces the crane's seat, a carry job's pick point its rack.
      continue;
    }
    ASSERT_EQ(next.childCount(), 1);
    SceneObject& drop = next.GetChild(0);
    EXPECT_EQ(drop.tag(), "DropPoint");
    EXPECT_TRUE(Near(drop.transform().position(), job.drop.position));
    EXPECT_GT(glm::dot(pick.transform().forward(), job.rest.position - job.pick.position), 0) << "faces its rack";
  }
}

// --- playing through the HUD ------------------------------------------------------------------
// Whether the character's capsule (0.3 m round its axis, up to 1.8 m) reaches into a solid box.
bool InsideASolid(Garage& g) {
  const Vector3 at = g.player().transform().position();
  for (BoxCollider* box : g.engine.FindComponents<BoxCollider>()) {
    if (box->isTrigger || box->attachedRigidbody() != nullptr) continue;
    const Transform& t = box->object().transform();
    const Vector3 scale = t.lossyScale();
    const Vector3 half = box->size * scale * 0.5f;
    const Vector3 centre = t.TransformPoint(box->center);
    if (centre.y - half.y > 1.8f || centre.y + half.y < 0) continue;
    const Vector3 local = glm::inverse(t.rotation()) * (at - centre);
    const float reach = 0.3f - 0.02f;  // the capsule, less the gap the controller keeps
    if (std::abs(local.x) < half.x + reach && std::abs(local.z) < half.z + reach &&
        std::hypot(std::max(std::abs(local.x) - half.x, 0.0f), std::max(std::abs(local.z) - half.z, 0.0f)) < reach) {
      return true;
    }
  }
  return false;
}

TEST(GarageSceneTest, WalkingIntoTheCarTheRacksAndTheWallsNeverPassesThroughThem) {
  Garage g(14);  // the jeep, and every rack
  const Vector3 start = g.player().transform().position();
  float farthest = 0;
  for (const char* way : {"ForwardBtn", "LeftBtn", "BackBtn", "RightBtn", "ForwardBtn"}) {
    SCOPED_TRACE(way);
    Button& hold = g.button(std::string("TPControls/Pad/") + way);
    ASSERT_TRUE(hold.PointerDown());
    for (int frame = 0; frame < 8 * 64; ++frame) {
      g.Frames(1);
      const Vector3 at = g.player().transform().position();
      ASSERT_FALSE(InsideASolid(g)) << "at " << at.x << ", " << at.z;
      ASSERT_TRUE(at.x > -15 && at.x < 15 && at.z > -12.5f && at.z < 10.5f) << "left the hall at " << at.x << ", " << at.z;
      farthest = std::max(farthest, glm::distance(start, g.player().transform().position()));
    }
    ASSERT_TRUE(hold.PointerUp());
  }
  EXPECT_GT(farthest, 8) << "the character walked";
}


TEST(GarageSceneTest, ACarryLevelPlaysThroughItsButtonsAndTwoDropsInOneFrameCountOnce) {
  Garage g(1);
  const GarageLevel& level = g.data.level(1);
  for (int j = level.firstJob; j <= level.lastJob(); ++j) {
    SCOPED_TRACE(testing::Message() << "job " << j);
    const GarageJob& job = g.data.job(j);
    g.StandAt(job.pick.position, job.pick.rotation.y);
    ASSERT_TRUE(g.Shown("Canvas/PickSmallBtn"));
    EXPECT_TRUE(g.button("PickSmallBtn").Click());
    EXPECT_FALSE(g.Shown("Canvas/PickSmallBtn")) << "hides itself in the press";
    EXPECT_TRUE(g.controller().jobsObj[j]->activeSelf());
    g.StandAt(job.drop.position, job.drop.rotation.y);
    ASSERT_TRUE(g.Shown("Canvas/DropBtn"));
    // A second press in the same frame finds the button gone and counts nothing.
    EXPECT_TRUE(g.button("DropBtn").Click());
    EXPECT_FALSE(g.button("DropBtn").Click());
    EXPECT_EQ(g.controller().JobNo, j + 1);
    EXPECT_EQ(g.controller().comcheck, j - level.firstJob + 1);
    EXPECT_TRUE(g.Shown("ActionCam"));
    g.Seconds(3.1);  // the close-up
    EXPECT_FALSE(g.Shown("ActionCam"));
    EXPECT_TRUE(CarAssemble::instance->carParts[j]->GetChild(CarAssemble::kFittedLookChild).activeSelf());
  }
  g.Seconds(2.1);  // the celebration
  EXPECT_TRUE(g.Shown("Canvas/LevelComplete"));
  EXPECT_FALSE(g.Shown("Canvas/LevelFailed"));
  EXPECT_EQ(keys::coins.Read(g.engine.prefs()), 3250);
  EXPECT_EQ(keys::UnlockLevel.Read(g.engine.prefs()), 2);
  EXPECT_EQ(test::Errors(g.engine.log()), std::vector<std::string>{});
}

// A carried part rests against the palms, whatever its size and turn: its near face where the
// hands are, its middle between them, so a wheel is held and a roof reaches out ahead instead
// of through the character's chest.
TEST(GarageSceneTest, ACarriedPartsNearFaceIsInTheHands) {
  Garage g(1);
  SceneObject& player = g.player();
  const auto local = [&player](Vector3 world) { return player.transform().InverseTransformPoint(world); };
  for (const int j : {0, 4, 7, 10, 18, 20, 22}) {
    const GarageJob& job = g.data.job(j);
    SCOPED_TRACE(job.name);
    SceneObject& carried = *g.controller().jobsObj[static_cast<std::size_t>(j)];
    carried.SetActive(true);
    g.Frames(20);  // the arms come up
    const Vector3 palms = (local(g.At("Player/Body/Hips/Torso/LeftArm/LeftForearm/LeftHand/Look").transform().position()) +
                           local(g.At("Player/Body/Hips/Torso/RightArm/RightForearm/RightHand/Look").transform().position())) *
                          0.5f;
    const Transform& look = carried.GetChild(0).transform();
    const float half = job.after.shape == PrimitiveType::Cylinder ? 1.0f : 0.5f;  // the unit cylinder is 2 m long
    Vector3 lo{1e9f}, hi{-1e9f};
    for (const float x : {-0.5f, 0.5f}) {
      for (const float y : {-half, half}) {
        for (const float z : {-0.5f, 0.5f}) {
          const Vector3 corner = local(look.TransformPoint({x, y, z}));
          lo = glm::min(lo, corner);
          hi = glm::max(hi, corner);
        }
      }
    }
    EXPECT_NEAR(lo.z, palms.z, 0.02f);
    EXPECT_NEAR((lo.x + hi.x) / 2, palms.x, 0.02f);
    EXPECT_NEAR((lo.y + hi.y) / 2, palms.y, 0.02f);
    carried.SetActive(false);
    g.Frames(20);
  }
}

TEST(GarageSceneTest, TheRayOffersASmallPartsPickAt45DegreesButNotABigOnes) {
  struct Case {
    int level;  // its first job's pick point is tested
    const char* button;
    bool offered;
  };
  const Case cases[] = {{1, "PickSmallBtn", true}, {4, "PickBigBtn", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Garage g(c.level);
    const GarageJob& job = g.data.job(g.data.level(c.level).firstJob);
    g.StandAt(job.pick.position, job.pick.rotation.y + 45);
    ASSERT_TRUE(g.Shown(std::string("Canvas/") + c.button)) << "the trigger shows it on entry";
    g.At(std::string("Canvas/") + c.button).SetActive(false);  // from here on only the ray can show it
    g.Frames(2);
    EXPECT_NEAR(RayCastControllerScript::instance->angle, 45, 0.5f);
    EXPECT_EQ(g.Shown(std::string("Canvas/") + c.button), c.offered);
  }
}

TEST(GarageSceneTest, ThePanelsButtonsPauseResumeAndChangeSceneAsTheirNamesSay) {
  struct Case {
    const char* panel;   // opened by the pause button, the completion or the countdown's end
    const char* button;
    const char* scene;   // where the game is 2.5 s after the press
    int levelNo, jobNo;  // the saved keys then ("JObNo" as the reloaded HUD wrote it)
    std::vector<std::string> events;  // the analytics events the presses report, by their start
  };
  const std::string paused = "GamePaused_AtGameTime:";
  const Case cases[] = {
      {"PausePanel", "Resume", "garage_scene", 3, 4, {paused}},
      {"PausePanel", "Replay", "garage_scene", 3, 4, {paused}},
      {"PausePanel", "Home", "MainMenu", 3, 4, {paused, "BackToMenuFromPause_GameTime:"}},
      {"LevelComplete", "Next", "garage_scene", 4, 6, {"NextMissionFromGameOver_GameTime"}},  // level 4 starts at its own first job
      {"LevelComplete", "Home", "MainMenu", 3, 4, {"BackToMenuFromMission_GameTime:"}},
      {"LevelFailed", "Replay", "garage_scene", 3, 4, {}},
      {"LevelFailed", "Home", "MainMenu", 3, 4, {"BackToMenuFromMission_GameTime:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.panel << "/" << c.button);
    Garage g(3);
    AnalyticsService::Of(g.engine).TakeRecent();  // the start's own events
    const std::string panel = c.panel;
    if (panel == "PausePanel") {
      ASSERT_TRUE(g.button("PauseBtn").Click());
      EXPECT_EQ(g.engine.clock().timeScale, 0);
    } else if (panel == "LevelComplete") {
      g.hud().LevelCompleteFunc();  // as the controller calls it after the last job
      g.Seconds(2.1);
    } else {
      g.hud().LevelFailedFunc();  // as the countdown runs it
    }
    ASSERT_TRUE(g.Shown("Canvas/" + panel));
    const Ref<UIManager> before = UIManager::instance;
    ASSERT_TRUE(g.button(panel + "/Box/" + c.button).Click());
    std::vector<AnalyticsEvent> reported = AnalyticsService::Of(g.engine).TakeRecent();
    ASSERT_EQ(reported.size(), c.events.size());
    for (std::size_t i = 0; i < reported.size(); ++i) EXPECT_TRUE(reported[i].name.starts_with(c.events[i])) << reported[i].name;
    g.Seconds(2.5);
    EXPECT_EQ(g.engine.scenes().GetActiveScene()->name(), c.scene);
    EXPECT_EQ(g.engine.clock().timeScale, 1);
    EXPECT_EQ(keys::LevelNo.Read(g.engine.prefs()), c.levelNo);
    EXPECT_EQ(keys::JObNo.Read(g.engine.prefs()), c.jobNo);
    if (std::string(c.button) == "Resume") {
      EXPECT_FALSE(g.Shown("Canvas/PausePanel"));
      EXPECT_EQ(UIManager::instance, before) << "the same mission goes on";
    } else if (std::string(c.scene) == "garage_scene") {
      EXPECT_NE(UIManager::instance, before) << "the scene was loaded again";
      EXPECT_TRUE(JobHandler::instance->JobsPark[c.jobNo]->activeSelf());
    }
    EXPECT_EQ(test::Errors(g.engine.log()), std::vector<std::string>{});
  }
}

// A press clicks once, whether its button or its operation plays the click.
TEST(GarageSceneTest, EachPressOfTheHudsButtonsClicksOnce) {
  Garage g(3);
  for (const char* path : {"Canvas/PauseBtn", "Canvas/PausePanel/Box/Resume", "Canvas/Help/HelpUpBtn", "Canvas/Help/HelpDownBtn"}) {
    g.Frames(1);  // the help panel's buttons follow its flag in the next frame
    EXPECT_EQ(g.ClicksOf(path), std::vector<std::string>{"click"}) << path;
  }
}

// --- the crane -----------------------------------------------------------------------------

// The crane's segments at world yaw and raise angles, with the joints moved as a frame would.
struct ArmPose {
  float yaw, first, second;
};

Vector3 MagnetAt(Garage& g, const ArmPose& pose) {
  g.At("Crane/FistBone").transform().SetEulerAngles({0, pose.yaw, 0});
  g.At("Crane/FistBone/SecondBone").transform().SetLocalEulerAngles({0, 0, pose.first});
  g.At("Crane/FistBone/ThirdBone").transform().SetLocalEulerAngles({0, 0, pose.second});
  g.At("Crane/FistBone/ThirdBone").RequireComponent<ArmJoint>().Follow();
  g.At("Crane/FistBone/Magnet").RequireComponent<ArmJoint>().Follow();
  return g.At("Crane/FistBone/Magnet").transform().position();
}

// The arm as the scene builds it, before a button has moved it.
ArmPose RestPose(Garage& g) {
  const auto world = [&](const char* path) { return g.At(std::string("Crane/FistBone") + path).transform().eulerAngles(); };
  return {world("").y, world("/SecondBone").z, world("/ThirdBone").z};
}

// Whether the magnet's sphere at `centre` overlaps a box collider.
bool Touches(Garage& g, Vector3 centre, const BoxCollider& box) {
  const float radius = g.At("Crane/FistBone/Magnet").RequireComponent<SphereCollider>().radius;
  const Transform& t = box.object().transform();
  const Vector3 local = glm::inverse(t.rotation()) * (centre - t.position()) - box.center;
  const Vector3 half = box.size * 0.5f;
  return glm::distance(local, glm::clamp(local, -half, half)) < radius;
}

// A pose within the segments' limits (kept a degree inside them) that brings the magnet
// onto `box`, pointing the arm at it.
std::optional<ArmPose> Reach(Garage& g, const BoxCollider& box) {
  const Vector3 base = g.At("Crane/FistBone").transform().position();
  const Vector3 target = box.object().transform().position();
  const float yaw = glm::degrees(std::atan2(target.x - base.x, target.z - base.z)) - 90;
  for (float first = 2; first <= 49; first += 1) {
    for (float second = 2; second <= 89; second += 1) {
      if (Touches(g, MagnetAt(g, {yaw, first, second}), box)) return ArmPose{yaw, first, second};
    }
  }
  return std::nullopt;
}

TEST(GarageSceneTest, EveryCraneJobsPartAndDestinationAreInTheMagnetsReach) {
  for (const MagnetTarget& t : kMagnetTable) {
    SCOPED_TRACE(testing::Message() << "level " << t.level);
    Garage g(t.level);
    const ArmPose restPose = RestPose(g);
    const auto& loose = GarageCarParts::instance->GaragePart[t.job]->RequireComponent<BoxCollider>();
    EXPECT_EQ(loose.object().tag(), t.partTag);
    EXPECT_TRUE(Reach(g, loose).has_value()) << "the loose part";
    SceneObject* destination = g.engine.FindByTag(t.destinationTag);
    ASSERT_NE(destination, nullptr);
    EXPECT_TRUE(Reach(g, destination->RequireComponent<BoxCollider>()).has_value()) << "the destination";
    // At rest the magnet hangs clear of both.
    const Vector3 rest = MagnetAt(g, restPose);
    EXPECT_FALSE(Touches(g, rest, loose));
    EXPECT_FALSE(Touches(g, rest, destination->RequireComponent<BoxCollider>()));
  }
}

// How a test plays the HUD: a finger on the buttons, the keys the buttons list, or a pad.
enum class By { Finger, Keys, Pad };

// A pad's way to a button: the pad key among its keys.
KeyCode PadKeyOf(const Button& b) {
  for (KeyCode k : b.keys) {
    if (k >= KeyCode::PadA) return k;
  }
  ADD_FAILURE() << b.object().name() << " lists no pad key";
  return KeyCode::PadA;
}

// Holds or lets go of a pad key as a player does: a button, or the right stick pushed all
// the way for its keys.
void PadHold(Garage& g, KeyCode k, bool held) {
  Input& in = g.engine.input();
  const float push = held ? 1.0f : 0.0f;
  switch (k) {
    case KeyCode::PadStickLeft: in.SetPadAxis(PadAxis::RightX, -push); break;
    case KeyCode::PadStickRight: in.SetPadAxis(PadAxis::RightX, push); break;
    case KeyCode::PadStickUp: in.SetPadAxis(PadAxis::RightY, push); break;
    case KeyCode::PadStickDown: in.SetPadAxis(PadAxis::RightY, -push); break;
    default: in.QueuePadButton(k, held); break;
  }
}

// Holds a crane button for `frames` frames (1° each), or its first key as long.
void Hold(Garage& g, const std::string& name, int frames, By by = By::Finger) {
  if (frames <= 0) return;
  Button& b = g.button("CraneControls/" + name);
  if (by == By::Pad) {
    PadHold(g, PadKeyOf(b), true);
    g.Frames(frames);
    PadHold(g, PadKeyOf(b), false);
    g.Frames(1);
    ASSERT_FALSE(b.held()) << name << " let go with the pad";
    return;
  }
  if (by == By::Keys) {
    ASSERT_FALSE(b.keys.empty()) << name;
    g.engine.input().QueueHold(b.keys.front(), true);
    g.Frames(frames);
    g.engine.input().QueueHold(b.keys.front(), false);
    g.Frames(1);
    ASSERT_FALSE(b.held()) << name << " let go with its key";
    return;
  }
  ASSERT_TRUE(b.PointerDown());
  g.Frames(frames);
  ASSERT_TRUE(b.PointerUp());
}

// Presses a button of the HUD: a click, or a tap of its first key in the next frame; false
// when the press did nothing (the button was not there to press).
bool Press(Garage& g, const std::string& name, By by) {
  Button& b = g.button(name);
  if (by == By::Finger) return b.Click();
  if (b.keys.empty() || !b.isActiveAndEnabled()) return false;
  const Ref<SceneObject> before = Button::lastPressedObject;
  Button::lastPressedObject = nullptr;
  if (by == By::Pad) {
    PadHold(g, PadKeyOf(b), true);
    g.Frames(1);
    PadHold(g, PadKeyOf(b), false);
  } else {
    g.engine.input().QueuePress(b.keys.front());
  }
  g.Frames(1);
  const bool pressed = Button::lastPressedObject == &b.object();
  if (!pressed) Button::lastPressedObject = before;
  return pressed;
}

// Drives the arm from where it stands to `to` with the hold buttons: raises it clear first,
// turns, then lowers each segment onto the target.
void DriveTo(Garage& g, const ArmPose& to, By by = By::Finger) {
  auto world = [&](const char* path) { return g.At(std::string("Crane/FistBone") + path).transform().eulerAngles(); };
  Hold(g, "Boom/BoomPlus", static_cast<int>(std::lround(49 - world("/SecondBone").z)), by);
  const float turn = std::remainder(to.yaw - world("").y, 360.0f);
  Hold(g, turn > 0 ? "Turn/TurnPlus" : "Turn/TurnMinus", static_cast<int>(std::lround(std::abs(turn))), by);
  const float second = to.second - world("/ThirdBone").z;
  Hold(g, second > 0 ? "Arm/ArmPlus" : "Arm/ArmMinus", static_cast<int>(std::lround(std::abs(second))), by);
  Hold(g, "Boom/BoomMinus", static_cast<int>(std::lround(world("/SecondBone").z - to.first)), by);
}

// Level 4 played to its end three times: with a finger on the HUD's buttons, with the keys
// alone (the one action key for LIFT, DROP and TAKE SEAT, the crane's keys held as its
// buttons are, P to pause and to resume), and with a pad (A, Start, the right stick and the
// shoulders).
TEST(GarageSceneTest, TheCraneLevelIsPlayedWithTheSeatAndTheHoldButtonsOrWithTheirKeysOrAPad) {
  for (const By by : {By::Finger, By::Keys, By::Pad}) {
    SCOPED_TRACE(by == By::Keys ? "by keys" : by == By::Pad ? "by pad" : "by finger");
    Garage g(4);
    const GarageLevel& level = g.data.level(4);
    // The level's carry job first: a big part.
    const GarageJob& carry = g.data.job(level.firstJob);
    ASSERT_EQ(carry.kind, PartKind::Big);
    g.StandAt(carry.pick.position, carry.pick.rotation.y);
    EXPECT_TRUE(Press(g, "PickBigBtn", by));
    EXPECT_FALSE(g.Shown("Canvas/PickBigBtn"));
    EXPECT_TRUE(g.controller().PlayerAnimator->GetBool("BigObjWalk"));
    g.StandAt(carry.drop.position, carry.drop.rotation.y);
    EXPECT_TRUE(Press(g, "DropBtn", by));
    EXPECT_EQ(g.controller().comcheck, 1);
    g.Seconds(3.1);

    // The crane job: the seat, then the magnet to the roof and onto the car.
    const GarageJob& crane = g.data.job(level.lastJob());
    g.StandAt(crane.pick.position, crane.pick.rotation.y);
    ASSERT_TRUE(g.Shown("Canvas/CraneBtn"));
    EXPECT_TRUE(Press(g, "CraneBtn", by));
    EXPECT_FALSE(g.Shown("Canvas/CraneBtn"));
    EXPECT_TRUE(g.Shown("Canvas/CraneControls"));
    EXPECT_FALSE(g.Shown("Canvas/TPControls"));
    EXPECT_TRUE(g.Shown("ActionCam"));
    EXPECT_TRUE(g.Shown("GarageCarParts/Part7/SeatMarker"));

    // Paused, the crane's keys move nothing; the pause key resumes.
    EXPECT_TRUE(Press(g, "PauseBtn", by));
    EXPECT_EQ(g.engine.clock().timeScale, 0);
    const float yaw = g.At("Crane/FistBone").transform().eulerAngles().y;
    if (by != By::Finger) {
      Hold(g, "Turn/TurnPlus", 10, by);
      EXPECT_EQ(g.At("Crane/FistBone").transform().eulerAngles().y, yaw) << "the pause panel covers the crane's buttons";
    }
    EXPECT_TRUE(Press(g, "PausePanel/Box/Resume", by));
    EXPECT_EQ(g.engine.clock().timeScale, 1);
    EXPECT_FALSE(g.Shown("Canvas/PausePanel"));

    const auto& loose = GarageCarParts::instance->GaragePart[crane.job]->RequireComponent<BoxCollider>();
    const auto& destination = g.engine.FindByTag("CarRoofDestination")->RequireComponent<BoxCollider>();
    const ArmPose rest = RestPose(g);
    const std::optional<ArmPose> lift = Reach(g, loose), fit = Reach(g, destination);
    ASSERT_TRUE(lift && fit);
    MagnetAt(g, rest);  // back at rest, as the scene began
    DriveTo(g, *lift, by);
    g.Frames(2);
    EXPECT_TRUE(g.Shown("Crane/FistBone/Magnet/CarTop0")) << "the roof hangs under the magnet";
    EXPECT_FALSE(GarageCarParts::instance->GaragePart[crane.job]->activeSelf());
    DriveTo(g, *fit, by);
    g.Frames(2);
    EXPECT_FALSE(g.Shown("Crane/FistBone/Magnet/CarTop0"));
    EXPECT_TRUE(CarAssemble::instance->carParts[crane.job]->activeSelf());
    g.Seconds(2.1 + 2.1);  // the magnet's wait, then the celebration
    EXPECT_TRUE(g.Shown("Canvas/LevelComplete"));
    EXPECT_EQ(keys::coins.Read(g.engine.prefs()), 3250);
    EXPECT_EQ(test::Errors(g.engine.log()), std::vector<std::string>{});
  }
}

// Each button that takes a key shows it on a cap at its corner where there is a keyboard, and
// on a touch screen without keys no button names one.
TEST(GarageSceneTest, TheKeysAreShownOnTheirButtonsOnlyWhereThereIsAKeyboard) {
  const struct { const char* button; const char* key; } keyed[] = {
      {"PickSmallBtn", "E"}, {"PickBigBtn", "E"}, {"DropBtn", "E"}, {"CraneBtn", "E"},
      {"CraneControls/Turn/TurnPlus", "A"}, {"CraneControls/Turn/TurnMinus", "D"},
      {"CraneControls/Boom/BoomPlus", "W"}, {"CraneControls/Boom/BoomMinus", "S"},
      {"CraneControls/Arm/ArmPlus", "R"}, {"CraneControls/Arm/ArmMinus", "F"},
      {"PauseBtn", "P"}, {"PausePanel/Box/Resume", "P"},
  };
  for (const bool keyboard : {true, false}) {
    Garage g(4, 0, keyboard);
    int caps = 0;
    for (SceneObject* o : g.engine.AllObjects()) caps += o->name() == "KeyCap" ? 1 : 0;
    EXPECT_EQ(caps, keyboard ? static_cast<int>(std::size(keyed)) : 0) << "every cap on a keyed button";
    if (!keyboard) continue;
    for (const auto& k : keyed) {
      SceneObject* cap = g.At("Canvas/" + std::string(k.button)).Find("KeyCap");
      ASSERT_NE(cap, nullptr) << k.button;
      EXPECT_EQ(cap->RequireComponent<Text>().text, k.key) << k.button;
    }
  }
}

// Hears the magnet's contacts on the level's destination, with the turntable's yaw at each
// and whether the loose part still lay in the garage then (the magnet came empty).
class DestinationProbe : public ComponentOf<DestinationProbe> {
 public:
  static constexpr std::string_view kClassName = "DestinationProbe";
  struct Contact {
    float yaw;
    bool empty;
  };
  Ref<SceneObject> magnet, turntable, loose;
  std::vector<Contact> contacts;
  void OnTriggerBegin(Collider& other) override {
    if (&other.object() != magnet.get()) return;
    contacts.push_back({turntable->transform().eulerAngles().y, loose->activeSelf()});
  }
};

// Takes the crane's seat for the level's crane job, the jobs before it skipped.
void TakeTheSeat(Garage& g, const MagnetTarget& t) {
  const List<Ref<SceneObject>>& markers = JobHandler::instance->JobsPark;
  markers[g.controller().JobNo]->SetActive(false);
  g.controller().JobNo = t.job;
  markers[t.job]->SetActive(true);
  const GarageJob& crane = g.data.job(t.job);
  g.StandAt(crane.pick.position, crane.pick.rotation.y);
  ASSERT_TRUE(g.button("CraneBtn").Click());
  ASSERT_TRUE(g.Shown("Canvas/CraneControls"));
}

// The degrees the autopilot holds the boom and the arm to bring the magnet from where it
// stands onto the level's loose part (the turn left out).
CranePlan PlanOntoThePart(Garage& g, const MagnetTarget& t) {
  const BotScript& arm = g.At("Crane").RequireComponent<BotScript>();
  const CranePose pose = PoseOf(arm, g.At("Crane/FistBone/Magnet"));
  return SolveCrane(pose, GarageCarParts::instance->GaragePart[t.job]->transform().position(), ArmLimits());
}

// Sitting in the crane, a player turns the turntable at the arm's resting pose, with a segment
// held to its limit, or lowered onto the part before finding it: in none of these does the
// empty magnet meet the level's destination, whichever way the turntable goes round; and a
// destination met empty would fit nothing.
TEST(GarageSceneTest, AnEmptyMagnetTurnedFullCircleMeetsNoDestination) {
  constexpr int kToTheLimit = 100;  // more degrees than either segment has
  constexpr int kOntoThePart = 1000;  // the solver's degrees for the segment
  struct Case {
    const char* pose;
    int boom, arm;     // degrees held, + raising; kOntoThePart: as the solver plans
    const char* turn;  // the turntable's button, held a full turn
  };
  const Case cases[] = {
      {"at rest", 0, 0, "Turn/TurnPlus"},
      {"at rest", 0, 0, "Turn/TurnMinus"},
      {"the boom raised to its limit", kToTheLimit, 0, "Turn/TurnPlus"},
      {"the boom lowered to its limit", -kToTheLimit, 0, "Turn/TurnPlus"},
      {"the arm swung out to its limit", 0, kToTheLimit, "Turn/TurnPlus"},
      {"the arm swung in to its limit", 0, -kToTheLimit, "Turn/TurnPlus"},
      {"lowered onto the part", kOntoThePart, kOntoThePart, "Turn/TurnPlus"},
      {"lowered onto the part", kOntoThePart, kOntoThePart, "Turn/TurnMinus"},
  };
  for (const MagnetTarget& t : kMagnetTable) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "level " << t.level << ", " << c.pose << ", " << c.turn);
      Garage g(t.level);
      TakeTheSeat(g, t);
      SceneObject& destination = *g.engine.FindByTag(t.destinationTag);
      auto& probe = destination.AddComponent<DestinationProbe>();
      probe.magnet = &g.At("Crane/FistBone/Magnet");
      probe.turntable = &g.At("Crane/FistBone");
      probe.loose = GarageCarParts::instance->GaragePart[t.job];
      const CranePlan plan = PlanOntoThePart(g, t);
      const int boom = c.boom == kOntoThePart ? plan.first : c.boom;
      const int arm = c.arm == kOntoThePart ? plan.second : c.arm;
      Hold(g, boom > 0 ? "Boom/BoomPlus" : "Boom/BoomMinus", std::abs(boom));
      Hold(g, arm > 0 ? "Arm/ArmPlus" : "Arm/ArmMinus", std::abs(arm));
      Hold(g, c.turn, 360);
      g.Frames(2);
      std::string touched;
      for (const DestinationProbe::Contact& contact : probe.contacts) {
        if (contact.empty) touched += fmt::format(" {:.0f}°", contact.yaw);
      }
      EXPECT_EQ(touched, "") << "the empty magnet met the destination at the turntable's yaw";
      if (c.boom == kOntoThePart) {
        EXPECT_FALSE(probe.loose->activeSelf()) << "the turn came by the part and lifted it";
      }
      if (probe.loose->activeSelf()) {
        EXPECT_FALSE(CarAssemble::instance->carParts[t.job]->activeSelf()) << "fitted without being lifted";
        EXPECT_FALSE(g.At("Crane/FistBone/Magnet").RequireComponent<Magnit>().IsCallPending("waitforcam"));
      }
      EXPECT_EQ(test::Errors(g.engine.log()), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace gy

namespace gy {
namespace {

TEST(GarageSceneTest, TheHelpPanelGoesUpOnItsButtonAndComesDownWithTheNextText) {
  Garage g(1);
  RectTransform& help = g.At("Canvas/Help").RequireComponent<RectTransform>();
  const float down = help.anchoredPosition.y;
  EXPECT_TRUE(g.Shown("Canvas/Help/HelpUpBtn"));
  EXPECT_FALSE(g.Shown("Canvas/Help/HelpDownBtn"));
  ASSERT_TRUE(g.button("Help/HelpUpBtn").Click());
  g.Seconds(0.5);
  EXPECT_LT(help.anchoredPosition.y, down - 50) << "gone up, its bottom edge left on screen";
  EXPECT_GT(help.anchoredPosition.y + help.sizeDelta.y, 0);
  EXPECT_TRUE(g.Shown("Canvas/Help/HelpDownBtn"));
  EXPECT_FALSE(g.Shown("Canvas/Help/HelpUpBtn"));
  g.hud().HelpTextChanage();  // as a finished job asks for the next text
  g.Seconds(0.5);
  EXPECT_FLOAT_EQ(help.anchoredPosition.y, down);
  EXPECT_TRUE(g.Shown("Canvas/Help/HelpUpBtn"));
}

}  // namespace
}  // namespace gy

namespace gy {
namespace {

// The HUD as a player reads it, in every window shape (test::ScreenFaults): every text at
// 4.5:1 or more and at least 10 pixels high, every button whole on screen, clear of the
// toasts and of every other widget; on each screen a mission shows, in a carry level and a
// crane level.
TEST(GarageSceneTest, EveryHudScreenReadsAndKeepsItsButtonsClearInEveryWindowShape) {
  for (int level : {1, 4}) {
    Garage g(level);
    UIManager& hud = g.hud();
    auto check = [&](const std::string& screen) {
      g.Frames(1);
      EXPECT_EQ(test::ScreenFaults(g.engine), std::vector<std::string>{}) << "level " << level << ", " << screen;
    };
    g.Seconds(3);  // the help typed out
    check("walking");
    for (SceneObject* action : {hud.pickpointSmallObjBtn.get(), hud.DropPointObjBtn.get()}) {
      action->SetActive(true);
      check("walking, " + action->name() + " offered");
      action->SetActive(false);
    }
    ASSERT_TRUE(g.button("Help/HelpUpBtn").Click());
    g.Seconds(0.5);
    check("walking, the help gone up");
    hud.HelpTextChanage();
    g.Seconds(0.5);
    for (SceneObject* tutorial : {hud.TPControlsTutorial.get(), hud.CraneControlstutorial.get()}) {
      tutorial->SetActive(true);
      check(tutorial->name());
      tutorial->SetActive(false);
    }
    // The seat taken: the crane's hold buttons in place of the walking pad.
    hud.TPControls->SetActive(false);
    hud.CraneControls->SetActive(true);
    check("crane seat");
    ASSERT_TRUE(g.button("PauseBtn").Click());
    check("paused");
    ASSERT_TRUE(g.button("PausePanel/Box/Resume").Click());
    hud.LevelCompleteFunc();
    g.Seconds(2.1);
    ASSERT_TRUE(g.Shown("Canvas/LevelComplete"));
    check("complete");
  }
  Garage g(3);
  g.hud().LevelFailedFunc();
  ASSERT_TRUE(g.Shown("Canvas/LevelFailed"));
  g.Frames(1);
  EXPECT_EQ(test::ScreenFaults(g.engine), std::vector<std::string>{}) << "failed";
}

// In a narrow window the help line goes under the countdown and the coins, and slides up
// under them until 60 of it shows; a 16:9 window keeps it between them. (The panel pulses about its
// centre, so centres are compared.)
TEST(GarageSceneTest, TheHelpLineTakesASecondRowOnANarrowCanvas) {
  Garage g(1);
  g.Frames(1);
  const auto rectOf = [&](const char* path, Rect window) {
    for (const UiWidget& w : BuildCanvasLayout(g.engine, window)) {
      if (test::PathOf(*w.object) == path) return w.rect;
    }
    throw EngineError(std::string("not laid out: ") + path);
  };
  const auto middle = [](const Rect& r) { return r.y + r.height / 2; };
  const Rect wide{0, 0, 1280, 720}, narrow{0, 0, 480, 720};
  const float scale = CanvasScale({1280, 720}, g.hud().object().RequireComponent<Canvas>().minimumWidth, {480, 720});
  const Rect timer = rectOf("Canvas/TimerBox", wide);
  const float open = middle(rectOf("Canvas/Help", wide));
  EXPECT_FLOAT_EQ(open, 20 + 110 / 2) << "in the top row at 16:9";
  EXPECT_LT(open, timer.y + timer.height);
  const float down = middle(rectOf("Canvas/Help", narrow));
  const Rect narrowTimer = rectOf("Canvas/TimerBox", narrow);
  EXPECT_GT(down - 55 * scale, narrowTimer.y + narrowTimer.height) << "under the countdown";
  ASSERT_TRUE(g.button("Help/HelpUpBtn").Click());
  g.Seconds(0.5);
  const float slid = middle(rectOf("Canvas/Help", wide)) - open;
  EXPECT_LT(slid, -50);
  EXPECT_NEAR(middle(rectOf("Canvas/Help", narrow)) - down, -(110 - 60) * scale, 1e-3) << "60 of it left below its place";
  // Its button, grown to a finger's size there, stays below the top bar, to bring it down again.
  const Rect button = rectOf("Canvas/Help/HelpDownBtn", narrow);
  EXPECT_GE(button.height, test::kTouchTarget);
  EXPECT_GT(button.y, narrowTimer.y + narrowTimer.height) << "below the countdown";
  const Rect coins = rectOf("Canvas/CoinBox", narrow);
  EXPECT_GT(button.y, coins.y + coins.height) << "below the coins";
}

}  // namespace
}  // namespace gy
