// The driver's `models` command: what each object with a model shows, read from the files'
// JSON alone — a hand-made file's nodes and triangles, the stand-in with its reason, the car
// job a part belongs to — and the game's own scenes taking the entries of assets/models.json.
#include "app/driver/model_commands.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/driver/automation_driver.h"
#include "core/scene_names.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/hand_made_glb.h"
#include "platform/render/model_table.h"
#include "platform/render/render.h"
#include "platform/scratch_dir.h"
#include "scenes/mission_scene.h"

namespace gy::test {
namespace {

// Each call builds a new driver on the same engine, so whatever two calls have in common, such as
// the log, is held by the engine and not by the driver. A reply that is not JSON makes the parse
// throw, which fails the test.
nlohmann::json Models(Engine& engine) {
  AutomationDriver driver(engine);
  AddModelCommands(driver, engine);
  const nlohmann::json reply = nlohmann::json::parse(driver.Execute("models"));
  EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
  return reply["models"];
}

TEST(ModelsCommand, SaysWhatEachObjectDraws) {
  ScratchDir assets;
  std::filesystem::create_directories(assets.path() / "models");
  std::ofstream(assets.path() / "models" / "car.glb", std::ios::binary) << HandMadeGlb();
  // Only the first 40 bytes are written, so the file exists but its content breaks off early: a
  // different failure from a node name the file lacks.
  std::ofstream(assets.path() / "models" / "broken.glb", std::ios::binary) << HandMadeGlb().substr(0, 40);
  // The outer key is the scene's name, the inner ones are object paths from the scene's root. An
  // entry without "node" takes the whole file.
  assets.Write("models.json", R"({"Yard": {
    "Car/Body": {"file": "car.glb", "node": "Body"},
    "Car/CarPart7/After": {"file": "car.glb", "node": "Wheel"},
    "Car/Bonnet": {"file": "car.glb", "node": "Bonnet"},
    "Car/Whole": {"file": "car.glb"},
    "Shed": {"file": "broken.glb"}
  }})");
  EngineConfig config;
  config.assetsDir = assets.path().string();
  Engine engine(config);
  engine.scenes().Register("Yard", [](Scene& s) {
    SceneObject& car = s.CreateObject("Car");
    s.CreateObject("Body", &car).AddComponent<MeshRenderer>();
    SceneObject& part = s.CreateObject("CarPart7", &car);
    s.CreateObject("After", &part).AddComponent<MeshRenderer>();
    part.SetActive(false);  // not fitted yet
    s.CreateObject("Bonnet", &car).AddComponent<MeshRenderer>();
    s.CreateObject("Whole", &car).AddComponent<MeshRenderer>();
    s.CreateObject("Shed").AddComponent<MeshRenderer>();
    s.CreateObject("Plain").AddComponent<MeshRenderer>();  // no model: not listed
    // Comes after the objects are made, because the table finds them by path.
    ApplyModelTable(s.engine(), s);
  });
  engine.scenes().LoadFirstScene();

