// What both mission HUDs build alike: a dialog box on a full-screen backdrop, a hold-to-move
// button, the walking pad, the top bar with the countdown, the coins and the pause button, the
// pause, completion and failure panels with the native-ad panel beside them, and the
// celebration. Both HUDs name their end and pause operations alike (Pausebtn, Replaybtn,
// HomeBTn, Nextbtn, Resumebtn), play the click sound themselves, report the same analytics
// events through the facade, and name alike the fields these pieces go in.
#pragma once

#include <algorithm>
#include <string>

#include "platform/base/math.h"
#include "platform/base/ref.h"
#include "platform/core/scene.h"
#include "platform/render/audio_source.h"
#include "platform/ui/button_keys.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace gy {

class CharacterController;
class Component;
class Scene;
class SceneObject;
class Text;

namespace build {

// A full-screen backdrop with a box; the box is returned, its backdrop is its parent.
SceneObject& Panel(Scene& scene, std::string name, SceneObject& parent, Vector2 size, std::string title,
                   Color titleColor, int titleSize = 46);

// A hold-to-move button: the pointer going down and coming up run the two operations.
SceneObject& HoldButton(Scene& scene, std::string name, SceneObject& parent, Vector2 anchor, Vector2 position,
                        std::string text, Component& target, std::string down, std::string up, Color color,
                        int fontSize = 40);

// The walking pad at the bottom left, above the toasts' band: ForwardBtn, BackBtn, LeftBtn and
// RightBtn on its "Pad", held to walk `character`. The panel, named `name`, is returned.
SceneObject& WalkingPad(Scene& scene, std::string name, SceneObject& canvas, CharacterController& character);

// The narrowest a mission HUD's canvas is laid out: its widest panel (the outdoor tutorial,
// 780) and the walking pad beside the crane's controls fit with room at the sides, and in a
// 480×720 window its smallest texts (18) still come out 10 pixels high.
inline constexpr float kHudCanvasWidth = 860;

// A HUD canvas narrower than this is laid out at its narrowest: a phone held upright, where a
// widget comes out at 0.56 of its reference size and a button grows to a finger's target
// (ui/canvas_layout.h); there some panels take the extra height the canvas has.
inline constexpr float kUprightBelow = kHudCanvasWidth + 40;

// The top bar's corners: the countdown's box on the left and the coins' and pause's boxes on
// the right end this far from the edges. A line centred between them keeps kTopBarGap clear.
inline constexpr float kTopBarLeft = 200, kTopBarRight = 315, kTopBarGap = 5;
// The narrowest canvas on which a centred line `width` wide fits in the top bar's row; on a
// narrower one it goes to a second row, at kSecondRowY.
constexpr float TopRowWidth(float width) { return 2 * (std::max(kTopBarLeft, kTopBarRight) + kTopBarGap) + width; }
inline constexpr float kSecondRowY = 120;

// A mission HUD's canvas (1280×720 reference, down to kHudCanvasWidth wide) with the HUD component `Hud` on it and its
// three sounds wired: the click, the looping music, the typing of its texts. Both HUDs name
// those fields alike. Its buttons take their keys (ButtonKeys).
template <class Hud>
Hud& HudCanvas(Scene& scene) {
  SceneObject& canvas = scene.CreateObject("Canvas");
  auto& c = canvas.AddComponent<Canvas>();
  c.referenceResolution = {1280, 720};
  c.minimumWidth = kHudCanvasWidth;
  canvas.AddComponent<RectTransform>().Stretch();
  canvas.AddComponent<ButtonKeys>();
  auto& hud = canvas.AddComponent<Hud>();
  auto& click = scene.CreateObject("ClickSound", &canvas).AddComponent<AudioSource>();
  click.clip = "click";
  auto& music = scene.CreateObject("MenuMusic", &canvas).AddComponent<AudioSource>();
  music.clip = "music";
  music.loop = music.playOnCreate = true;
  auto& typing = scene.CreateObject("TypingSound", &canvas).AddComponent<AudioSource>();
  typing.clip = "key";
  hud.clicksoundaudio = &click;
  hud.MenuMusic = &music;
  hud.typingsound = &typing;
  return hud;
}

// The top bar under `parent`: the countdown's TimerBox on the left, whose animator pulses in
// the last seconds, the CoinBox on the right with its count named `countName`, and the pause
// button beside it, bound to the HUD's Pausebtn.
struct TopBar {
  Ref<Text> timer, coins;
};
TopBar BuildTopBar(Scene& scene, SceneObject& parent, Component& hud, std::string countName);

struct OutcomeTexts {
  std::string completeTitle;  // "Level Complete!", "Mission Complete!"
  std::string failedBody;     // what the failure panel says under "Time's Up!"
};

// The panels a HUD shows and hides, as its fields want them (their backdrops).
struct OutcomePanels {
  Ref<SceneObject> pause, complete, failed, next, nativeads;
  Ref<Text> timeLeft, coins;
};

// The pause panel (RESUME, REPLAY, HOME), the completion panel (time left, coins, REPLAY,
// NEXT, HOME, TOP PICK), the failure panel (REPLAY, HOME, TOP PICK), all hidden, and the
// native-ad panel (`nativeAdsName`) filled by the cross-promotion, hidden, bound to `hud`.
OutcomePanels BuildOutcomePanels(Scene& scene, SceneObject& canvas, Component& hud, const OutcomeTexts& texts,
                                 const std::string& nativeAdsName);

// The outcome panels put in the HUD's fields both HUDs name alike (PausePanel, LevelComplete,
// LevelcomTimer, totalcoins, LevelFailed); the rest is the caller's to wire.
template <class Hud>
OutcomePanels HudOutcomePanels(Scene& scene, Hud& hud, const OutcomeTexts& texts, const std::string& nativeAdsName) {
  OutcomePanels panels = BuildOutcomePanels(scene, hud.object(), hud, texts, nativeAdsName);
  hud.PausePanel = panels.pause;
  hud.LevelComplete = panels.complete;
  hud.LevelcomTimer = panels.timeLeft;
  hud.totalcoins = panels.coins;
  hud.LevelFailed = panels.failed;
  return panels;
}

// The keys of the HUDs' buttons: pause and resume, and the mission's action button (PICK UP,
// LIFT, DROP, TAKE SEAT: whichever is shown).
inline constexpr KeyCode kPauseKey = KeyCode::P;
inline constexpr KeyCode kActionKey = KeyCode::E;
// A pad's Start pauses and resumes; its A is the action button (when the focus ring holds no
// button, ui/focus_navigator.h).
inline constexpr KeyCode kPadPauseKey = KeyCode::PadStart;
inline constexpr KeyCode kPadActionKey = KeyCode::PadA;

// Where the player has a keyboard, a small cap with the key's name on the corner of every
// button under `root` that lists keys (the first of them), hidden buttons included.
void AddKeyCaps(Scene& scene, SceneObject& root);

// The celebration the HUD sets off on completion: a burst of `seconds` at `at`, hidden until then.
SceneObject& Celebration(Scene& scene, Vector3 at, float seconds);

}  // namespace build
}  // namespace gy
