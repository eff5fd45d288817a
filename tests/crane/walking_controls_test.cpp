// The walking controls: stick, hold buttons and keys add up to one input for the character.
#include <gtest/gtest.h>

#include <cmath>

#include "crane/walking_controls.h"
#include "platform/engine_fixture.h"
#include "platform/physics/character_controller.h"

namespace gy {
namespace {

// Builds one scene with a walking panel wired to a character, then runs a frame, so each test
// starts from a panel that has already been through an update.
struct Controls {
  Engine engine;
  Ref<WalkingControls> panel;
  Ref<CharacterController> character;
  Controls() {
    test::LoadTestScene(engine, [&](Scene& s) {
      character = &s.CreateObject("Player").AddComponent<CharacterController>();
      panel = &s.CreateObject("TPControls").AddComponent<WalkingControls>();
      panel->character = character.get();
    });
    engine.Frame(test::kFrame);
  }
};

TEST(WalkingControlsTest, StickButtonsAndKeysAddUpCutToLengthOne) {
  // Two full directions at right angles add up to (1, 1), of length 1.414; cut to length one, each
  // part is 0.7071.
  const float d = std::sqrt(0.5f);
  struct Case {
    const char* what;
    Vector2 stick;
    std::vector<const char*> held;  // operations pressed
    std::vector<KeyCode> keys;
    Vector2 expected;
    Vector2 pad = {0, 0};  // a pad's left stick
  };
  // The sum is cut, not each source: stick (0, 1) plus the up arrow makes (0, 2) and comes out as
  // (0, 1), while (3, 4) has length 5 and becomes (0.6, 0.8).
  const Case cases[] = {
      {"nothing", {0, 0}, {}, {}, {0, 0}},
      {"half stick", {0.5f, 0}, {}, {}, {0.5f, 0}},
      {"forward button", {0, 0}, {"ForwardDown"}, {}, {0, 1}},
      {"W and D", {0, 0}, {}, {KeyCode::W, KeyCode::D}, {d, d}},
      {"arrows back and left", {0, 0}, {}, {KeyCode::DownArrow, KeyCode::LeftArrow}, {-d, -d}},
      {"forward button and S cancel", {0, 0}, {"ForwardDown"}, {KeyCode::S}, {0, 0}},
      {"stick past one is cut", {3, 4}, {}, {}, {0.6f, 0.8f}},
      {"stick and key cut together", {0, 1}, {}, {KeyCode::UpArrow}, {0, 1}},
      {"pad stick pushed away", {0, 0}, {}, {}, {0, 1}, {0, 1}},
      {"pad stick resting in its dead zone", {0, 0}, {}, {}, {0, 0}, {0.1f, -0.1f}},
      {"pad stick and D cut together", {0, 0}, {}, {KeyCode::D}, {d, d}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine for each row, so no held button or key carries over into the next.
    Controls t;
    t.panel->SetStick(c.stick);
    for (const char* op : c.held) t.panel->CallOperation(op);
    for (KeyCode k : c.keys) t.engine.input().QueueHold(k, true);
    t.engine.input().SetPadAxis(PadAxis::LeftX, c.pad.x);
    t.engine.input().SetPadAxis(PadAxis::LeftY, c.pad.y);
    t.engine.Frame(test::kFrame);
    EXPECT_NEAR(t.character->moveInput().x, c.expected.x, 1e-5f);
    EXPECT_NEAR(t.character->moveInput().y, c.expected.y, 1e-5f);
  }
}

TEST(WalkingControlsTest, AHiddenPanelMovesNothingAndForgetsItsHeldButtons) {
  Controls t;
  t.panel->ForwardDown();
  t.panel->SetStick({1, 0});
  t.engine.Frame(test::kFrame);
  EXPECT_GT(glm::length(t.character->moveInput()), 0.5f);
  EXPECT_TRUE(t.engine.input().arrowsClaimed()) << "shown, the panel walks with the arrows";
  t.panel->object().SetActive(false);  // a close-up hides the walking controls
  // No frame runs after the hiding, so hiding itself must clear the input; otherwise the character
  // would keep its last one.
  EXPECT_EQ(t.character->moveInput(), Vector2(0, 0));
  EXPECT_FALSE(t.engine.input().arrowsClaimed()) << "hidden, it leaves them to the focus ring";
  t.panel->object().SetActive(true);
  t.engine.Frame(test::kFrame);
  // The stick was at (1, 0) before the hiding and is not set again, so this shows it is forgotten
  // too.
  EXPECT_EQ(t.character->moveInput(), Vector2(0, 0)) << "a button released while hidden stays released";
  // One NaN part voids the whole stick: the good y of 1 is dropped as well, giving (0, 0) and not
  // (0, 1).
  t.panel->SetStick({std::nanf(""), 1});
  t.engine.Frame(test::kFrame);
  EXPECT_EQ(t.character->moveInput(), Vector2(0, 0));
}

}  // namespace
}  // namespace gy
