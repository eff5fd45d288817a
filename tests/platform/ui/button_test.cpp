/*
 * Drives a Button through Click, PointerDown and PointerUp and reads the effect on a small
 * component whose operations are bound to it by name. The fixture builds a fresh engine and scene
 * for each test and runs one frame before the test body, so a test only adds its bindings and then
 * presses. An error raised by an action is looked for in the engine's log, while a binding to an
 * unknown name is expected to throw at once.
 */
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"

namespace gy {
namespace {

class Crane : public ComponentOf<Crane> {
 public:
  static constexpr std::string_view kClassName = "Crane";
  static void DeclareOperations(Operations<Crane>& ops) {
    ops.Add("MoveDown", &Crane::MoveDown);
    ops.Add("MoveUp", &Crane::MoveUp);
    ops.Add("Fail", &Crane::Fail);
  }
  bool moving = false;
  int calls = 0;
  void MoveDown() { moving = true; ++calls; }
  void MoveUp() { moving = false; ++calls; }
  void Fail() { throw EngineError("no magnet"); }
};

struct ButtonFixture : ::testing::Test {
  Engine engine;
  Crane* crane = nullptr;
  Button* button = nullptr;
  SceneObject* panel = nullptr;
  void SetUp() override {
    test::LoadTestScene(engine, [&](Scene& s) {
      crane = &s.CreateObject("Crane").AddComponent<Crane>();
      panel = &s.CreateObject("Panel");
      button = &s.CreateObject("Down", panel).AddComponent<Button>();
    });
    engine.Frame(1.0f / 60);
  }
};

TEST_F(ButtonFixture, ClickRunsEveryActionInOrderAndAFailingOneDoesNotStopTheRest) {
  SceneObject& dialog = engine.scenes().GetActiveScene()->CreateObject("Dialog");
  dialog.SetActive(false);
  // Fail is bound first so that its exception comes before the other two actions: if it ended the
  // click, moving would stay false and the dialog hidden.
  button->Bind(*crane, "Fail").Bind(*crane, "MoveDown").Shows(dialog);
  EXPECT_TRUE(button->Click());
  EXPECT_TRUE(crane->moving);
  EXPECT_TRUE(dialog.activeSelf());
  EXPECT_TRUE(engine.log().Contains("Crane.Fail: no magnet"));
  EXPECT_TRUE(button->IsBoundTo("MoveDown"));
  EXPECT_FALSE(button->IsBoundTo("MoveUp"));
}

TEST_F(ButtonFixture, HiddenOrNonInteractableButtonsIgnoreClicks) {
  button->Bind(*crane, "MoveDown");
  button->interactable = false;
  EXPECT_FALSE(button->Click());
  button->interactable = true;
  // Hides the button's parent, not the button, and only after interactable is true again, so the
  // hierarchy alone can be the reason for the refusal.
  panel->SetActive(false);
  EXPECT_FALSE(button->Click());
  EXPECT_EQ(crane->calls, 0);
}

TEST_F(ButtonFixture, AHeldButtonHiddenBeforeReleaseStillRunsItsReleaseActions) {
  button->OnDown(*crane, "MoveDown").OnUp(*crane, "MoveUp");
  ASSERT_TRUE(button->PointerDown());
  EXPECT_TRUE(crane->moving);
  panel->SetActive(false);  // the panel closes while the finger is still down
  EXPECT_TRUE(button->PointerUp());
  EXPECT_FALSE(crane->moving);
  EXPECT_FALSE(button->PointerUp());  // no second release without a press
  // One MoveDown and one MoveUp; a second release that ran its actions would make it 3.
  EXPECT_EQ(crane->calls, 2);
}

TEST_F(ButtonFixture, BindingAnUnknownOperationIsRefusedAndADestroyedTargetIsLogged) {
  EXPECT_THROW(button->Bind(*crane, "Fly"), EngineError);
  button->Bind(*crane, "MoveDown");
  engine.Destroy(crane->object());
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(button->Click());
  EXPECT_TRUE(engine.log().Contains("has been destroyed"));
}

}  // namespace
}  // namespace gy
