// WalkingControls: the walking controls panel (`TPControls`) as input to the character.
//
// A player moves the character with the on-screen stick, with four hold buttons (forward,
// back, left, right: bound to the Down/Up operations below), on the desktop with WASD and
// the arrow keys, or with a pad's left stick. Every frame they are added (stick + pad stick +
// buttons + keys, cut to length 1)
// and handed to the character controller as its movement input, relative to the follow
// camera. While the panel is hidden (a close-up, the crane's seat) nothing moves the
// character: the input is cleared when the panel goes and read again when it comes back.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/base/ref.h"

namespace gy {

class CharacterController;

class WalkingControls : public ComponentOf<WalkingControls> {
 public:
  static constexpr std::string_view kClassName = "WalkingControls";
  static void DeclareOperations(Operations<WalkingControls>& ops);

  Ref<CharacterController> character;

  // The on-screen stick: x right, y forward, up to length 1 (a longer value is cut).
  void SetStick(Vector2 stick);
  Vector2 stick() const { return stick_; }
  // The input the character got this frame.
  Vector2 input() const { return input_; }

  void ForwardDown() { forward_ = true; }
  void ForwardUp() { forward_ = false; }
  void BackDown() { back_ = true; }
  void BackUp() { back_ = false; }
  void LeftDown() { left_ = true; }
  void LeftUp() { left_ = false; }
  void RightDown() { right_ = true; }
  void RightUp() { right_ = false; }

  void OnFrame() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 stick_{0, 0};
  Vector2 input_{0, 0};
  bool forward_ = false, back_ = false, left_ = false, right_ = false;
};

}  // namespace gy
