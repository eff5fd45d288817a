// The 3D pass drawn offscreen and read back: the sun's shadow, the open sky and its haze,
// the materials' highlight and glow, culling and instanced groups.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "desktop_fixture.h"
#include "platform/desktop/gl_api.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/window.h"
#include "platform/desktop/screenshot.h"

namespace gy::test {
namespace {

using desktop::FramePixels;

class SceneRendererTest : public DesktopTest {
 protected:
  static int Brightness(const Rgb& p) { return p.r + p.g + p.b; }
  Camera* camera = nullptr;
  Rgb PixelOf(const FramePixels& f, Vector3 world) {
    const ViewPoint v = ProjectToView(*camera, {static_cast<float>(f.width), static_cast<float>(f.height)}, world);
    EXPECT_TRUE(v.Within({static_cast<float>(f.width), static_cast<float>(f.height)}));
    return At(f, static_cast<int>(v.pixel.x), static_cast<int>(v.pixel.y));
  }
  static MeshRenderer& Thing(Scene& s, const char* name, PrimitiveType type, Color color, Vector3 at, Vector3 scale) {
    SceneObject& o = s.CreateObject(name);
    auto& r = o.AddComponent<MeshRenderer>();
    r.primitive = type;
    r.sharedMaterial->color = color;
    o.transform().SetPosition(at);
    o.transform().SetLocalScale(scale);
    return r;
  }
};

// A pillar on a floor: the floor lies darker where the pillar stands between it and the sun
// than at the same distance across the light.
TEST_F(SceneRendererTest, PillarShadowsTheFloorAwayFromTheSun) {
  Open([&](Scene& s) {
    SceneObject& cam = s.CreateObject("Camera");
    camera = &cam.AddComponent<Camera>();
    cam.transform().SetPosition({0, 14, -14});
    cam.transform().SetEulerAngles({45, 0, 0});
    Thing(s, "Floor", PrimitiveType::Plane, Color::Hex(0xB0B0B0), {0, 0, 0}, {4, 1, 4});
    Thing(s, "Pillar", PrimitiveType::Box, Color::Hex(0x808080), {0, 2, 0}, {1, 4, 1});
  });
  Step();
  const FramePixels f = client->Capture();
  // Where the sun's light goes, flat on the floor.
  Vector3 travel = EulerToQuaternion({50, -30, 0}) * kForward;
  travel.y = 0;
  travel = glm::normalize(travel);
  const Vector3 across(travel.z, 0, -travel.x);
  const int shaded = Brightness(PixelOf(f, travel * 2.0f));
  const int lit = Brightness(PixelOf(f, across * 2.0f));
  EXPECT_LT(shaded * 10, lit * 7) << shaded << " against " << lit;
  EXPECT_GT(client->sceneRenderer().lastShadowCasterCount(), 0);

  // The same at each quality of shadow, drawn straight into the window by a renderer of its own.
  for (const desktop::SceneQuality q : {desktop::SceneQuality{1024, 2}, desktop::SceneQuality{2048, 4}}) {
    SCOPED_TRACE(q.shadowMapSize);
    desktop::SceneRenderer own;
    std::string error;
    ASSERT_TRUE(own.Init(&error, q)) << error;
    ASSERT_TRUE(own.Draw(engine, {0, 0, static_cast<float>(f.width), static_cast<float>(f.height)}, f.height));
    glFinish();
    const FramePixels g = desktop::ReadFrame(f.width, f.height);
    const int inShade = Brightness(PixelOf(g, travel * 2.0f)), inLight = Brightness(PixelOf(g, across * 2.0f));
    EXPECT_LT(inShade * 10, inLight * 7) << inShade << " against " << inLight;
  }
}

// The shadows' quality follows the rasteriser; a quality that cannot draw is refused.
TEST(SceneQualityTest, FinerShadowsOnAGpu) {
  const struct {
    const char* renderer;
    int size, taps;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 1024, 2},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", 1024, 2},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 2048, 4},
  };
  for (const auto& c : cases) {
    const desktop::SceneQuality q = desktop::SceneRenderer::QualityFor(c.renderer);
    EXPECT_EQ(q.shadowMapSize, c.size) << c.renderer;
    EXPECT_EQ(q.shadowTaps, c.taps) << c.renderer;
  }
  desktop::SceneRenderer renderer;
  std::string error;
  EXPECT_FALSE(renderer.Init(&error, {1024, 3}));
  EXPECT_FALSE(error.empty());
}

// Under an open sky the background pales towards the horizon and a far box fades into its
// haze; under a plain background neither happens.
TEST_F(SceneRendererTest, OpenSkyPalesToTheHorizonAndHazesFarThings) {
  Open([&](Scene& s) {
    SceneObject& cam = s.CreateObject("Camera");
    camera = &cam.AddComponent<Camera>();
    camera->backgroundColor = Color::Hex(0x3060C0);
    cam.transform().SetPosition({0, 1, 0});
    Thing(s, "Far", PrimitiveType::Box, Color::Hex(0x202020), {0, 1, 400}, {20, 20, 20});
    Thing(s, "Near", PrimitiveType::Box, Color::Hex(0x202020), {-3, 1, 12}, {1, 1, 1});
  });
  Step();
  const FramePixels plain = client->Capture();
  camera->sky = true;
  const FramePixels open = client->Capture();
  const Rgb top = At(open, 1100, 5), horizon = At(open, 1100, 355);
  EXPECT_GT(Brightness(horizon), Brightness(top) + 60);
  EXPECT_GT(top.b, top.r + 60);  // still the camera's blue overhead
  const Rgb plainTop = At(plain, 1100, 5), plainHorizon = At(plain, 1100, 355);
  EXPECT_EQ(Brightness(plainTop), Brightness(plainHorizon));
  EXPECT_GT(Brightness(PixelOf(open, {0, 1, 390})), Brightness(PixelOf(plain, {0, 1, 390})) + 90);
  // The near box is not hazed.
  EXPECT_NEAR(Brightness(PixelOf(open, {-3, 1, 11.5f})), Brightness(PixelOf(plain, {-3, 1, 11.5f})), 6);
}

// A smooth ball shows a brighter highlight than a dull one; a glowing box stays bright in
// its own shade.
TEST_F(SceneRendererTest, RoughnessAndGlowShapeTheLight) {
  MeshRenderer *smooth = nullptr, *dull = nullptr, *lamp = nullptr, *plain = nullptr;
  Open([&](Scene& s) {
    SceneObject& cam = s.CreateObject("Camera");
    camera = &cam.AddComponent<Camera>();
    cam.transform().SetPosition({0, 0, -6});
    smooth = &Thing(s, "Smooth", PrimitiveType::Sphere, Color::Hex(0x2050A0), {-1.5f, 1, 0}, {2, 2, 2});
    dull = &Thing(s, "Dull", PrimitiveType::Sphere, Color::Hex(0x2050A0), {1.5f, 1, 0}, {2, 2, 2});
    lamp = &Thing(s, "Lamp", PrimitiveType::Box, Color::Hex(0x404040), {-1.5f, -1.5f, 0}, {1, 1, 1});
    plain = &Thing(s, "Plain", PrimitiveType::Box, Color::Hex(0x404040), {1.5f, -1.5f, 0}, {1, 1, 1});
  });
  smooth->material().roughness = 0.15f;
  dull->material().roughness = 1;
  lamp->material().emission = Color::Hex(0xFFC040);
  Step();
  const FramePixels f = client->Capture();
  // The brightest pixel of each half of the picture's upper part (the two balls).
  auto peak = [&](int x0, int x1) {
    int best = 0;
    for (int y = 60; y < 360; y += 2) {
      for (int x = x0; x < x1; x += 2) best = std::max(best, Brightness(At(f, x, y)));
    }
    return best;
  };
  EXPECT_GT(peak(0, 640), peak(640, 1280) + 60);
  const Rgb glow = PixelOf(f, {-1.5f, -1.5f, -0.5f}), dark = PixelOf(f, {1.5f, -1.5f, -0.5f});
  EXPECT_GT(Brightness(glow), Brightness(dark) + 150);
  EXPECT_GT(glow.r, glow.b + 60);  // in the glow's warm colour
}

// Boxes behind the camera are left out; the ones in view are one instanced draw, each in its
// own colour.
TEST_F(SceneRendererTest, CullsWhatIsBehindAndGroupsTheRest) {
  Open([&](Scene& s) {
    SceneObject& cam = s.CreateObject("Camera");
    camera = &cam.AddComponent<Camera>();
    cam.transform().SetPosition({0, 0, -10});
    for (int i = 0; i < 40; ++i) {
      const Color c = i == 0 ? Color::Hex(0xE02020) : i == 39 ? Color::Hex(0x2040E0) : Color::Hex(0x909090);
      Thing(s, "Post", PrimitiveType::Box, c, {-9.75f + 0.5f * static_cast<float>(i), 0, 0}, {0.3f, 2, 0.3f});
    }
    for (int i = 0; i < 10; ++i) Thing(s, "Behind", PrimitiveType::Box, Color::White(), {static_cast<float>(i), 0, -20}, {1, 1, 1});
  });
  Step();
  const desktop::SceneRenderer& r = client->sceneRenderer();
  EXPECT_EQ(r.lastDrawCount(), 40);
  EXPECT_EQ(r.lastCulledCount(), 10);
  EXPECT_EQ(r.lastBatchCount(), 1);
  const FramePixels f = client->Capture();
  const Rgb first = PixelOf(f, {-9.75f, 0, -0.15f}), last = PixelOf(f, {9.75f, 0, -0.15f});
  EXPECT_GT(first.r, first.b + 40);
  EXPECT_GT(last.b, last.r + 40);
}

// A tiled texture repeats per metre of the surface, whatever the object's size: the
// "stripes" pattern (8 stripes a repeat) seen from straight above shows stripes 1/8 m wide at
// one repeat a metre on a 1 m plane, a 40 m one and a flat box's top alike, counted from the
// object's own origin; without tiling the 40 m plane's single repeat stretches them to 5 m.
TEST_F(SceneRendererTest, TiledTextureRepeatsPerMetreWhateverTheSize) {
  MeshRenderer* thing = nullptr;
  Open([&](Scene& s) {
    SceneObject& cam = s.CreateObject("Camera");
    camera = &cam.AddComponent<Camera>();
    cam.transform().SetPosition({0.3f, 3, 0});
    cam.transform().SetEulerAngles({90, 0, 0});
    thing = &Thing(s, "Thing", PrimitiveType::Plane, Color::White(), {0, 0, 0}, {1, 1, 1});
  });
  thing->sharedMaterial->texture = "stripes";
  struct Case {
    const char* what;
    PrimitiveType primitive;
    Vector3 scale;
    float tiling;  // repeats a metre
    float top;     // the height of the surface seen
  };
  const Case cases[] = {
      {"1 m plane", PrimitiveType::Plane, {0.1f, 1, 0.1f}, 1, 0},
      {"40 m plane", PrimitiveType::Plane, {4, 1, 4}, 1, 0},
      {"40 m plane, twice a metre", PrimitiveType::Plane, {4, 1, 4}, 2, 0},
      {"3 m box's top", PrimitiveType::Box, {3, 0.2f, 3}, 1, 0.1f},
  };
  for (const Case& c : cases) {
    thing->primitive = c.primitive;
    thing->transform().SetLocalScale(c.scale);
    thing->sharedMaterial->tiling = c.tiling;
    Step();
    const FramePixels f = client->Capture();
    const float stripe = 1 / (8 * c.tiling);
    // The middle of stripe k, counted from the object's origin: the even ones are the dark.
    std::vector<int> shade;
    for (int k = -2; k <= 4; ++k) {
      shade.push_back(Brightness(PixelOf(f, {(static_cast<float>(k) + 0.5f) * stripe, c.top, 0.2f})));
    }
    for (std::size_t i = 0; i < shade.size(); i += 2) {
      const std::size_t from = i > 0 ? i - 1 : i + 1, to = std::min(i + 1, shade.size() - 1);
      for (std::size_t j = from; j <= to; j += 2) {
        EXPECT_LT(shade[i] + 60, shade[j]) << c.what << ": dark stripe " << static_cast<int>(i) - 2 << " against "
                                           << static_cast<int>(j) - 2;
      }
    }
  }
  // Over the mesh's own coordinates the 40 m plane's stripes are 5 m wide: 0.6 m and 0.7 m
  // from its middle lie in one of them.
  thing->primitive = PrimitiveType::Plane;
  thing->transform().SetLocalScale({4, 1, 4});
  thing->sharedMaterial->tiling = 0;
  Step();
  const FramePixels f = client->Capture();
  EXPECT_NEAR(Brightness(PixelOf(f, {0.6f, 0, 0.2f})), Brightness(PixelOf(f, {0.7f, 0, 0.2f})), 12);
}

// A surface's texture varies around its material's colour: a floor in each of them is, on
// average, as bright as the same floor plain, and not plain.
TEST_F(SceneRendererTest, SurfacesKeepTheirMaterialsColourOnAverage) {
  MeshRenderer* floor = nullptr;
  Open([&](Scene& s) {
    SceneObject& cam = s.CreateObject("Camera");
    camera = &cam.AddComponent<Camera>();
    cam.transform().SetPosition({0, 4, 0});
    cam.transform().SetEulerAngles({90, 0, 0});
    floor = &Thing(s, "Floor", PrimitiveType::Plane, Color::Hex(0x8A8F98), {0, 0, 0}, {2, 1, 2});
  });
  floor->material().roughness = 1;  // no highlight to move the average
  // The mean and the spread of the brightness over the view's middle.
  const auto measure = [&] {
    Step();
    const FramePixels f = client->Capture();
    double sum = 0, squares = 0;
    int n = 0;
    for (int y = 160; y < 560; y += 3) {
      for (int x = 440; x < 840; x += 3) {
        const double b = Brightness(At(f, x, y));
        sum += b;
        squares += b * b;
        ++n;
      }
    }
    const double mean = sum / n;
    return std::make_pair(mean, std::sqrt(std::max(0.0, squares / n - mean * mean)));
  };
  const double plain = measure().first;
  for (const char* name : {"tarmac", "concrete", "metal", "rubber", "glass"}) {
    floor->material().texture = name;
    floor->material().tiling = 1;
    const auto [mean, spread] = measure();
    EXPECT_NEAR(mean, plain, plain * 0.05) << name;
    EXPECT_GT(spread, 1.5) << name << " shows its grain";
  }
}

// Multisampling as asked; by default on a GPU, not on a software rasteriser.
TEST(AntialiasingTest, AsAskedOrByTheRasteriser) {
  struct Case {
    int asked;
    int software, gpu;  // samples expected
  };
  for (const Case c : {Case{-1, 0, 4}, Case{4, 4, 4}, Case{0, 0, 0}}) {
    Engine engine;
    engine.scenes().Register("Test", [](Scene& s) { s.CreateObject("Camera").AddComponent<Camera>(); });
    engine.scenes().LoadFirstScene();
    DesktopOptions options;
    options.vsync = false;
    options.multisamples = c.asked;
    DesktopClient client(engine, options);
    std::string error;
    ASSERT_TRUE(client.Open(&error)) << error;
    GLint samples = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(samples, desktop::IsSoftwareRenderer(renderer) ? c.software : c.gpu) << c.asked << " on " << renderer;
  }
}

}  // namespace
}  // namespace gy::test
