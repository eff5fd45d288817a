// The 3D view below the window's resolution: the scale chosen for the renderer, the target's
// size, the picture kept while the view is unchanged and drawn again when anything in it
// changes, and the full-resolution window picture around it.
#include <functional>
#include <string>
#include <vector>

#include "desktop_fixture.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/view_target.h"

namespace gy::test {
namespace {

using desktop::ChooseRenderScale;
using desktop::FramePixels;
using desktop::PixelSize;
using desktop::ScaledViewSize;

TEST(RenderScaleTest, ChosenByTheRendererUnlessAsked) {
  struct Case {
    const char* renderer;
    float asked;
    float scale;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 0, desktop::kSoftwareRenderScale},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", 0,
       desktop::kSwiftShaderRenderScale},
      {"softpipe", 0, desktop::kSoftwareRenderScale},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 0, 1},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 0, 1},
      {"", 0, 1},  // a driver that does not say is taken for a GPU
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 0.5f, 0.5f},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 1, 1},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 0.8f, 0.8f},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 3, 1},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 0.01f, desktop::kMinRenderScale},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ChooseRenderScale(c.renderer, c.asked), c.scale) << c.renderer << " asked " << c.asked;
  }
  EXPECT_LT(desktop::kSoftwareRenderScale, 1);
  EXPECT_LE(desktop::kSwiftShaderRenderScale, desktop::kSoftwareRenderScale);
}

TEST(RenderScaleTest, TheTargetsSizeOfOddViews) {
  struct Case {
    int width, height;
    float scale;
    PixelSize size;
  };
  const Case cases[] = {
      {1280, 720, 0.6f, {768, 432}},
      {1281, 721, 0.5f, {641, 361}},  // halves round up, nothing of the view is lost
      {101, 57, 0.6f, {61, 34}},
      {3, 1, 0.5f, {2, 1}},
      {1, 1, 0.25f, {1, 1}},          // never none while the view has a pixel
      {640, 480, 1, {640, 480}},
      {0, 720, 0.5f, {0, 0}},
      {1280, -4, 0.5f, {0, 0}},
  };
  for (const Case& c : cases) {
    const PixelSize got = ScaledViewSize(c.width, c.height, c.scale);
    EXPECT_EQ(got.width, c.size.width) << c.width << "x" << c.height << " at " << c.scale;
    EXPECT_EQ(got.height, c.size.height) << c.width << "x" << c.height << " at " << c.scale;
  }
}

class ViewTargetTest : public DesktopTest {
 protected:
  void OpenBoxOnFloor(float scale) {
    DesktopOptions options;
    options.renderScale = scale;
    Open(
        [&](Scene& s) {
          SceneObject& cam = s.CreateObject("Camera");
          camera = &cam.AddComponent<Camera>();
          camera->backgroundColor = Color::Hex(0x204080);
          cam.transform().SetPosition({0, 3, -8});
          cam.transform().SetEulerAngles({15, 0, 0});
          SceneObject& floor = s.CreateObject("Floor");
          floor.AddComponent<MeshRenderer>().primitive = PrimitiveType::Plane;
          floor.transform().SetLocalScale({2, 1, 2});
          box = &s.CreateObject("Box");
          boxLook = &box->AddComponent<MeshRenderer>();
          boxLook->primitive = PrimitiveType::Box;
          boxLook->sharedMaterial->color = Color::Hex(0xC03020);
          box->transform().SetPosition({0, 1, 0});
        },
        options);
  }
  Camera* camera = nullptr;
  SceneObject* box = nullptr;
  MeshRenderer* boxLook = nullptr;
};

// While nothing in the view changes the picture kept is shown again; a change of the
// camera or of anything drawn redraws it at once (and the picture shows the change).
TEST_F(ViewTargetTest, AnUnchangedViewIsShownAgainAndAnyChangeRedrawsIt) {
  OpenBoxOnFloor(0.5f);
  ASSERT_FLOAT_EQ(client->renderScale(), 0.5f);
  Step();
  EXPECT_FALSE(client->lastViewReused());  // the first picture is drawn
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Change> changes = {
      {"camera moved", [&] { camera->transform().SetPosition({0.5f, 3, -8}); }},
      {"camera turned", [&] { camera->transform().SetEulerAngles({15, 4, 0}); }},
      {"field of view", [&] { camera->fieldOfView = 50; }},
      {"background", [&] { camera->backgroundColor = Color::Hex(0x806020); }},
      {"sky opened", [&] { camera->sky = true; }},
      {"box moved", [&] { box->transform().SetPosition({0.6f, 1, 0}); }},
      {"box turned", [&] { box->transform().SetEulerAngles({0, 30, 0}); }},
      {"box recoloured", [&] { boxLook->sharedMaterial->color = Color::Hex(0x20C030); }},
      {"box glowing", [&] { boxLook->sharedMaterial->emission = Color::Hex(0x404040); }},
      {"box textured", [&] { boxLook->sharedMaterial->texture = "checker"; }},
      {"texture scrolled", [&] { boxLook->sharedMaterial->SetTextureOffset("_MainTex", {0.3f, 0}); }},
      {"box a sphere", [&] { boxLook->primitive = PrimitiveType::Sphere; }},
      {"box hidden", [&] { box->SetActive(false); }},
  };
  for (const Change& c : changes) {
    // A change that moved a shadow is drawn once more the frame after it, when the sun's map
    // drawn behind the changed view lights it.
    Step();
    Step();
    ASSERT_TRUE(client->lastViewReused()) << "before " << c.what;
    const FramePixels before = client->Capture();
    ASSERT_TRUE(client->lastViewReused()) << "capture before " << c.what;
    c.make();
    Step();
    EXPECT_FALSE(client->lastViewReused()) << c.what;
    EXPECT_NE(client->Capture().rgba, before.rgba) << c.what;
  }
}

