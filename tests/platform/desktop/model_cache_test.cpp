// The window draws an object's model in place of its primitive: the hand-made file's red quad
// at the object's place, unscaled by the object's own scale; a broken file or a missing node
// leaves the primitive standing in, with one log line, and the frames go on.
#include "platform/desktop/model_cache.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/desktop/desktop_client.h"
#include "platform/desktop/screenshot.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/hand_made_glb.h"
#include "platform/render/render.h"
#include "platform/scratch_dir.h"

namespace gy::test {
namespace {

class ModelDrawTest : public ::testing::Test {
 protected:
  ModelDrawTest() {
    std::ofstream(models.path() / "car.glb", std::ios::binary) << HandMadeGlb();
    std::ofstream(models.path() / "broken.glb", std::ios::binary) << "glTF but no more";
    std::ofstream(models.path() / "sign.glb", std::ios::binary) << LowDetailGlb();
    config.modelsDir = models.path().string();
  }
  // A camera `distance` metres in front of one object, facing it, which shows `file`'s `node`.
  void Open(const std::string& file, const std::string& node, float distance = 3) {
    engine = std::make_unique<Engine>(config);
    engine->scenes().Register("Test", [this, file, node, distance](Scene& s) {
      SceneObject& cam = s.CreateObject("Camera");
      cam.AddComponent<Camera>().backgroundColor = Color::Black();
      cam.transform().SetPosition({0, 0, -distance});
      SceneObject& sign = s.CreateObject("Sign");
      renderer = &sign.AddComponent<MeshRenderer>();
      renderer->primitive = PrimitiveType::Box;
      renderer->model = file;
      renderer->node = node;
      sign.transform().SetEulerAngles({-90, 0, 0});  // the quad stands up, facing the camera
      sign.transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    });
    engine->scenes().LoadFirstScene();
    DesktopOptions options;
    options.vsync = false;
    client = std::make_unique<DesktopClient>(*engine, options);
    std::string error;
    ASSERT_TRUE(client->Open(&error)) << error;
    client->Step(1.0f / 60);
  }
  // Whether the pixel `dx` to the right of the middle is the quad's red.
  bool RedAt(int dx) {
    const desktop::FramePixels f = client->Capture();
    const std::uint32_t p = f.At(f.width / 2 + dx, f.height / 2);
    const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xff);
    return r > 60 && g < 30;
  }
  // The first red pixel's distance right of the middle on the middle row, or -1.
  int RedFromMiddle() {
    const desktop::FramePixels f = client->Capture();
    for (int dx = 0; f.width / 2 + dx < f.width; ++dx) {
      const std::uint32_t p = f.At(f.width / 2 + dx, f.height / 2);
      if (static_cast<int>(p >> 24) > 60 && static_cast<int>((p >> 16) & 0xff) < 30) return dx;
    }
    return -1;
  }
  int Lines(std::string_view fragment) {
    int n = 0;
    for (const LogLine& l : engine->log().lines()) n += l.text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
  }

  ScratchDir models;
  EngineConfig config;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<DesktopClient> client;
  MeshRenderer* renderer = nullptr;
};

TEST_F(ModelDrawTest, DrawsTheNodeAtTheObjectLeavingOutItsOwnScale) {
  Open("car.glb", "Body");
  EXPECT_TRUE(RedAt(0));
  // 0.35 m off the middle, 3 m away: inside the 1 m quad, outside a 0.3 m one.
  EXPECT_TRUE(RedAt(70));
  renderer->model.clear();  // no model: the white box again
  EXPECT_FALSE(RedAt(0));
}

// A piece small on screen is drawn from its low-detail twin (here the same quad 2 m to the
// right, so the picture tells them apart); near, its own mesh.
TEST_F(ModelDrawTest, ASmallPieceOnScreenIsDrawnFromItsLowDetailTwin) {
  Open("sign.glb", "Sign", 3);
  EXPECT_EQ(RedFromMiddle(), 0) << "near: the quad itself";
  client.reset();
  Open("sign.glb", "Sign", 40);
  EXPECT_GT(RedFromMiddle(), 0) << "far: the twin, to the right";
  client.reset();
  Open("sign.glb", "Odd", 40);
  EXPECT_EQ(RedFromMiddle(), 0) << "a twin that does not pair is never drawn";
}

TEST_F(ModelDrawTest, ABrokenFileOrAMissingNodeLeavesTheStandIn) {
  const struct {
    const char* file;
    const char* node;
    const char* logged;
  } cases[] = {
      {"broken.glb", "", "broken.glb"},
      {"gone.glb", "Body", "gone.glb is in no models folder"},
      {"car.glb", "Bonnet", "no node 'Bonnet'"},
  };
  for (const auto& c : cases) {
    Open(c.file, c.node);
    client->Step(1.0f / 60);
    EXPECT_FALSE(RedAt(0)) << c.file;
    const desktop::FramePixels f = client->Capture();
    const std::uint32_t p = f.At(f.width / 2, f.height / 2);
    EXPECT_GT(static_cast<int>(p >> 24), 60) << c.file << ": the lit white box stands in";
    EXPECT_EQ(Lines(c.logged), 1) << c.file;
    client.reset();
  }
}

}  // namespace
}  // namespace gy::test
