#include "platform/ui/focus_navigator.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/button_keys.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_fixture.h"

namespace gy::test {
namespace {

// Records which button's click, down and up ran.
class Pressed final : public ComponentOf<Pressed> {
 public:
  static constexpr std::string_view kClassName = "Pressed";
  static void DeclareOperations(Operations<Pressed>& ops) {
    ops.Add("Left", &Pressed::Left);
    ops.Add("LeftDown", &Pressed::LeftDown);
    ops.Add("LeftUp", &Pressed::LeftUp);
    ops.Add("Right", &Pressed::Right);
    ops.Add("RightDown", &Pressed::RightDown);
    ops.Add("RightUp", &Pressed::RightUp);
    ops.Add("Below", &Pressed::Below);
    ops.Add("BelowDown", &Pressed::BelowDown);
    ops.Add("BelowUp", &Pressed::BelowUp);
  }
  void Left() { events.push_back("Left"); }
  void LeftDown() { events.push_back("Left down"); }
  void LeftUp() { events.push_back("Left up"); }
  void Right() { events.push_back("Right"); }
  void RightDown() { events.push_back("Right down"); }
  void RightUp() { events.push_back("Right up"); }
  void Below() { events.push_back("Below"); }
  void BelowDown() { events.push_back("Below down"); }
  void BelowUp() { events.push_back("Below up"); }
  std::vector<std::string> events;
};

// Two buttons in a row of different heights, one under the first, on a canvas whose keys
// press its buttons; the focus ring on its own object. `Left` is the action button (pad A).
struct FocusScreen {
  Engine engine;
  SceneObject* canvas = nullptr;
  SceneObject* left = nullptr;
  SceneObject* right = nullptr;
  SceneObject* below = nullptr;
  Pressed* pressed = nullptr;
  FocusNavigator* ring = nullptr;

