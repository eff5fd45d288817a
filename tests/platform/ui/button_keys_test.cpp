#include "platform/ui/button_keys.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_fixture.h"

namespace gy::test {
namespace {

// Counts what a button's press, hold and release run, as a scene's operations would.
class Recorder final : public ComponentOf<Recorder> {
 public:
  static constexpr std::string_view kClassName = "Recorder";
  static void DeclareOperations(Operations<Recorder>& ops) {
    ops.Add("Click", &Recorder::Click);
    ops.Add("Down", &Recorder::Down);
    ops.Add("Up", &Recorder::Up);
  }
  void Click() { events.push_back("click"); }
  void Down() { events.push_back("down"); }
  void Up() { events.push_back("up"); }
  std::vector<std::string> events;
};

// A canvas with ButtonKeys, and one button "Act" (key E, clicks) and a hold button "Hold"
// (key R) side by side; each case adds what it tests around them.
struct KeyedCanvas {
  Engine engine;
  SceneObject* canvas = nullptr;
  SceneObject* act = nullptr;
  SceneObject* hold = nullptr;
  Recorder* recorder = nullptr;

  explicit KeyedCanvas(const std::function<void(Scene&, KeyedCanvas&)>& more = {}) {
    engine.scenes().Register("Test", [&](Scene& s) {
      canvas = &MakeCanvas(s);
      canvas->AddComponent<ButtonKeys>();
      recorder = &s.CreateObject("Game").AddComponent<Recorder>();
      act = &MakeWidget(s, *canvas, "Act", {100, 100, 200, 80});
      act->AddComponent<Button>().Bind(*recorder, "Click").Keys({KeyCode::E});
      hold = &MakeWidget(s, *canvas, "Hold", {400, 100, 110, 110});
      hold->AddComponent<Button>().OnDown(*recorder, "Down").OnUp(*recorder, "Up").Keys({KeyCode::R, KeyCode::F});
      if (more) more(s, *this);
    });
    engine.scenes().LoadFirstScene();
    Frame();
  }
  void Frame() { engine.RunFrames(1, 1.0f / 60); }
  void Tap(KeyCode k) {
    engine.input().QueuePress(k);
    Frame();
  }
  void Hold(KeyCode k, bool held) {
    engine.input().QueueHold(k, held);
    Frame();
  }
  std::vector<std::string> Take() { return std::exchange(recorder->events, {}); }
};

// A key presses its button only where a finger could press it now: shown, interactable, on
// the canvas and not under a dialog's backdrop; a key no button lists presses nothing.
TEST(ButtonKeysTest, AKeyPressesItsButtonOnlyWhereAFingerCould) {
  const struct Case {
    const char* what;
    std::function<void(Scene&, KeyedCanvas&)> build;
    KeyCode key;
    std::vector<std::string> events;
  } cases[] = {
      {"shown", {}, KeyCode::E, {"click"}},
      {"a key no button lists", {}, KeyCode::P, {}},
      {"hidden", [](Scene&, KeyedCanvas& c) { c.act->SetActive(false); }, KeyCode::E, {}},
      {"not interactable", [](Scene&, KeyedCanvas& c) { c.act->GetComponent<Button>()->interactable = false; },
       KeyCode::E, {}},
      {"under a dialog's backdrop",
       [](Scene& s, KeyedCanvas& c) { MakeWidget(s, *c.canvas, "Backdrop", {0, 0, 1280, 720}).AddComponent<Image>(); },
       KeyCode::E, {}},
      {"under a glass that takes no clicks",
       [](Scene& s, KeyedCanvas& c) {
         MakeWidget(s, *c.canvas, "Glass", {0, 0, 1280, 720}).AddComponent<Image>().raycastTarget = false;
       },
       KeyCode::E, {"click"}},
      {"half under a box: the rest can be pressed",
       [](Scene& s, KeyedCanvas& c) { MakeWidget(s, *c.canvas, "Box", {100, 100, 100, 80}).AddComponent<Image>(); },
       KeyCode::E, {"click"}},
      {"off the canvas", [](Scene&, KeyedCanvas& c) { c.act->GetComponent<RectTransform>()->anchoredPosition = {2000, 100}; },
       KeyCode::E, {}},
      {"on a canvas without ButtonKeys",
       [](Scene& s, KeyedCanvas& c) {
         SceneObject& other = MakeCanvas(s, 1);
         MakeWidget(s, other, "Other", {700, 300, 200, 80}).AddComponent<Button>().Bind(*c.recorder, "Up").Keys({KeyCode::P});
       },
       KeyCode::P, {}},
  };
  for (const Case& c : cases) {
    KeyedCanvas canvas(c.build);
    canvas.Tap(c.key);
    EXPECT_EQ(canvas.Take(), c.events) << c.what;
  }
}

// Of two buttons that list a key, the one on top takes it; a shown one takes it from a
// hidden one, as the mission's one action key goes to whichever action button is shown.
TEST(ButtonKeysTest, TheTopmostButtonThatListsTheKeyTakesIt) {
  std::vector<std::string> pressed;
  KeyedCanvas c([&](Scene& s, KeyedCanvas& k) {
    for (const char* name : {"Lower", "Upper"}) {
      MakeWidget(s, *k.canvas, name, {100, 400, 200, 80})
          .AddComponent<Button>()
          .Keys({KeyCode::P})
          .onClick.push_back(UIAction::Call([&pressed, name] { pressed.push_back(name); }));
    }
  });
  c.Tap(KeyCode::P);
  EXPECT_EQ(pressed, std::vector<std::string>{"Upper"});
  c.canvas->scene()->Find("Canvas/Upper")->SetActive(false);
  c.Frame();
  c.Tap(KeyCode::P);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Upper", "Lower"}));
}

// A held key is a held finger: down on the key's press, up on its release, with nothing
// between; the release reaches the button even once it is hidden, so what it moves stops.
TEST(ButtonKeysTest, AHeldKeyHoldsAHoldButtonUntilItsRelease) {
  KeyedCanvas c;
  Button& hold = *c.hold->GetComponent<Button>();
  c.Hold(KeyCode::R, true);
  EXPECT_EQ(c.Take(), std::vector<std::string>{"down"});
  EXPECT_TRUE(hold.held());
  c.Frame();
  c.Frame();
  EXPECT_EQ(c.Take(), std::vector<std::string>{}) << "held: no repeat";
  c.Hold(KeyCode::R, false);
  EXPECT_EQ(c.Take(), std::vector<std::string>{"up"});
  EXPECT_FALSE(hold.held());

  // Its second key holds it as well; hidden while held, it still takes the release.
  c.Hold(KeyCode::F, true);
  c.hold->SetActive(false);
  c.Frame();
  c.Hold(KeyCode::F, false);
  EXPECT_EQ(c.Take(), (std::vector<std::string>{"down", "up"}));
  // Hidden, a new press does nothing.
  c.Hold(KeyCode::F, true);
  c.Hold(KeyCode::F, false);
  EXPECT_EQ(c.Take(), std::vector<std::string>{});
}

// A key's button is chosen before the frame's presses act: a press that shows a panel with
// another button of the same key (pause, then resume) does not press that one too; the next
// press of the key does, since the panel's backdrop now covers the first.
TEST(ButtonKeysTest, APressThatShowsAnotherButtonOfItsKeyDoesNotPressItInTheSameFrame) {
  SceneObject* panel = nullptr;
  std::vector<std::string> pressed;
  KeyedCanvas c([&](Scene& s, KeyedCanvas& k) {
    SceneObject& pause = MakeWidget(s, *k.canvas, "Pause", {1100, 20, 80, 90});
    panel = &MakeWidget(s, *k.canvas, "Panel", {0, 0, 1280, 720});
    panel->AddComponent<Image>();  // the backdrop takes every click under it
    SceneObject& resume = MakeWidget(s, *panel, "Resume", {500, 300, 300, 80});
    pause.AddComponent<Button>().Keys({KeyCode::P}).Shows(*panel).onClick.push_back(
        UIAction::Call([&pressed] { pressed.push_back("pause"); }));
    resume.AddComponent<Button>().Keys({KeyCode::P}).Hides(*panel).onClick.push_back(
        UIAction::Call([&pressed] { pressed.push_back("resume"); }));
    panel->SetActive(false);
  });
  c.Tap(KeyCode::P);
  EXPECT_EQ(pressed, std::vector<std::string>{"pause"});
  EXPECT_TRUE(panel->activeSelf());
  c.Frame();
  c.Tap(KeyCode::P);
  EXPECT_EQ(pressed, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_FALSE(panel->activeSelf());
  // Behind the panel the action button takes no key either.
  panel->SetActive(true);
  c.Frame();
  c.Tap(KeyCode::E);
  EXPECT_EQ(c.Take(), std::vector<std::string>{});
}

}  // namespace
}  // namespace gy::test