// While the view keeps changing it is lit by the sun's map of the frame before: a caster that
// moved throws its new shadow a frame later, and that frame is drawn again though nothing else
// changed. A change after a still frame, a first frame and a view that jumps out of the old
// map's box are lit by their own frame's map at once, with nothing left to catch up.
TEST_F(ViewTargetTest, AMovedCastersShadowFollowsAFrameLaterWhileTheViewKeepsChanging) {
  OpenBoxOnFloor(0.5f);
  Step();
  Step();
  ASSERT_TRUE(client->lastViewReused());
  box->transform().SetPosition({1.0f, 1, 0});
  Step();
  EXPECT_FALSE(client->lastViewReused());
  Step();
  EXPECT_TRUE(client->lastViewReused()) << "a change after a still frame is lit by its own map";

  box->transform().SetPosition({1.2f, 1, 0});
  Step();
  box->transform().SetPosition({1.4f, 1, 0});  // moving on: this frame is lit by the last one's map
  Step();
  EXPECT_FALSE(client->lastViewReused());
  Step();
  EXPECT_FALSE(client->lastViewReused()) << "the frame after the motion stopped is lit by its new map";
  Step();
  EXPECT_TRUE(client->lastViewReused());
  const FramePixels caughtUp = client->Capture();  // a capture draws a frame of its own

  // A new window on the same scene draws its first frame with its own map: the picture the
  // lagged one caught up with.
  DesktopOptions options;
  options.renderScale = 0.5f;
  options.vsync = false;
  client.reset();
  client = std::make_unique<DesktopClient>(engine, options);
  std::string error;
  ASSERT_TRUE(client->Open(&error)) << error;
  Step();
  EXPECT_EQ(client->Capture().rgba, caughtUp.rgba);

  // A camera that jumps out of the old map's box in the middle of a motion is lit by its own
  // frame's map at once.
  box->transform().SetPosition({1.6f, 1, 0});
  Step();
  camera->transform().SetPosition({30, 3, -8});
  box->transform().SetPosition({30, 1, 0});
  Step();
  EXPECT_FALSE(client->lastViewReused());
  Step();
  EXPECT_TRUE(client->lastViewReused());
}

// A target of another size holds no picture; a view of another size has another key.
TEST_F(ViewTargetTest, AnotherSizeIsDrawnAgain) {
  OpenBoxOnFloor(0.5f);
  desktop::ViewTarget target;
  std::string error;
  ASSERT_TRUE(target.Init(&error)) << error;
  target.Begin({64, 36});
  EXPECT_FALSE(target.picture().has_value());
  target.Keep(7);
  target.End();
  target.Begin({64, 36});
  EXPECT_EQ(target.picture(), std::optional<std::uint64_t>(7));
  target.End();
  target.Begin({65, 36});
  EXPECT_FALSE(target.picture().has_value());
  target.End();

  desktop::SceneRenderer scene;
  ASSERT_TRUE(scene.Init(&error)) << error;
  ASSERT_TRUE(scene.Draw(engine, {0, 0, 64, 36}, 36));
  const std::uint64_t key = scene.lastViewKey();
  EXPECT_FALSE(scene.Draw(engine, {0, 0, 64, 36}, 36, key));
  EXPECT_TRUE(scene.Draw(engine, {0, 0, 65, 36}, 36, key));
  EXPECT_TRUE(scene.Draw(engine, {0, 0, 64, 37}, 37, key));
}

// Drawn at a third of the resolution, the 3D view still fills the whole window picture the
// screenshot writes, with everything where a full-resolution view puts it.
TEST_F(ViewTargetTest, TheWindowPictureStaysFullSize) {
  OpenBoxOnFloor(1.0f / 3);
  Step();
  const FramePixels low = client->Capture();
  ASSERT_EQ(low.width, 1280);
  ASSERT_EQ(low.height, 720);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1279, 0}, std::pair{0, 160}, std::pair{1279, 160}}) {
    const Rgb p = At(low, x, y);
    EXPECT_EQ(p.r, 0x20) << x << "," << y;
    EXPECT_EQ(p.g, 0x40) << x << "," << y;
    EXPECT_EQ(p.b, 0x80) << x << "," << y;
  }
  const ViewPoint centre = ProjectToView(*camera, {1280, 720}, {0, 1, -0.5f});
  const Rgb boxAt = At(low, static_cast<int>(centre.pixel.x), static_cast<int>(centre.pixel.y));
  EXPECT_GT(boxAt.r, boxAt.g + 40);  // the red box, where a full-size view puts it
  EXPECT_GT(boxAt.r, boxAt.b + 40);
}

}  // namespace
}  // namespace gy::test
