#include "crane/level_handler.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "platform/core/scene_object.h"
#include "platform/engine_fixture.h"

namespace gy {
namespace {

// What the save holds when the scene loads, and where the start marker is.
struct Setup {
  std::optional<int> levelNo = std::nullopt, weaponNo = std::nullopt;  // nullopt: the key is absent
  bool levelsCarryMarker = true;
  std::optional<Vector3> sceneMarkerAt = std::nullopt;  // a marker of the scene itself
  int levels = kLevelCount;                              // level templates the scene holds
};

// A mission scene with 21 level templates and 4 vehicle templates. Level n's template stands
// at (100 n, 0, 0) turned n° about y and, unless told otherwise, carries the start marker 3 m
// ahead of it, turned a further 90°. Vehicles have a pose of their own, which the marker's
// pose must replace.
struct Mission {
  Engine engine;
  LevelHandler* handler = nullptr;
  bool vehicleSeenAtStart = false;

  explicit Mission(const Setup& setup) {
    // Written before the scene loads, as the menu does.
    if (setup.levelNo) keys::LevelNo.Write(engine.prefs(), *setup.levelNo);
    if (setup.weaponNo) keys::WeaponNo.Write(engine.prefs(), *setup.weaponNo);
    test::LoadTestScene(engine, [&](Scene& s) {
      if (setup.sceneMarkerAt) {
        SceneObject& marker = s.CreateObject("SceneStart");
        marker.SetTag("PlayerPos");
        marker.transform().SetPosition(*setup.sceneMarkerAt);
      }
      handler = &s.CreateObject("LevelHandler").AddComponent<LevelHandler>();
      for (int n = 1; n <= setup.levels; ++n) {
        handler->Level.push_back({"Level " + std::to_string(n), [n, carry = setup.levelsCarryMarker](SceneObject& root) {
                                    root.transform().SetLocalPosition({100.0f * static_cast<float>(n), 0, 0});
                                    root.transform().SetLocalEulerAngles({0, static_cast<float>(n), 0});
                                    if (!carry) return;
                                    SceneObject& marker = root.scene()->CreateObject("Start", &root);
                                    marker.SetTag("PlayerPos");
                                    marker.transform().SetLocalPosition({0, 0, 3});
                                    marker.transform().SetLocalEulerAngles({0, 90, 0});
                                  }});
      }
      for (int v = 0; v < kVehicleCount; ++v) {
        handler->Vehicles.push_back({"Vehicle " + std::to_string(v), [](SceneObject& root) {
                                       root.transform().SetLocalPosition({7, 7, 7});
                                     }});
      }
      // Set-up runs in the creation step: the vehicle is there when the scene starts.
      s.CreateObject("Watcher").AddComponent<test::Script>().onStart = [this](test::Script&) {
        vehicleSeenAtStart = !Created("Vehicle ").empty();
      };
    });
    engine.Frame(test::kFrame);
  }

