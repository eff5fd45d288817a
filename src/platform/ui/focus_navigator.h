// FocusNavigator: walking the screen's buttons without a pointer. One focused button at a
// time, picked among the buttons a finger could press now (ui/hit_test.h ReachableButton, on
// the layout the window last used): a covered button, or one under a dialog, cannot take the
// focus, and a focused button that is hidden or covered loses it.
//   Tab / Shift+Tab   the next / previous button in reading order (rows top to bottom, each
//                     left to right), wrapping round; from no focus, the first / last
//   D-pad             the nearest button in that direction; from no focus, the first. With
//                     none that way, a list the focused button lies in scrolls on a step
//   arrow keys        as the D-pad, unless something on screen steers or walks with them
//                     (Input::arrowsClaimed) while the game runs (time scale above 0), or a
//                     button a finger could press lists that arrow as its key
//   Enter / pad A     presses the focused button as a finger does: PointerDown and the click,
//                     PointerUp when the key comes up. The press is consumed, so the same
//                     key does not also press the button that lists it (pad A is the
//                     mission's action key when nothing is focused).
// One object carries it across every scene; the desktop client draws its ring.
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/ref.h"
#include "platform/core/component.h"
#include "platform/core/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_layout.h"

namespace gy {

class FocusNavigator final : public ComponentOf<FocusNavigator> {
 public:
  static constexpr std::string_view kClassName = "FocusNavigator";
  // Before the buttons' keys and the menu's back key read this frame's presses.
  static constexpr int kExecutionOrder = -100;

  // The focused button if it could still be pressed on `layout`, else null.
  Button* Current(const std::vector<UiWidget>& layout) const;
  // The same on the layout the window last used.
  Button* Current() const;

  // The ring walks every screen's buttons, so its object is kept across scene changes.
  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  // The widget to focus for `key` from the current focus, or null to stay.
  const UiWidget* Next(const std::vector<UiWidget>& layout, KeyCode key, bool backwards) const;
  void Release();
  void ScrollToward(Button& from, KeyCode key);

  // A tenth of a list's track per press, as a notch of the mouse wheel turns it.
  static constexpr float kScrollStep = 0.1f;

  Ref<Button> focused_;
  Ref<Button> pressed_;   // what Enter / A holds down until it comes up
  KeyCode pressKey_ = KeyCode::Return;
};

}  // namespace gy
