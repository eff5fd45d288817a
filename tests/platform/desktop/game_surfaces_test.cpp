// The game's own scenes and models with the client's surfaces: every texture they name is one
// the client makes (an unknown name would draw as the checker), the surfaces a player expects
// are on, and a part not yet fitted reads apart from the fitted one when drawn.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/pref_keys.h"
#include "core/scene_names.h"
#include "crane/car_assemble.h"
#include "desktop_fixture.h"
#include "platform/desktop/model_data.h"
#include "platform/desktop/procedural_texture.h"
#include "platform/io/data_file.h"
#include "platform/render/model_catalog.h"
#include "platform/render/render.h"
#include "scenes/scene_registry.h"

namespace gy::test {
namespace {

constexpr float kFrame = 1.0f / 64;

TEST(GameSurfacesTest, EveryTextureTheScenesAndModelsNameIsKnown) {
  Engine engine{EngineConfig{.dataDir = {}, .platform = DevicePlatform::Desktop}};
  keys::LevelNo.Write(engine.prefs(), 4);
  OpenThroughSplash(engine, kMainMenuScene, kFrame);
  std::map<std::string, std::set<std::string>> named;  // texture -> where
  std::set<std::string> files;
  for (std::string_view scene : {kMainMenuScene, kGarageScene, kOutdoorScene}) {
    engine.scenes().LoadScene(scene);
    engine.RunFrames(2, kFrame);
    ASSERT_EQ(engine.scenes().GetActiveScene()->name(), scene);
    for (MeshRenderer* r : engine.FindComponents<MeshRenderer>()) {
      if (!r->sharedMaterial->texture.empty()) named[r->sharedMaterial->texture].insert(r->object().name());
      if (!r->model.empty()) files.insert(r->model);
    }
  }
  ASSERT_GE(files.size(), 5u);
  for (const std::string& file : files) {
    const ModelInfo& info = ModelCatalog::Of(engine).Info(file);
    ASSERT_TRUE(info.ok()) << file << ": " << info.problem;
    std::string bytes, why;
    desktop::ModelData model;
    ASSERT_TRUE(ReadDataFile(info.path, bytes, &why, kMaxModelFileBytes) && desktop::DecodeModel(bytes, model, &why))
        << file << ": " << why;
    for (const desktop::ModelMaterialData& m : model.materials) {
      if (!m.texture.empty()) named[m.texture].insert(file);
    }
  }
  for (const auto& [texture, where] : named) {
    EXPECT_TRUE(desktop::IsKnownTexture(texture)) << texture << ", named by " << *where.begin();
  }
  // The surfaces a player expects: the garage's concrete, the roads' tarmac, the bodies' and
  // the crane's painted metal, the tyres' rubber, the windows' glass.
  const std::map<std::string, std::string> expected = {
      {"concrete", "Floor"},     {"tarmac", "outdoor.glb"}, {"metal", "crane.glb"},
      {"rubber", "car.glb"},     {"glass", "truck.glb"},
  };
  for (const auto& [texture, where] : expected) {
    EXPECT_TRUE(named[texture].count(where) == 1) << texture << " on " << where;
  }
  EXPECT_TRUE(named["metal"].count("car.glb") == 1 && named["glass"].count("car.glb") == 1);
}

// The car's first wheel from its close-up viewpoint: arriving, it is its job's pale bare
// colour all over; fitted, its tyre is dark rubber round a bright rim. (Its model's pieces
// keep their own colours, so without the bare look the two would be the same picture.)
class FittedPartLookTest : public DesktopTest {
 protected:
  void SetUp() override {
    keys::LevelNo.Write(engine.prefs(), 1);
    keys::onetimegameplay.Write(engine.prefs(), 1);
    keys::onetimegameplay2.Write(engine.prefs(), 1);
    OpenThroughSplash(engine, kGarageScene, kFrame);
    DesktopOptions options;
    options.vsync = false;
    client = std::make_unique<DesktopClient>(engine, options);
    std::string error;
    ASSERT_TRUE(client->Open(&error)) << error;
  }
};

TEST_F(FittedPartLookTest, AWheelArrivesBareAndIsFittedInItsOwnColours) {
  // The wheel's model, not its stand-in cylinder, whose colour is all the look's.
  ASSERT_TRUE(ModelCatalog::Of(engine).Info("car.glb").ok());
  SceneObject& part = *CarAssemble::instance->carParts[0];
  SceneObject& before = part.GetChild(CarAssemble::kBeforeLookChild);
  SceneObject& after = part.GetChild(CarAssemble::kFittedLookChild);
  part.SetActive(true);
  engine.Find("Canvas")->SetActive(false);  // the picture of the car only
  SceneObject& view = part.GetChild(0);
  SceneObject& eye = engine.scenes().GetActiveScene()->CreateObject("CloseUp");
  Camera& camera = eye.AddComponent<Camera>();
  camera.depth = 100;
  eye.transform().SetPosition(view.transform().position());
  eye.transform().SetRotation(view.transform().rotation());
  // Mean brightness and the share of dark pixels over a disc of 0.25 m round the wheel's middle.
  const auto measure = [&] {
    Step();
    const desktop::FramePixels f = client->Capture();
    const Vector2 size{static_cast<float>(f.width), static_cast<float>(f.height)};
    const Vector3 centre = before.transform().position();
    const ViewPoint mid = ProjectToView(camera, size, centre);
    const ViewPoint edge = ProjectToView(camera, size, centre + eye.transform().rotation() * Vector3(0.25f, 0, 0));
    EXPECT_TRUE(mid.Within(size));
    const float r = glm::length(edge.pixel - mid.pixel);
    double sum = 0;
    int n = 0, dark = 0;
    for (int y = static_cast<int>(mid.pixel.y - r); y <= static_cast<int>(mid.pixel.y + r); ++y) {
      for (int x = static_cast<int>(mid.pixel.x - r); x <= static_cast<int>(mid.pixel.x + r); ++x) {
        if (glm::length(Vector2(static_cast<float>(x), static_cast<float>(y)) - mid.pixel) > r) continue;
        const Rgb p = At(f, x, y);
        sum += p.r + p.g + p.b;
        dark += p.r + p.g + p.b < 240 ? 1 : 0;
        ++n;
      }
    }
    return std::make_pair(sum / n, static_cast<double>(dark) / n);
  };
  before.SetActive(true);
  after.SetActive(false);
  const auto [bareMean, bareDark] = measure();
  before.SetActive(false);
  after.SetActive(true);
  const auto [fittedMean, fittedDark] = measure();
  EXPECT_GT(bareMean, fittedMean + 50) << "bare " << bareMean << ", fitted " << fittedMean;
  EXPECT_LT(bareDark, 0.15) << "the bare wheel has no dark rubber";
  EXPECT_GT(fittedDark, 0.25) << "the fitted wheel's tyre is dark";
}

}  // namespace
}  // namespace gy::test