  // Names of the objects whose names start with `prefix` ("Level ", "Vehicle ").
  std::vector<std::string> Created(const std::string& prefix) const {
    std::vector<std::string> out;
    for (SceneObject* o : engine.AllObjects()) {
      if (o->name().rfind(prefix, 0) == 0) out.push_back(o->name());
    }
    return out;
  }
  SceneObject& At(const std::string& name) const {
    SceneObject* o = engine.Find(name);
    if (o == nullptr) throw EngineError("no object named " + name);
    return *o;
  }
};

void ExpectSamePose(const Transform& actual, Vector3 position, Quaternion rotation) {
  EXPECT_LT(glm::distance(actual.position(), position), 1e-4f);
  EXPECT_GT(std::abs(glm::dot(actual.rotation(), rotation)), 1 - 1e-6f);  // q and −q are the same turn
}

TEST(LevelHandlerTest, TheSavedLevelAndVehicleChooseTheTemplatesAndADamagedSaveIsClamped) {
  struct Case {
    std::optional<int> levelNo, weaponNo;
    int level, vehicle;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {1, std::nullopt, 1, 0, {}},  // an absent "WeaponNo" is vehicle 0
      {21, 3, 21, 3, {}},
      {7, 2, 7, 2, {}},
      {std::nullopt, 1, 1, 1, {"LevelHandler: \"LevelNo\" 0 is out of range (1 to 21); 1 is used"}},
      {-5, 0, 1, 0, {"LevelHandler: \"LevelNo\" -5 is out of range (1 to 21); 1 is used"}},
      {22, 0, 21, 0, {"LevelHandler: \"LevelNo\" 22 is out of range (1 to 21); 21 is used"}},
      {INT_MAX, 0, 21, 0, {"LevelHandler: \"LevelNo\" 2147483647 is out of range (1 to 21); 21 is used"}},
      {3, -1, 3, 0, {"LevelHandler: \"WeaponNo\" -1 is out of range (0 to 3); 0 is used"}},
      {3, 4, 3, 3, {"LevelHandler: \"WeaponNo\" 4 is out of range (0 to 3); 3 is used"}},
      {3, INT_MIN, 3, 0, {"LevelHandler: \"WeaponNo\" -2147483648 is out of range (0 to 3); 0 is used"}},
      {30, 9, 21, 3,
       {"LevelHandler: \"LevelNo\" 30 is out of range (1 to 21); 21 is used",
        "LevelHandler: \"WeaponNo\" 9 is out of range (0 to 3); 3 is used"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "LevelNo " << (c.levelNo ? std::to_string(*c.levelNo) : "absent")
                                    << ", WeaponNo " << (c.weaponNo ? std::to_string(*c.weaponNo) : "absent"));
    Mission m({.levelNo = c.levelNo, .weaponNo = c.weaponNo});
    EXPECT_EQ(m.Created("Level "), std::vector<std::string>{"Level " + std::to_string(c.level)});
    EXPECT_EQ(m.Created("Vehicle "), std::vector<std::string>{"Vehicle " + std::to_string(c.vehicle)});
    EXPECT_EQ(test::Errors(m.engine.log()), c.errors);
    EXPECT_TRUE(m.vehicleSeenAtStart);
  }
}

TEST(LevelHandlerTest, TheVehicleStandsOnTheMarkerFoundAfterTheLevelIsCreated) {
  // The scene holds no marker: only a search made after the level template was created
  // finds the one it carries.
  Mission onLevel({.levelNo = 5, .weaponNo = 2});
  const SceneObject& level = onLevel.At("Level 5");
  ExpectSamePose(level.transform(), {500, 0, 0}, EulerToQuaternion({0, 5, 0}));  // the template's own pose
  const SceneObject& marker = level.GetChild(0);
  EXPECT_EQ(onLevel.handler->VehiclePosition.get(), &marker);
  ExpectSamePose(onLevel.At("Vehicle 2").transform(), marker.transform().position(), marker.transform().rotation());
  ExpectSamePose(onLevel.At("Vehicle 2").transform(), Vector3(500, 0, 0) + EulerToQuaternion({0, 5, 0}) * Vector3(0, 0, 3),
                 EulerToQuaternion({0, 95, 0}));

  // A marker of the scene serves as well when the level carries none.
  Mission inScene({.levelNo = 5, .weaponNo = 2, .levelsCarryMarker = false, .sceneMarkerAt = Vector3(-4, 0, 9)});
  EXPECT_EQ(inScene.handler->VehiclePosition.get(), &inScene.At("SceneStart"));
  ExpectSamePose(inScene.At("Vehicle 2").transform(), {-4, 0, 9}, Quaternion(1, 0, 0, 0));
  EXPECT_EQ(test::Errors(onLevel.engine.log()).size() + test::Errors(inScene.engine.log()).size(), 0u);
}

TEST(LevelHandlerTest, WithoutAStartMarkerTheVehicleStandsAtTheOrigin) {
  Mission m({.levelNo = 9, .weaponNo = 1, .levelsCarryMarker = false});
  EXPECT_FALSE(m.handler->VehiclePosition.IsSet());
  ExpectSamePose(m.At("Vehicle 1").transform(), {0, 0, 0}, Quaternion(1, 0, 0, 0));
  EXPECT_EQ(test::Errors(m.engine.log()),
            std::vector<std::string>{"LevelHandler: no object tagged \"PlayerPos\" in level 9; the vehicle stands at the origin"});
  EXPECT_EQ(m.Created("Level "), std::vector<std::string>{"Level 9"});
}

TEST(LevelHandlerTest, AMissingLevelTemplateIsReportedAndNothingIsReadPastTheList) {
  Mission m({.levelNo = INT_MIN, .weaponNo = 0, .levels = 0});
  EXPECT_EQ(test::Errors(m.engine.log()), std::vector<std::string>{"LevelHandler.OnCreate: Level[0] out of range (0 entries)"});
  EXPECT_TRUE(m.Created("Vehicle ").empty());
}

}  // namespace
}  // namespace gy