  explicit FocusScreen(const std::function<void(Scene&, FocusScreen&)>& more = {}) {
    engine.scenes().Register("Test", [&](Scene& s) {
      canvas = &MakeCanvas(s);
      canvas->AddComponent<ButtonKeys>();
      pressed = &s.CreateObject("Game").AddComponent<Pressed>();
      ring = &s.CreateObject("Focus").AddComponent<FocusNavigator>();
      left = &MakeWidget(s, *canvas, "Left", {100, 100, 200, 80});
      right = &MakeWidget(s, *canvas, "Right", {500, 115, 200, 60});
      below = &MakeWidget(s, *canvas, "Below", {120, 400, 200, 80});
      for (SceneObject* o : {left, right, below}) {
        o->AddComponent<Button>().Bind(*pressed, o->name()).OnDown(*pressed, o->name() + "Down").OnUp(*pressed, o->name() + "Up");
      }
      left->GetComponent<Button>()->Keys({KeyCode::E, KeyCode::PadA});
      if (more) more(s, *this);
    });
    engine.scenes().LoadFirstScene();
    Frame();
  }
  void Frame() { engine.RunFrames(1, 1.0f / 60); }
  // A key's press and, a frame later, its release.
  void Tap(KeyCode k) {
    engine.input().QueuePress(k);
    Frame();
    Frame();
  }
  // The focused button's name, or "" for none.
  std::string Focus() const {
    const Button* b = ring->Current();
    return b != nullptr ? b->object().name() : "";
  }
  std::vector<std::string> Walk(const std::vector<KeyCode>& keys) {
    std::vector<std::string> seen;
    for (KeyCode k : keys) {
      Tap(k);
      seen.push_back(Focus());
    }
    return seen;
  }
  std::vector<std::string> Take() { return std::exchange(pressed->events, {}); }
};

using Keys = std::vector<KeyCode>;
using Names = std::vector<std::string>;

TEST(FocusNavigatorTest, TabReadsRowsAndTheDPadGoesToTheNearestButtonThatWay) {
  const struct Case {
    const char* what;
    Keys keys;
    Names focus;
  } cases[] = {
      {"Tab: the row left to right, then the next row, round again", {KeyCode::Tab, KeyCode::Tab, KeyCode::Tab, KeyCode::Tab},
       {"Left", "Right", "Below", "Left"}},
      {"the D-pad from no focus takes the first", {KeyCode::PadDown}, {"Left"}},
      {"down, up, right, and nothing further right", {KeyCode::PadUp, KeyCode::PadDown, KeyCode::PadUp, KeyCode::PadRight, KeyCode::PadRight},
       {"Left", "Below", "Left", "Right", "Right"}},
      // Below lies further right than Left, yet straight below it wins over Right.
      {"down from Right goes to the button below, not back along the row", {KeyCode::Tab, KeyCode::Tab, KeyCode::PadDown},
       {"Left", "Right", "Below"}},
      {"arrows walk where nothing steers with them", {KeyCode::DownArrow, KeyCode::RightArrow, KeyCode::LeftArrow},
       {"Left", "Right", "Left"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FocusScreen screen;
    EXPECT_EQ(screen.Focus(), "");
    EXPECT_EQ(screen.Walk(c.keys), c.focus);
    EXPECT_EQ(screen.Take(), Names{}) << "walking presses nothing";
  }
  FocusScreen screen;
  screen.engine.input().QueueHold(KeyCode::LeftShift, true);
  EXPECT_EQ(screen.Walk({KeyCode::Tab, KeyCode::Tab}), (Names{"Below", "Right"})) << "Shift+Tab goes back";
}

// With nothing further that way, the list the focused button lies in scrolls a step that way,
// along its own direction only.
TEST(FocusNavigatorTest, TheDPadScrollsAListWhenNothingFurtherIsOnScreen) {
  Scrollbar* bar = nullptr;
  FocusScreen screen([&bar](Scene& s, FocusScreen& f) { bar = &MakeWidget(s, *f.canvas, "Bar", {100, 600, 600, 20}).AddComponent<Scrollbar>(); });
  screen.Walk({KeyCode::Tab, KeyCode::PadRight});
  EXPECT_EQ(bar->value(), 0) << "a button that way: the focus moves, the list stays";
  screen.Walk({KeyCode::PadRight, KeyCode::PadRight});
  EXPECT_NEAR(bar->value(), 0.2f, 1e-6f);
  EXPECT_EQ(screen.Focus(), "Right");
  screen.Walk({KeyCode::PadDown, KeyCode::PadDown});
  EXPECT_NEAR(bar->value(), 0.2f, 1e-6f) << "a sideways list does not scroll down";
  EXPECT_EQ(screen.Focus(), "Below");
}

// The ring takes only what a finger could press now, and lets go of a button hidden or
// covered since.
TEST(FocusNavigatorTest, OnlyAButtonAFingerCouldPressTakesTheFocus) {
  const struct Case {
    const char* what;
    std::function<void(Scene&, FocusScreen&)> build;
    Names focus;
  } cases[] = {
      {"hidden", [](Scene&, FocusScreen& f) { f.right->SetActive(false); }, {"Left", "Below", "Left"}},
      {"not interactable", [](Scene&, FocusScreen& f) { f.right->GetComponent<Button>()->interactable = false; },
       {"Left", "Below", "Left"}},
      {"under a dialog's backdrop, with the dialog's own button",
       [](Scene& s, FocusScreen& f) {
         SceneObject& backdrop = MakeWidget(s, *f.canvas, "Backdrop", {0, 0, 1280, 720});
         backdrop.AddComponent<Image>();
         MakeWidget(s, backdrop, "Ok", {540, 300, 200, 80}).AddComponent<Button>();
       },
       {"Ok", "Ok", "Ok"}},
      {"off the canvas", [](Scene&, FocusScreen& f) { f.right->GetComponent<RectTransform>()->anchoredPosition.x = 2000; },
       {"Left", "Below", "Left"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FocusScreen screen(c.build);
    EXPECT_EQ(screen.Walk({KeyCode::Tab, KeyCode::Tab, KeyCode::Tab}), c.focus);
  }

  FocusScreen screen;
  screen.Walk({KeyCode::Tab, KeyCode::Tab});
  ASSERT_EQ(screen.Focus(), "Right");
  screen.right->SetActive(false);
  EXPECT_EQ(screen.Focus(), "") << "a hidden button lets the focus go";
  screen.right->SetActive(true);
  EXPECT_EQ(screen.Focus(), "Right") << "and has it back when shown again, as nothing else took it";
  SceneObject& cover = MakeWidget(*screen.engine.scenes().GetActiveScene(), *screen.canvas, "Cover", {0, 0, 1280, 720});
  cover.AddComponent<Image>();
  EXPECT_EQ(screen.Focus(), "") << "a covered one too";
}

// Enter and pad A press the focused button as a finger does, and only it: the press is not
// also the action key of the button that lists A. With nothing focused, A is that key.
TEST(FocusNavigatorTest, EnterAndAPressTheFocusedButtonOnly) {
  FocusScreen screen;
  screen.Tap(KeyCode::PadA);
  EXPECT_EQ(screen.Take(), (Names{"Left down", "Left", "Left up"})) << "no focus: A is the action key";
  screen.Tap(KeyCode::Return);
  EXPECT_EQ(screen.Take(), Names{}) << "no focus: Enter presses nothing";

  screen.Walk({KeyCode::Tab, KeyCode::Tab});
  screen.engine.input().QueuePadButton(KeyCode::PadA, true);
  screen.Frame();
  EXPECT_EQ(screen.Take(), (Names{"Right down", "Right"})) << "held down while A is";
  screen.Frame();
  EXPECT_EQ(screen.Take(), Names{});
  screen.engine.input().QueuePadButton(KeyCode::PadA, false);
  screen.Frame();
  EXPECT_EQ(screen.Take(), (Names{"Right up"}));

  screen.Tap(KeyCode::Return);
  EXPECT_EQ(screen.Take(), (Names{"Right down", "Right", "Right up"}));
}

// Where steering takes the arrows, or a button shown lists one as its key, the arrow is
// theirs; Tab and the D-pad still walk.
TEST(FocusNavigatorTest, ArrowsTakenBySteeringOrAButtonDoNotMoveTheFocus) {
  {
    FocusScreen screen;
    screen.Tap(KeyCode::Tab);
    screen.engine.input().ClaimArrows(true);
    EXPECT_EQ(screen.Walk({KeyCode::RightArrow, KeyCode::DownArrow, KeyCode::PadRight}), (Names{"Left", "Left", "Right"}));
    screen.engine.clock().timeScale = 0;  // paused: nothing walks or steers
    EXPECT_EQ(screen.Walk({KeyCode::DownArrow}), (Names{"Below"}));
    screen.engine.clock().timeScale = 1;
    screen.engine.input().ClaimArrows(false);
    EXPECT_EQ(screen.Walk({KeyCode::UpArrow}), (Names{"Left"}));
  }
  FocusScreen screen([](Scene&, FocusScreen& f) { f.below->GetComponent<Button>()->Keys({KeyCode::RightArrow}); });
  screen.Tap(KeyCode::Tab);
  EXPECT_EQ(screen.Walk({KeyCode::RightArrow}), (Names{"Left"}));
  EXPECT_EQ(screen.Take(), (Names{"Below down", "Below", "Below up"})) << "the arrow pressed its own button";
  EXPECT_EQ(screen.Walk({KeyCode::DownArrow}), (Names{"Below"}));
}

}  // namespace
}  // namespace gy::test
