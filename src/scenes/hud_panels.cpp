#include "scenes/hud_panels.h"

#include <string>
#include <utility>
#include <vector>

#include "crane/walking_controls.h"
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/render/animator.h"
#include "platform/render/render.h"
#include "scenes/hud_palette.h"
#include "scenes/promo_panels.h"
#include "scenes/scene_building.h"

namespace gy::build {

using namespace palette;

SceneObject& Panel(Scene& scene, std::string name, SceneObject& parent, Vector2 size, std::string title,
                   Color titleColor, int titleSize) {
  SceneObject& panel = Filler(scene, std::move(name), parent);
  panel.RequireComponent<RectTransform>().fillsScreen = true;  // the whole window dims, banners or not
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

SceneObject& WalkingPad(Scene& scene, std::string name, SceneObject& canvas, CharacterController& character) {
  SceneObject& pad = Filler(scene, std::move(name), canvas);
  auto& walking = pad.AddComponent<WalkingControls>();
  walking.character = &character;
  SceneObject& cross = Widget(scene, "Pad", pad, {0, 1}, {30, -60}, {350, 350});  // above the toasts' band
  Fill(cross, kPad);
  struct Way {
    const char* name;
    const char* text;
    Vector2 at;
    const char* down;
    const char* up;
  };
  const Way ways[] = {{"ForwardBtn", "^", {0, -115}, "ForwardDown", "ForwardUp"},
                      {"BackBtn", "v", {0, 115}, "BackDown", "BackUp"},
                      {"LeftBtn", "<", {-115, 0}, "LeftDown", "LeftUp"},
                      {"RightBtn", ">", {115, 0}, "RightDown", "RightUp"}};
  for (const Way& w : ways) {
    HoldButton(scene, w.name, cross, {0.5f, 0.5f}, w.at, w.text, walking, w.down, w.up, kOrange);
  }
  return pad;
}

TopBar BuildTopBar(Scene& scene, SceneObject& parent, Component& hud, std::string countName) {
  TopBar bar;
  SceneObject& clock = Widget(scene, "TimerBox", parent, {0, 0}, {20, 20}, {180, 90});
  Fill(clock, kShade);
  auto& pulse = clock.AddComponent<Animator>();
  pulse.clip = Animator::Clip::kPulse;
  pulse.SetEnabled(false);  // the HUD switches it on in the last 10 s
  // Blank until the countdown first writes it: a tutorial holds it back on a first mission.
  // Left of the seconds, which are set in the middle: three digits leave it room.
  Icon(Widget(scene, "Icon", clock, {0, 0.5f}, {8, 0}, {24, 24}), kTimeIcon);
  bar.timer = &Label(Widget(scene, "Timer", clock, {0.5f, 0.5f}, {0, 0}, {170, 80}), "", 52, Color::White(), true);

  SceneObject& coins = Widget(scene, "CoinBox", parent, {1, 0}, {-115, 20}, {200, 90});
  Fill(coins, kShade);
  Label(Widget(scene, "Caption", coins, {0, 0.5f}, {12, 0}, {70, 40}), "Coins", 20, kGrey, false, TextAnchor::MiddleLeft);
  // In the gap between the caption and the count, which is set to the right.
  Icon(Widget(scene, "Icon", coins, {0, 0.5f}, {71, 0}, {20, 20}), kCoinsIcon);
  bar.coins = &Label(Widget(scene, std::move(countName), coins, {1, 0.5f}, {-12, 0}, {110, 50}), "0", 32, kOrange, true,
                     TextAnchor::MiddleRight);

  // Pausebtn plays the click itself, as the panels' buttons' operations do.
  Reports(MakeButton(scene, "PauseBtn", parent, {1, 0}, {-20, 20}, {80, 90}, "II", kGrey, 34)
              .RequireComponent<Button>()
              .Bind(hud, "Pausebtn")
              .Keys({kPauseKey, kPadPauseKey}),
          "PauseEventLog");
  return bar;
}

namespace {

// Replay and Home, as the outcome and pause panels all offer them; `homeEvent` is what Home
// reports (back from the pause or from the mission's result).
void EndButtons(Scene& scene, SceneObject& box, Component& hud, float y, float spread, const char* homeEvent) {
  // Anchored to the box's bottom edge, so a negative y lifts the row into the box. The two buttons
  // lie 2 * spread apart: at 120 that is 240, a gap of 40 between widths of 200.
  MakeButton(scene, "Replay", box, {0.5f, 1}, {-spread, y}, {200, 70}, "REPLAY", kBlue)
      .RequireComponent<Button>()
      .Bind(hud, "Replaybtn");
  // The handler is the same from every panel; just the reported event differs.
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
      .Bind(hud, "Resumebtn")
      .Keys({kPauseKey, kPadPauseKey});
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
  // Upright, taller upwards, so that its button grown to a finger's size stays inside it and
  // clear of the toasts below.
  ads.RequireComponent<RectTransform>().CompactBelow(kUprightBelow, {0.5f, 1}, {0, -70}, {560, 140});
  BuildNativeAdPanel(scene, ads);
  ads.SetActive(false);
  out.nativeads = &ads;
  return out;
}

void AddKeyCaps(Scene& scene, SceneObject& root) {
  if (!scene.engine().platform().keyboard) return;  // a touch screen's buttons name no keys
  if (const auto* b = root.GetComponent<Button>(); b != nullptr && !b->keys.empty()) {
    // Astride the button's top left corner, clear of its label; it takes no clicks of its own.
    SceneObject& cap = Widget(scene, "KeyCap", root, {0, 0}, {-8, -8}, {34, 30});
    Fill(cap, kNight);
    Label(cap, std::string(KeyName(b->keys.front())), 18, Color::White(), true);
  }
  const std::vector<SceneObject*> children = root.children();  // the cap joins them
  for (SceneObject* child : children) {
    if (child->name() != "KeyCap") AddKeyCaps(scene, *child);
  }
}

SceneObject& Celebration(Scene& scene, Vector3 at, float seconds) {
  SceneObject& epic = scene.CreateObject("EpicParticle");
  epic.transform().SetPosition(at);
  epic.AddComponent<ParticleSystem>().duration = seconds;
  epic.SetActive(false);
  return epic;
}

}  // namespace gy::build
