// The model catalog on a hand-made .glb and on files that are not one: names and counts from
// the JSON chunk alone, one log line per bad file, the stand-in, and the folders' order.
#include "platform/render/model_catalog.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/hand_made_glb.h"
#include "platform/scratch_dir.h"

namespace gy::test {
namespace {

// Counts the error lines logged so far whose text contains the fragment. The count covers the
// engine's whole log, so a test that asks several times sees repeats add up. The cast only reaches
// log() through the const reference, and nothing is changed.
int ErrorLines(const Engine& engine, std::string_view fragment) {
  int n = 0;
  for (const LogLine& line : const_cast<Engine&>(engine).log().lines()) {
    if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

class ModelCatalogTest : public ::testing::Test {
 protected:
  // The models subfolder has to exist before Drop writes into it, since an ofstream creates files
  // but not folders. The generated folder is flat and needs no such step. Both paths go into the
  // config before the engine is built from it.
  ModelCatalogTest() {
    std::filesystem::create_directories(assets.path() / "models");
    EngineConfig config;
    config.assetsDir = assets.path().string();
    config.modelsDir = generated.path().string();
    engine = std::make_unique<Engine>(config);
  }
  // Picks the folder by the address of the argument: the fixture's own assets directory gets the
  // file under models, while another directory gets it at its top. The stream is a temporary, so
  // the file is closed and complete when the statement ends.
  void Drop(const ScratchDir& dir, const std::string& name, const std::string& bytes) const {
    const auto folder = &dir == &assets ? dir.path() / "models" : dir.path();
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  ScratchDir assets, generated;
  // Declared after the directories, so it is destroyed before they are removed.
  std::unique_ptr<Engine> engine;
};

TEST_F(ModelCatalogTest, ReadsNamesAndCountsOfAHandMadeFile) {
  Drop(assets, "car.glb", HandMadeGlb());
  const ModelInfo& info = ModelCatalog::Of(*engine).Info("car.glb");
  ASSERT_TRUE(info.ok()) << info.problem;
  ASSERT_EQ(info.nodes.size(), 3u);
  EXPECT_EQ(info.nodes[0].name, "Body");
  EXPECT_EQ(info.nodes[1].name, "Wheel");
  // NodeIndex gives the position in nodes, and -1 for a name the file does not have.
  EXPECT_EQ(info.NodeIndex("Lamp"), 2);
  EXPECT_EQ(info.NodeIndex("Bonnet"), -1);
  const struct {
    const char* node;
    int nodes, triangles;
  } cases[] = {
      {"", 3, 3},        // the default scene: body, its wheel, the lamp
      {"Body", 2, 3},    // its child is drawn with it: 2 indexed + 1 plain triangle
      {"Wheel", 1, 1},
      {"Lamp", 1, 0},
  };
  for (const auto& c : cases) {
    const ModelLook look = ModelCatalog::Of(*engine).Look("car.glb", c.node);
    EXPECT_FALSE(look.standIn()) << c.node << ": " << look.problem;
    EXPECT_EQ(look.drawn.nodes, c.nodes) << c.node;
    EXPECT_EQ(look.drawn.triangles, c.triangles) << c.node;
  }
  EXPECT_EQ(ErrorLines(*engine, "ModelCatalog"), 0);
}

TEST_F(ModelCatalogTest, ABadFileIsOneLogLineAndAStandIn) {
  const std::string good = HandMadeGlb();
  std::string otherVersion = good;
  // Byte 4 is the lowest byte of the little-endian version that follows the four-byte magic of a
  // GLB header, so the file now claims version 1.
  otherVersion[4] = 1;
  std::string hugeJson = good;
  // Bytes 12 to 14 are the low bytes of the first chunk's length. Three times 0x7f claims at least
  // 8,355,711 bytes, while the file itself stays small.
  hugeJson[12] = hugeJson[13] = hugeJson[14] = '\x7f';  // a JSON chunk claimed far past the limit
  // A and B are each other's child, so a walk over the children that kept no watch would never
  // end.
  std::string cyclic = GlbBytes(R"({"asset": {"version": "2.0"}, "nodes": [{"name": "A", "children": [1]}, {"name": "B", "children": [0]}]})", "");
  const struct {
    const char* name;
    std::string bytes;  // none: the file is not there
    const char* problem;
  } cases[] = {
      {"missing.glb", "", "is in no models folder"},
      {"empty.glb", "\x01", "too short"},
      {"cut.glb", good.substr(0, 60), "cut short"},
      {"garbage.glb", std::string(200, 'x'), "no glTF header"},
      {"old.glb", otherVersion, "version 1"},
      {"huge.glb", hugeJson, "over"},
      {"json.glb", GlbBytes("{\"asset\": [", ""), "does not read"},
      {"gltf1.glb", GlbBytes(R"({"asset": {"version": "1.0"}})", ""), "not glTF 2"},
      {"dangling.glb", GlbBytes(R"({"asset": {"version": "2.0"}, "nodes": [{"mesh": 4}]})", ""), "names meshes 4 of 0"},
      {"cyclic.glb", cyclic, "node"},
  };
  for (const auto& c : cases) {
    // Empty bytes mean that no file is written, which is why the empty.glb case carries one byte.
    if (!c.bytes.empty()) Drop(generated, c.name, c.bytes);
    // The second ask must give the same problem as the first, yet add no second line to the log.
    for (int ask = 0; ask < 2; ++ask) {
      const ModelLook look = ModelCatalog::Of(*engine).Look(c.name, "Body");
      EXPECT_TRUE(look.standIn()) << c.name;
      EXPECT_NE(look.problem.find(c.problem), std::string::npos) << c.name << ": " << look.problem;
      EXPECT_EQ(look.drawn.nodes, 0) << c.name;
    }
    // All cases share one engine and one log. This works because no file name in the table is
    // contained in another.
    EXPECT_EQ(ErrorLines(*engine, c.name), 1) << c.name;
  }
}

TEST_F(ModelCatalogTest, AMissingNodeIsLoggedOnceAndTheFileStillServes) {
  Drop(assets, "car.glb", HandMadeGlb());
  for (int ask = 0; ask < 3; ++ask) EXPECT_TRUE(ModelCatalog::Of(*engine).Look("car.glb", "Bonnet").standIn());
  EXPECT_EQ(ErrorLines(*engine, "no node 'Bonnet'"), 1);
  EXPECT_FALSE(ModelCatalog::Of(*engine).Look("car.glb", "Wheel").standIn());
}

TEST_F(ModelCatalogTest, AnArtistsFileWinsOverTheGeneratedOne) {
  // The generated car has a single node named Generated. Finding Body at index 0 below therefore
  // shows that the contents came from the assets folder, not just the path. The truck exists only
  // as a generated file and shows the fallback.
  Drop(generated, "car.glb", GlbBytes(R"({"asset": {"version": "2.0"}, "nodes": [{"name": "Generated"}]})", ""));
  Drop(generated, "truck.glb", HandMadeGlb());
  Drop(assets, "car.glb", HandMadeGlb());
  EXPECT_EQ(ModelPath(*engine, "car.glb"), (assets.path() / "models" / "car.glb").string());
  EXPECT_EQ(ModelPath(*engine, "truck.glb"), (generated.path() / "truck.glb").string());
  EXPECT_EQ(ModelCatalog::Of(*engine).Info("car.glb").NodeIndex("Body"), 0);
}

// A model name is a bare file name with a non-empty stem and the .glb ending. Separators of both
// kinds, parent steps, absolute paths and leading dots are refused.
TEST(ModelFileName, OnlyAPlainGlbNameNamesAModel) {
  const struct {
    const char* name;
    bool ok;
  } cases[] = {
      {"car.glb", true},          {"car_2.glb", true},  {"", false},         {".glb", false},
      {"car.gltf", false},        {"../car.glb", false}, {"/tmp/car.glb", false}, {"sub/car.glb", false},
      {"..\\car.glb", false},     {".hidden.glb", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsModelFileName(c.name), c.ok) << c.name;
}

}  // namespace
}  // namespace gy::test
