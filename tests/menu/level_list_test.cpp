#include <gtest/gtest.h>

#include "core/level_table.h"
#include "effects/type_writer_effects.h"
#include "menu/menu_fixture.h"
#include "platform/ui/canvas_layout.h"
#include "platform/render/animator.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace gy {
namespace {

using test::MenuTest;

class LevelListTest : public MenuTest {
 protected:
  // The first-run values go in first and the unlock level after them, so the test's value is the
  // one the menu starts with.
  void LaunchWithUnlocked(int unlockLevel) {
    Launch([unlockLevel](PreferenceStore& p) {
      ApplyFirstRun(p);
      keys::UnlockLevel.Write(p, unlockLevel);
    });
  }
  // Children are found by position, so the kLevel...Child constants must match the order of
  // children under a level button.
  SceneObject& Child(int level, int child) { return At(LevelButton(level)).GetChild(child); }
  bool Pulses(int level) { return At(LevelButton(level)).RequireComponent<Animator>().enabled(); }
  // Returns 1-based levels in ascending order. Comparing the result with a one-element vector
  // therefore proves two things: that level passes and no other level does.
  std::vector<int> Where(const std::function<bool(int)>& test) {
    std::vector<int> out;
    for (int level = 1; level <= kLevelCount; ++level) {
      if (test(level)) out.push_back(level);
    }
    return out;
  }
  std::vector<int> PulsingLevels() { return Where([&](int l) { return Pulses(l); }); }
  // activeSelf reads the object's own flag, so this works before the level panel has been opened.
  std::vector<int> HighlightedLevels() { return Where([&](int l) { return Child(l, kLevelHighlightChild).activeSelf(); }); }
  std::vector<int> ShownPreviews() {
    return Where([&](int l) { return At("Canvas/LevelSelectionPanel/Previews/Preview" + std::to_string(l)).activeSelf(); });
  }
  float Scroll() { return At("Canvas/LevelSelectionPanel/Scrollbar").RequireComponent<Scrollbar>().value(); }
  // A failed ASSERT leaves only this helper. The calling test carries on with the failure
  // recorded.
  void Press(int level) { ASSERT_TRUE(Click(LevelButton(level))); }
};

TEST_F(LevelListTest, MarksByUnlockLevel) {
  struct Case {
    int unlock;
    int marked;   // the level that pulses, is highlighted and is picked
    float scroll; // 0 is the scene's own value
  };
  // The cases sit on both sides of each change in scroll: 3 and 4, 9 and 10, 15 and 16. Levels 4
  // and 5 share one value, and from 16 on the value is 0 again.
  const Case cases[] = {{1, 1, 0},           {3, 3, 0},  {4, 4, 0.2496822f}, {5, 5, 0.2496822f}, {9, 9, 0.4965128f},
                        {10, 10, 0.7462211f}, {15, 15, 0.9953951f}, {16, 16, 0}, {21, 21, 0},
                        {22, 21, 0}};  // the last level completed: all open, the last one marked
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "UnlockLevel " << c.unlock);
    LaunchWithUnlocked(c.unlock);
    // The test on l comes first, so the lock child of level 1 is never looked up.
    std::vector<int> locked = Where([&](int l) { return l > 1 && Child(l, kLevelLockChild).activeSelf(); });
    std::vector<int> expectedLocked;
    // Unlock level 5 expects locks from 6 up to the last level. With 22 the loop starts past the
    // end and expects none.
    for (int l = c.unlock + 1; l <= kLevelCount; ++l) expectedLocked.push_back(l);
    EXPECT_EQ(locked, expectedLocked);
    EXPECT_EQ(PulsingLevels(), std::vector<int>{c.marked});
    EXPECT_EQ(HighlightedLevels(), std::vector<int>{c.marked});
    EXPECT_EQ(ShownPreviews(), std::vector<int>{c.marked});
    EXPECT_EQ(Child(c.marked, kLevelLabelChild).RequireComponent<Text>().text, "Unlock");
    EXPECT_EQ(menu().pickedLevel(), c.marked);
    EXPECT_EQ(Scroll(), c.scroll);
    // The marks are set at launch, while the list is still hidden behind the home panel.
    EXPECT_FALSE(Shown("Canvas/LevelSelectionPanel"));
    EXPECT_EQ(engine().log().CountErrors(), 0);
  }
}

