// The model table: assets/models.json read once, its bad entries logged and left out, and a
// small scene's objects given their models when the scene is built.
#include "platform/render/model_table.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/render.h"
#include "platform/scratch_dir.h"

namespace gy::test {
namespace {

// Of the six Garage entries two are good and four are bad, and the scene Broken is a list instead
// of an object. That makes five reports, one for each bad item, and a bad neighbour does not cost
// the good entries their place.
TEST(ModelTable, BadEntriesAreReportedAndLeftOut) {
  std::vector<std::string> problems;
  const ModelTable table = ModelTable::Parse(R"({
    "Garage": {
      "Car/Body": {"file": "car.glb", "node": "Body"},
      "Car/Whole": {"file": "car.glb"},
      "Car/NoFile": {"node": "Body"},
      "Car/Escape": {"file": "../../etc/passwd.glb"},
      "Car/NodeNumber": {"file": "car.glb", "node": 3},
      "Car/NotAnEntry": "car.glb"
    },
    "Broken": []
  })",
                                             [&](const std::string& p) { problems.push_back(p); });
  ASSERT_EQ(table.entries().count("Garage"), 1u);
  const auto& garage = table.entries().at("Garage");
  EXPECT_EQ(garage.size(), 2u);
  EXPECT_EQ(garage.at("Car/Body").node, "Body");
  EXPECT_EQ(garage.at("Car/Whole").file, "car.glb");
  // A left-out node reads as the empty string and is no error, whereas a node of the wrong type
  // drops the entry.
  EXPECT_EQ(garage.at("Car/Whole").node, "");
  ASSERT_EQ(problems.size(), 5u);
  // Looks for each fragment anywhere in the reports, so the test does not depend on their order.
  for (const char* fragment : {"NoFile", "Escape", "NodeNumber", "NotAnEntry", "'Broken'"}) {
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [&](const std::string& p) { return p.find(fragment) != std::string::npos; }))
        << fragment;
  }
  // JSON that breaks off is reported once through the same callback and gives an empty table
  // instead of an exception.
  std::vector<std::string> none;
  EXPECT_TRUE(ModelTable::Parse("[1, 2", [&](const std::string& p) { none.push_back(p); }).entries().empty());
  EXPECT_EQ(none.size(), 1u);
}

TEST(ModelTable, AppliedToTheScenesItNamesAsTheyAreBuilt) {
  ScratchDir assets;
  // Two entries fit objects with a renderer. Ghost names an object the scene lacks, and Empty
  // names one without a MeshRenderer, so 2 of 4 are applied.
  assets.Write("models.json", R"({"Garage": {
    "Car/Body": {"file": "car.glb", "node": "Body"},
    "Car/Body/Wheel": {"file": "car.glb", "node": "Wheel"},
    "Car/Ghost": {"file": "car.glb", "node": "Body"},
    "Car/Empty": {"file": "car.glb"}
  }})");
  EngineConfig config;
  config.assetsDir = assets.path().string();
  Engine engine(config);
  // Starts at -1 so that a builder that never ran cannot be mistaken for one that applied nothing.
  int applied = -1;
  // Both scenes are built by this one function and have the same objects, so only the scene's name
  // can make their results differ.
  auto build = [&applied](Scene& s) {
    SceneObject& car = s.CreateObject("Car");
    SceneObject& body = s.CreateObject("Body", &car);
    body.AddComponent<MeshRenderer>();
    s.CreateObject("Wheel", &body).AddComponent<MeshRenderer>().primitive = PrimitiveType::Cylinder;
    s.CreateObject("Empty", &car);  // no renderer
    s.CreateObject("Plain", &car).AddComponent<MeshRenderer>();
    // Comes last because the entries are matched against objects by their path, and those must
    // exist by then.
    applied = ApplyModelTable(s.engine(), s);
  };
  engine.scenes().Register("Garage", build);
  engine.scenes().Register("Other", build);
  // Garage is registered first and is the one loaded here. Its builder has run when the call
  // returns, so applied can be read without a frame.
  engine.scenes().LoadFirstScene();
  EXPECT_EQ(applied, 2);
  Scene& scene = *engine.scenes().loadedScenes().front();
  const MeshRenderer* body = scene.Find("Car/Body")->GetComponent<MeshRenderer>();
  const MeshRenderer* wheel = scene.Find("Car/Body/Wheel")->GetComponent<MeshRenderer>();
  EXPECT_EQ(body->model, "car.glb");
  EXPECT_EQ(body->node, "Body");
  EXPECT_EQ(wheel->node, "Wheel");
  EXPECT_EQ(wheel->primitive, PrimitiveType::Cylinder);  // kept as the stand-in
  EXPECT_EQ(scene.Find("Car/Plain")->GetComponent<MeshRenderer>()->model, "");
  EXPECT_TRUE(engine.log().Contains("ModelTable: Garage has no object 'Car/Ghost'"));
  EXPECT_TRUE(engine.log().Contains("ModelTable: Garage has no MeshRenderer on 'Car/Empty'"));

  // A scene the table does not name is left alone; the same scene again logs nothing new.
  const std::size_t lines = engine.log().lines().size();
  // Unlike the first load, this one is given a frame before applied is read.
  engine.scenes().LoadScene("Other");
  engine.RunFrames(1);
  EXPECT_EQ(applied, 0);
  engine.scenes().LoadScene("Garage");
  engine.RunFrames(1);
  EXPECT_EQ(applied, 2);
  // Starts at the line count taken before the two loads. The complaints about Ghost and Empty from
  // the first build lie below it and are not counted as new.
  for (std::size_t i = lines; i < engine.log().lines().size(); ++i) {
    EXPECT_EQ(engine.log().lines()[i].text.find("ModelTable"), std::string::npos) << engine.log().lines()[i].text;
  }
}

}  // namespace
}  // namespace gy::test
