#include "scenes/mission_placeholders.h"

#include <fmt/format.h>

#include "core/level_table.h"
#include "core/pref_keys.h"
#include "core/scene_names.h"
#include "platform/ui/canvas.h"
#include "scenes/promo_panels.h"
#include "scenes/scene_building.h"

namespace gy {

using namespace build;

void MissionPlaceholder::OnStart() {
  const int level = keys::LevelNo.Read(engine().prefs());
  const std::string scene = engine().scenes().GetActiveScene()->name();
  levelText->text = fmt::format("Level {} ({})", level, scene);
  const LevelTable& table = LevelTable::Of(engine());
  // The saved number may lie outside the table, so the range is checked before table.level is
  // called; the upper bound is inclusive because levels are counted up to count() itself.
  if (level >= kFirstLevel && level <= table.count()) {
    objectiveText->text = table.level(level).title + ": " + table.level(level).objective;
  } else {
    objectiveText->text = "There is no such level.";
  }
  engine().log().Infof("MissionPlaceholder: {} asked for level {}", scene, level);
}

void MissionPlaceholder::HomeBTn() { engine().scenes().LoadScene(kMainMenuScene); }

namespace {

void BuildPlaceholder(Scene& scene, const char* what, Color tint) {
  SceneObject& camera = scene.CreateObject("Main Camera");
  camera.AddComponent<Camera>().backgroundColor = tint;

  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>().referenceResolution = {1280, 720};
  canvas.AddComponent<RectTransform>().Stretch();
  auto& mission = canvas.AddComponent<MissionPlaceholder>();
  // Both labels start empty. OnStart writes through these references without a check, so both have
  // to be set here.
  mission.levelText = &Label(Widget(scene, "LevelText", canvas, {0.5f, 0.3f}, {0, 0}, {1100, 90}), "", 64,
                             Color::Hex(0xF2A516), true);
  mission.objectiveText = &Label(Widget(scene, "ObjectiveText", canvas, {0.5f, 0.45f}, {0, 0}, {1100, 90}), "", 28);
  Label(Widget(scene, "Note", canvas, {0.5f, 0.58f}, {0, 0}, {1100, 60}), what, 26, Color::Hex(0x8A94A6));
  SceneObject& home = MakeButton(scene, "HomeBtn", canvas, {0.5f, 0.78f}, {0, 0}, {320, 80}, "BACK TO MENU",
                                Color::Hex(0x3FC04A));
  // The string has to match the name registered in DeclareOperations letter for letter, capital T
  // included.
  home.RequireComponent<Button>().Bind(mission, "HomeBTn");

  // Until the mission's HUD arrives: its native-ad panel and the full-screen promotion.
  SceneObject& nativeAds = Widget(scene, "Nativeads", canvas, {1, 1}, {-30, -30}, {380, 140});
  BuildNativeAdPanel(scene, nativeAds);
  AddFullscreenPromoOpener(
      MakeButton(scene, "TopPickBtn", canvas, {0, 1}, {30, -30}, {230, 72}, "TOP PICK", Color::Hex(0x3FA0D8), 28)
          .RequireComponent<Button>());
  BuildFullscreenCrossPromo(scene, canvas);
}

}  // namespace

void BuildGaragePlaceholder(Scene& scene) {
  BuildPlaceholder(scene, "The garage with its crane is still being built.", Color::Hex(0x2A2F3A));
}

void BuildOutdoorPlaceholder(Scene& scene) {
  BuildPlaceholder(scene, "The outdoor map with the truck and the parts shop is still being built.",
                   Color::Hex(0x2F4A3A));
}

}  // namespace gy