TEST_F(LevelListTest, TheScrollBringsTheMarkedLevelIntoView) {
  for (int unlock : {1, 3, 5, 9, 12, 15}) {
    LaunchWithUnlocked(unlock);
    ASSERT_TRUE(Click("Canvas/HomePanel/PlayBtn"));
    Frame();  // the list follows its scrollbar after the frame's updates
    const Rect r = At(LevelButton(unlock)).RequireComponent<RectTransform>().CanvasRect();
    // Both edges are checked, so the whole button must lie within the 1280 units of canvas width,
    // not just a part of it.
    EXPECT_GE(r.x, 0) << "UnlockLevel " << unlock;
    EXPECT_LE(r.x + r.width, 1280) << "UnlockLevel " << unlock;
  }
  // Dragging the scrollbar to its end shows the last level.
  At("Canvas/LevelSelectionPanel/Scrollbar").RequireComponent<Scrollbar>().SetValue(1);
  Frame();
  const Rect last = At(LevelButton(kLevelCount)).RequireComponent<RectTransform>().CanvasRect();
  EXPECT_LE(last.x + last.width, 1280);
  EXPECT_GE(last.x, 0);
}

// On a window laid out narrower than the reference (portrait, 4:3) the list is as wide as the
// canvas: the marked level still comes into view, the scrollbar's handle shows the share in
// view, and the end of the scrollbar still reaches the last level.
TEST_F(LevelListTest, ANarrowCanvasStillReachesEveryLevel) {
  LaunchWithUnlocked(12);
  SetCanvasSizes(engine(), {480, 720});  // as the window does before each frame: 1000 wide
  ASSERT_TRUE(Click("Canvas/HomePanel/PlayBtn"));
  Frame();
  const float width = At("Canvas/LevelSelectionPanel/LevelList").RequireComponent<RectTransform>().CanvasRect().width;
  ASSERT_FLOAT_EQ(width, 1000);
  const Rect marked = At(LevelButton(12)).RequireComponent<RectTransform>().CanvasRect();
  EXPECT_GE(marked.x, 0);
  EXPECT_LE(marked.x + marked.width, width);
  auto& bar = At("Canvas/LevelSelectionPanel/Scrollbar").RequireComponent<Scrollbar>();
  const float content = At("Canvas/LevelSelectionPanel/LevelList/Content").RequireComponent<RectTransform>().sizeDelta.x;
  EXPECT_FLOAT_EQ(bar.size, width / content);
  bar.SetValue(1);
  Frame();
  const Rect last = At(LevelButton(kLevelCount)).RequireComponent<RectTransform>().CanvasRect();
  EXPECT_GE(last.x, 0);
  EXPECT_LE(last.x + last.width, width);
  EXPECT_GT(last.x + last.width, width - 40);  // at the end, not short of it
}

TEST_F(LevelListTest, TypesTheHighestUnlockedObjectiveOncePerVisit) {
  for (int unlock : {1, 22}) {
    SCOPED_TRACE(testing::Message() << "UnlockLevel " << unlock);
    LaunchWithUnlocked(unlock);
    const LevelTable& table = LevelTable::Of(engine());
    // An unlock level of 22 has no row of its own in the table, so it is clamped to the last
    // level.
    const LevelInfo& level = table.level(std::min(unlock, kLevelCount));
    Run(1);
    EXPECT_EQ(TextOf("Canvas/LevelSelectionPanel/ObjectiveText2"), "");  // not before the list shows
    ASSERT_TRUE(Click("Canvas/HomePanel/PlayBtn"));
    // This matters for unlock level 22: the picked level is now 1, but the text to expect is still
    // that of the last level.
    Press(1);  // a pick does not change the typed objective
    // The play button's interstitial holds the game for its 5 s, then the letters come.
    Run(6 + 0.25 * static_cast<double>(level.objective.size()));
    EXPECT_EQ(TextOf("Canvas/LevelSelectionPanel/ObjectiveText2"), level.objective);
    EXPECT_EQ(TextOf("Canvas/LevelSelectionPanel/ObjectiveText1"),
              "Level " + std::to_string(level.level) + ": " + level.title);
    // Leaving and coming back does not type it again.
    ASSERT_TRUE(Click("Canvas/LevelSelectionPanel/BackBtn"));
    ASSERT_TRUE(Click("Canvas/HomePanel/PlayBtn"));
    Frame();
    // The flag is expected to be set with the full text already out, so it does not mean that
    // letters are still coming.
    EXPECT_TRUE(At("Canvas/LevelSelectionPanel/ObjectiveText2").RequireComponent<TypeWriterEffects>().IsWrighting);
    EXPECT_EQ(TextOf("Canvas/LevelSelectionPanel/ObjectiveText2"), level.objective);
  }
}

