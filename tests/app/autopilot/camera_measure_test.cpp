// The cameras keep the player in view, and the guide keeps the way in view, over whole
// missions: the autopilot plays levels 1, 2, 4 and 13 from the menu, and every 0.25 s of game
// time while the player walks or drives the camera drawing the scene is read as the `camera`
// command reads it and the guide as the `guide` command does. The lens must see the character
// or the truck in at least 98 % of the samples and never lie inside a collider; in every
// sample there is a goal, and its beacon or its edge pointer is on screen.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "app/driver/camera_commands.h"
#include "app/autopilot/mission_autopilot.h"
#include "app/autopilot/played_game.h"
#include "app/autopilot/truck_driver.h"
#include "app/autopilot/walker.h"
#include "app/driver/guide_commands.h"
#include "crane/ui_manager.h"
#include "effects/guide.h"
#include "outdoor/out_door_manager.h"
#include "outdoor/out_door_ui_manager.h"
#include "outdoor/outdoor_data.h"
#include "crane/garage_data.h"
#include "platform/core/scene_object.h"
#include "platform/physics/vehicle_controller.h"

namespace gy::test {
namespace {

struct Measure {
  int samples = 0;
  int seen = 0;
  int inside = 0;
  std::string firstMiss;
  std::string firstInside;
  int guideSamples = 0;  // the samples before the level is won
  int guided = 0;         // a goal, its beacon or its pointer on screen
  int beacon = 0;         // of those, by its beacon
  std::string firstLost;  // the first sample without a goal on screen
  // The goals in the order the guide showed them: outdoors with the stage's name before it.
  struct Goal {
    std::string stage, name;
    Vector3 position;
    bool operator==(const Goal&) const = default;
  };
  std::vector<Goal> goals;
};

// Walking: the walking controls are up. Driving: the driving controls are up and the truck is
// there (they come up with the getting-in scene, before the truck is).
bool PlayerMoves(Engine& e) {
  if (ShownWalkingControls(e) != nullptr) return true;
  DrivingControls* driving = ShownDrivingControls(e);
  if (driving == nullptr) return false;
  for (VehicleController* truck : e.FindComponents<VehicleController>()) {
    if (truck->isActiveAndEnabled()) return true;
  }
  return false;
}

bool Celebrating() {
  if (UIManager::instance && UIManager::instance->EpicParticle) return UIManager::instance->EpicParticle->activeInHierarchy();
  if (OutDoorUIManager::instance && OutDoorUIManager::instance->EpicParticle) {
    return OutDoorUIManager::instance->EpicParticle->activeInHierarchy();
  }
  return false;
}

Measure PlayAndSample(PlayedGame& game) {
  Engine& e = game.engine;
  const MissionAutopilotKind* kind = nullptr;
  for (const MissionAutopilotKind& k : MissionAutopilotKinds()) {
    if (k.runs(e)) kind = &k;
  }
  EXPECT_NE(kind, nullptr);
  Measure m;
  if (kind == nullptr) return m;
  std::unique_ptr<MissionAutopilot> pilot = kind->make(game.driver, e);
  double nextSample = e.clock().gameSeconds;
  for (long long frame = 0; frame < 60LL * 600; ++frame) {
    if (pilot->Act() == MissionAutopilot::Step::Completed) return m;
    game.driver.RunFrames(1);
    if (e.clock().gameSeconds + 1e-9 < nextSample) continue;
    nextSample += 0.25;
    if (!PlayerMoves(e)) continue;
    const CameraView view = ReadCameraView(e);
    ++m.samples;
    if (view.target != nullptr && view.sees) {
      ++m.seen;
    } else if (m.firstMiss.empty()) {
      m.firstMiss = "at " + std::to_string(e.clock().gameSeconds) + " s, the camera at (" + std::to_string(view.position.x) +
                    ", " + std::to_string(view.position.y) + ", " + std::to_string(view.position.z) + ")";
    }
    // Once the level is won (the celebration is up) there is nothing left to head for.
    if (Celebrating()) continue;
    ++m.guideSamples;
    const Guide* guide = FindGuide(e);
    const GuideState* g = guide != nullptr ? &guide->state() : nullptr;
    if (g != nullptr && g->goal) {
      const std::string stage = OutDoorManager::instance ? std::string(OutdoorStageName(OutDoorManager::instance->stage())) : "";
      const Measure::Goal seen{stage, g->goal->name, g->goal->position};
      if (m.goals.empty() || !(m.goals.back() == seen)) m.goals.push_back(seen);
    }
    if (g != nullptr && g->goal && g->onScreen()) {
      ++m.guided;
      if (g->beaconOnScreen) ++m.beacon;
    } else if (m.firstLost.empty()) {
      m.firstLost = "at " + std::to_string(e.clock().gameSeconds) + " s: " +
                    (g == nullptr ? "no guide" : !g->goal ? "no goal" : "neither the beacon nor the pointer on screen");
    }
    if (view.inside() && m.inside++ == 0) {
      m.firstInside = view.insideOf->Path() + " at " + std::to_string(e.clock().gameSeconds) + " s";
    }
  }
  ADD_FAILURE() << "the autopilot did not finish: " << pilot->Where();
  return m;
}

class CameraMeasureTest : public testing::TestWithParam<int> {};

TEST_P(CameraMeasureTest, TheLensSeesThePlayerNeverEntersAWallAndTheWayIsAlwaysShown) {
  const int level = GetParam();
  PlayedGame game;
  game.StartLevel(level, {"onetimegameplay 1", "onetimegameplay2 1", "onetimegameplay1 1"});
  const Measure m = PlayAndSample(game);
  ASSERT_GT(m.samples, 40);
  const double share = 100.0 * m.seen / m.samples;
  // The figures docs/performance.md quotes.
  std::cout << "level " << level << ": " << m.samples << " samples, sees " << m.seen << " (" << share << " %), inside "
            << m.inside << (m.firstMiss.empty() ? "" : "; first miss " + m.firstMiss) << "; the way shown in " << m.guided
            << " of " << m.guideSamples << " (by the beacon in " << m.beacon << ")\n";
  EXPECT_GE(share, 98.0) << m.firstMiss;
  EXPECT_EQ(m.inside, 0) << m.firstInside;
  EXPECT_GT(m.guideSamples, 40);
  EXPECT_EQ(m.guided, m.guideSamples) << m.firstLost;
}

std::ostream& operator<<(std::ostream& o, const Measure::Goal& g) {
  return o << (g.stage.empty() ? "" : g.stage + ": ") << g.name << " at (" << g.position.x << ", " << g.position.y << ", "
           << g.position.z << ")";
}

// What the guide points at over the level, from the level's own data: in the garage each
// job's pick point (the crane's seat for a crane job), then its drop point; outdoors the zone
// that ends each stage the player walks or drives, and nothing in the cut-scenes and the shop.
std::vector<Measure::Goal> ExpectedGoals(Engine& e, int level) {
  std::vector<Measure::Goal> out;
  if (level == 2 || level == 13) {
    const OutdoorData& map = OutdoorData::Of(e);
    out = {{"on foot to the truck", "the truck", map.truckPick.position},
           {"driving to the shop", "the shop's parking", map.shopParking.position},
           {"on foot to the shop", "the shop's entrance", map.shopEntrance.position},
           {"on foot back to the truck", "the truck", map.shopPick.position},
           {"driving to the garage", "the garage's parking", map.garageParking.position}};
    return out;
  }
  const GarageData& data = GarageData::Of(e);
  const int first = data.FirstJobs()[level - 1], count = data.JobCounts()[level - 1];
  for (const GarageJob& job : data.jobs()) {
    if (job.job < first || job.job >= first + count) continue;
    if (job.kind == PartKind::Crane) {
      out.push_back({"", "the crane's seat", job.pick.position});
    } else {
      out.push_back({"", "the pick point", job.pick.position});
      out.push_back({"", "the drop point", job.drop.position});
    }
  }
  return out;
}

TEST_P(CameraMeasureTest, TheGuideShowsEachStagesGoalInTurn) {
  const int level = GetParam();
  PlayedGame game;
  game.StartLevel(level, {"onetimegameplay 1", "onetimegameplay2 1", "onetimegameplay1 1"});
  const Measure m = PlayAndSample(game);
  const std::vector<Measure::Goal> expected = ExpectedGoals(game.engine, level);
  ASSERT_EQ(m.goals.size(), expected.size()) << testing::PrintToString(m.goals);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(m.goals[i].stage, expected[i].stage) << i;
    EXPECT_EQ(m.goals[i].name, expected[i].name) << i;
    EXPECT_NEAR(glm::length(m.goals[i].position - expected[i].position), 0, 1e-3f) << i << ": " << m.goals[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, CameraMeasureTest, testing::Values(1, 2, 4, 13),
                         [](const testing::TestParamInfo<int>& i) { return "level_" + std::to_string(i.param); });

}  // namespace
}  // namespace gy::test