  const nlohmann::json models = Models(engine);
  // Six renderers are made and five have an entry. The loop below indexes `models` by case, so a
  // wrong size has to end the test here.
  ASSERT_EQ(models.size(), 5u) << models.dump();
  // Rows follow the reply's order. Counts include a node's children: Body's 3 triangles already
  // contain Wheel's 1, as the whole file has 3 too. After is itself active but not shown, since
  // its parent CarPart7 is off; that parent's name also gives job 7.
  const struct {
    const char* object;
    const char* drawn;
    int nodes, triangles;
    bool shown;
    int job;  // -1: none
  } cases[] = {
      {"Car/Body", "model", 2, 3, true, -1},
      {"Car/CarPart7/After", "model", 1, 1, false, 7},
      {"Car/Bonnet", "stand-in", 0, 0, true, -1},
      {"Car/Whole", "model", 3, 3, true, -1},
      {"Shed", "stand-in", 0, 0, true, -1},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const nlohmann::json& m = models[i];
    EXPECT_EQ(m["object"], c.object);
    EXPECT_EQ(m["scene"], "Yard");
    EXPECT_EQ(m["drawn"], c.drawn) << c.object;
    EXPECT_EQ(m["nodes"], c.nodes) << c.object;
    EXPECT_EQ(m["triangles"], c.triangles) << c.object;
    EXPECT_EQ(m["shown"], c.shown) << c.object;
    EXPECT_EQ(m.contains("problem"), std::string(c.drawn) == "stand-in") << c.object;
    // An object outside any car part has no "job" key, which the default turns into -1.
    EXPECT_EQ(m.value("job", -1), c.job) << c.object;
  }
  EXPECT_NE(models[2]["problem"].get<std::string>().find("no node 'Bonnet'"), std::string::npos);
  EXPECT_NE(models[4]["problem"].get<std::string>().find("broken.glb"), std::string::npos);

  // Asked again: the same answer, and no second log line for either bad one.
  EXPECT_EQ(Models(engine), models);
  int lines = 0;
  // `rfind` with position 0 matches only at the start of the line. The two lines expected are
  // Bonnet's and Shed's.
  for (const LogLine& line : engine.log().lines()) lines += line.text.rfind("ModelCatalog:", 0) == 0 ? 1 : 0;
  EXPECT_EQ(lines, 2);
}

struct GarageModels : MissionScene {
  GarageModels() { Open(kGarageScene); }
};

TEST(ModelsCommand, TheGaragesCarTakesTheEntriesOfTheShippedTable) {
  GarageModels garage;
  const nlohmann::json models = Models(garage.engine);
  const auto& entries = ModelTable::Of(garage.engine).entries().at(std::string(kGarageScene));
  const auto& showroom = ModelTable::Of(garage.engine).entries().at("MainMenu");
  std::size_t parked = 0;
  for (const nlohmann::json& m : models) {
    const std::string object = m["object"];
    // The parked vehicle, made as the level starts, shows what the showroom's vehicle does.
    if (const auto at = object.find("/Parked/"); at != std::string::npos) {
      // For "Vehicle2/Parked/Body", `at` is 8, the vehicle "Vehicle2" and the index "2"; skipping
      // the 8 characters of "/Parked/" leaves "Body", so the showroom path is
      // "Showroom/Stand2/Vehicle2/Body".
      const std::string vehicle = object.substr(0, at), index = vehicle.substr(std::string("Vehicle").size());
      const std::string shown = "Showroom/Stand" + index + "/" + vehicle + "/" + object.substr(at + 8);
      ASSERT_EQ(showroom.count(shown), 1u) << object;
      EXPECT_EQ(m["node"], showroom.at(shown).node) << object;
      ++parked;
      continue;
    }
    // Stops the test with the object's path before `at` could throw on a missing key.
    ASSERT_EQ(entries.count(object), 1u) << object;
    EXPECT_EQ(m["file"], entries.at(object).file);
    EXPECT_EQ(m["node"], entries.at(object).node);
    // Whether the generated files are there or not, the object draws one or the other.
    EXPECT_TRUE(m["drawn"] == "model" || m["drawn"] == "stand-in") << m.dump();
    // The slashes on both sides keep "CarPart10" from matching. Job 0 is a real job, not a sign of
    // none.
    if (object.find("/CarPart0/") != std::string::npos) {
      EXPECT_EQ(m["job"], 0);
    }
  }
  // Without this, a garage with no parked vehicle would pass, as the branch above would never run.
  EXPECT_GT(parked, 0u);
  // The loop checks that listed objects have entries; the sum checks the other way, as an entry
  // that found no object leaves the list too short.
  EXPECT_EQ(models.size(), entries.size() + parked) << models.dump();
  for (const LogLine& line : garage.engine.log().lines()) EXPECT_EQ(line.text.find("ModelTable:"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace gy::test