TEST_F(LevelListTest, PressingUnlockedAndLockedLevels) {
  LaunchWithUnlocked(5);
  ASSERT_TRUE(Click("Canvas/HomePanel/PlayBtn"));
  Press(3);
  EXPECT_EQ(ShownPreviews(), std::vector<int>{3});
  EXPECT_EQ(PulsingLevels(), std::vector<int>{3});
  EXPECT_EQ(HighlightedLevels(), std::vector<int>{3});
  EXPECT_TRUE(Shown("Canvas/LevelSelectionPanel/StartBtn"));
  EXPECT_EQ(menu().pickedLevel(), 3);

  // Level 7 is above the unlock level of 5. The pick still moves to it, but the highlight goes and
  // Start is hidden, so it cannot be started.
  Press(7);
  EXPECT_EQ(HighlightedLevels(), std::vector<int>{});
  EXPECT_FALSE(Shown("Canvas/LevelSelectionPanel/StartBtn"));
  EXPECT_EQ(ShownPreviews(), std::vector<int>{3});  // a locked level leaves the preview
  EXPECT_EQ(menu().pickedLevel(), 7);

  // An open level brings Start back after a locked one was pressed.
  Press(5);
  EXPECT_TRUE(Shown("Canvas/LevelSelectionPanel/StartBtn"));
  EXPECT_EQ(engine().log().CountErrors(), 0);
}

TEST_F(LevelListTest, AButtonNotNamedByANumberChangesNothing) {
  LaunchWithUnlocked(5);
  ASSERT_TRUE(Click("Canvas/HomePanel/PlayBtn"));
  // The start button is not a level button: a level operation bound to it is refused.
  Button::lastPressedObject = &At("Canvas/LevelSelectionPanel/StartBtn");
  // LevelBtnFunc takes its level from the last pressed object, set by hand above. Run through
  // Guard, the refusal is expected to end as one logged error, and the test goes on.
  engine().Guard(menu(), "LevelBtnFunc", [&] { menu().LevelBtnFunc(); });
  EXPECT_EQ(engine().log().CountErrors(), 1);
  EXPECT_TRUE(engine().log().Contains("is not named by a level number"));
  // The pick made at launch survives the refused call.
  EXPECT_EQ(menu().pickedLevel(), 5);
  EXPECT_EQ(HighlightedLevels(), std::vector<int>{5});
}

TEST_F(LevelListTest, StartLoadsTheSceneOfTheLevelWithLevelNoWritten) {
  struct Case {
    int level;
    std::string_view scene;
  };
  // The scene follows neither odd and even levels nor one simple range: 1, 3, 14 and 21 open the
  // garage, 2 and 13 the outdoor scene.
  for (const Case& c : {Case{1, kGarageScene}, Case{2, kOutdoorScene}, Case{3, kGarageScene}, Case{13, kOutdoorScene},
                        Case{14, kGarageScene}, Case{21, kGarageScene}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    LaunchWithUnlocked(21);
    ASSERT_TRUE(Click("Canvas/HomePanel/PlayBtn"));
    Press(c.level);
    // Time is stopped beforehand so that the check below proves Start sets it running again.
    engine().clock().timeScale = 0;
    ASSERT_TRUE(Click("Canvas/LevelSelectionPanel/StartBtn"));
    EXPECT_FLOAT_EQ(engine().clock().timeScale, 1);
    EXPECT_TRUE(Shown("Canvas/Loading"));
    // Read before the next frame, so the level number is already saved when the mission scene
    // becomes active.
    EXPECT_EQ(Key(keys::LevelNo), c.level);
    Frame();
    EXPECT_EQ(engine().scenes().GetActiveScene()->name(), c.scene);
  }
}

TEST_F(LevelListTest, StartWithoutAPickPlaysTheHighestUnlockedLevel) {
  // Nothing is pressed in the list, so Start uses the pick made at launch: 6 stays 6, and 22
  // becomes 21, the last level.
  for (auto [unlock, played] : {std::pair{6, 6}, std::pair{22, 21}}) {
    LaunchWithUnlocked(unlock);
    ASSERT_TRUE(Click("Canvas/HomePanel/PlayBtn"));
    ASSERT_TRUE(Click("Canvas/LevelSelectionPanel/StartBtn"));
    EXPECT_EQ(Key(keys::LevelNo), played) << "UnlockLevel " << unlock;
  }
}

}  // namespace
}  // namespace gy
