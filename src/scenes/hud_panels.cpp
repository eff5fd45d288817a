#include "scenes/hud_panels.h"

#include <utility>

#include "scenes/hud_palette.h"
#include "scenes/promo_panels.h"
#include "scenes/scene_building.h"

namespace gy::build {

using namespace palette;

SceneObject& Panel(Scene& scene, std::string name, SceneObject& parent, Vector2 size, std::string title,
                   Color titleColor, int titleSize) {
  SceneObject& panel = Filler(scene, std::move(name), parent);
  Fill(panel, Color::Hex(0x05080F, 0.6f), true);
  SceneObject& box = Widget(scene, "Box", panel, {0.5f, 0.5f}, {0, 0}, size);
  Fill(box, kPanel, true);
  Label(Widget(scene, "Title", box, {0.5f, 0}, {0, 26}, {size.x - 40, 60}), std::move(title), titleSize, titleColor, true);
  panel.SetActive(false);
  return box;
}

SceneObject& HoldButton(Scene& scene, std::string name, SceneObject& parent, Vector2 anchor, Vector2 position,
                        std::string text, Component& target, std::string down, std::string up, Color color,
                        int fontSize) {
  SceneObject& b = MakeButton(scene, std::move(name), parent, anchor, position, {110, 110}, std::move(text), color, fontSize);
  b.RequireComponent<Button>().OnDown(target, std::move(down)).OnUp(target, std::move(up));
  return b;
}

namespace {

// Replay and Home, as the outcome and pause panels all offer them; `homeEvent` is what Home
// reports (back from the pause or from the mission's result).
void EndButtons(Scene& scene, SceneObject& box, Component& hud, float y, float spread, const char* homeEvent) {
  MakeButton(scene, "Replay", box, {0.5f, 1}, {-spread, y}, {200, 70}, "REPLAY", kBlue)
      .RequireComponent<Button>()
      .Bind(hud, "Replaybtn");
  Reports(MakeButton(scene, "Home", box, {0.5f, 1}, {spread, y}, {200, 70}, "HOME", kGrey)
              .RequireComponent<Button>()
              .Bind(hud, "HomeBTn"),
          homeEvent);
}

}  // namespace

OutcomePanels BuildOutcomePanels(Scene& scene, SceneObject& canvas, Component& hud, const OutcomeTexts& texts,
                                 const std::string& nativeAdsName) {
  OutcomePanels out;
  SceneObject& pause = Panel(scene, "PausePanel", canvas, {620, 360}, "Paused", kOrange);
  MakeButton(scene, "Resume", pause, {0.5f, 0}, {0, 150}, {300, 76}, "RESUME", kGreen, 34)
      .RequireComponent<Button>()
      .Bind(hud, "Resumebtn");
  EndButtons(scene, pause, hud, -50, 120, "BackToMenuFromPauseEventLog");
  out.pause = pause.parent();

  SceneObject& done = Panel(scene, "LevelComplete", canvas, {700, 420}, texts.completeTitle, kGreen);
  Label(Widget(scene, "TimeCaption", done, {0.5f, 0}, {-120, 120}, {260, 44}), "Time left", 28, kPanelGrey);
  out.timeLeft = &Label(Widget(scene, "LevelcomTimer", done, {0.5f, 0}, {-120, 170}, {260, 60}), "0", 48, Color::White(), true);
  Label(Widget(scene, "CoinsCaption", done, {0.5f, 0}, {120, 120}, {260, 44}), "Coins", 28, kPanelGrey);
  out.coins = &Label(Widget(scene, "totalcoins", done, {0.5f, 0}, {120, 170}, {260, 60}), "0", 48, kOrange, true);
  Label(Widget(scene, "Reward", done, {0.5f, 0}, {0, 235}, {600, 36}), "+250 coins", 26, kGreen, true);
  EndButtons(scene, done, hud, -50, 230, "BackToMenuFromMissionResultEventLog");
  SceneObject& next = MakeButton(scene, "Next", done, {0.5f, 1}, {0, -50}, {200, 70}, "NEXT", kGreen);
  Reports(next.RequireComponent<Button>().Bind(hud, "Nextbtn"), "NextFromMissionResultEventLog");
  out.next = &next;
  out.complete = done.parent();
  AddTopPickButton(scene, done);

  SceneObject& failed = Panel(scene, "LevelFailed", canvas, {620, 340}, "Time's Up!", kPanelRed);
  Label(Widget(scene, "Body", failed, {0.5f, 0}, {0, 120}, {560, 60}), texts.failedBody, 25);
  EndButtons(scene, failed, hud, -50, 120, "BackToMenuFromMissionResultEventLog");
  out.failed = failed.parent();
  AddTopPickButton(scene, failed);

  // Filled by the cross-promotion's native-ad panel; shown beside the pause and outcome panels.
  SceneObject& ads = Widget(scene, nativeAdsName, canvas, {0.5f, 1}, {0, -70}, {560, 100});
  BuildNativeAdPanel(scene, ads);
  ads.SetActive(false);
  out.nativeads = &ads;
  return out;
}

}  // namespace gy::build
