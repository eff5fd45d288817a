/*
 * Merges every source of walking input into one vector of length at most 1 and hands it to the
 * character each frame. Buttons and the stick only store state between frames; OnFrame adds keys
 * and pad to it, and OnDisable wipes it.
 */
#include "crane/walking_controls.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"

namespace gy {

namespace {

// Shortens without turning: (1, 1) has length 1.41 and becomes (0.71, 0.71), so a diagonal is no
// faster, while a half-pushed stick keeps its length. A NaN or infinite component gives zero.
Vector2 CutToUnit(Vector2 v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {0, 0};
  const float length = glm::length(v);
  return length > 1 ? v / length : v;
}

}  // namespace

void WalkingControls::DeclareOperations(Operations<WalkingControls>& ops) {
  ops.Add("ForwardDown", &WalkingControls::ForwardDown);
  ops.Add("ForwardUp", &WalkingControls::ForwardUp);
  ops.Add("BackDown", &WalkingControls::BackDown);
  ops.Add("BackUp", &WalkingControls::BackUp);
  ops.Add("LeftDown", &WalkingControls::LeftDown);
  ops.Add("LeftUp", &WalkingControls::LeftUp);
  ops.Add("RightDown", &WalkingControls::RightDown);
  ops.Add("RightUp", &WalkingControls::RightUp);
}

void WalkingControls::SetStick(Vector2 stick) { stick_ = CutToUnit(stick); }

void WalkingControls::OnFrame() {
  const Input& keys = engine().input();
  Vector2 v = stick_ + keys.leftStick();  // a pad's left stick walks as the on-screen one does
  // Button and keys of one direction are joined by "or", so holding several still adds 1; opposite
  // directions cancel to 0.
  if (forward_ || keys.GetKey(KeyCode::W) || keys.GetKey(KeyCode::UpArrow)) v.y += 1;
  if (back_ || keys.GetKey(KeyCode::S) || keys.GetKey(KeyCode::DownArrow)) v.y -= 1;
  if (left_ || keys.GetKey(KeyCode::A) || keys.GetKey(KeyCode::LeftArrow)) v.x -= 1;
  if (right_ || keys.GetKey(KeyCode::D) || keys.GetKey(KeyCode::RightArrow)) v.x += 1;
  input_ = CutToUnit(v);
  character->SetMoveInput(input_);
}

void WalkingControls::OnEnable() { engine().input().ClaimArrows(true); }

void WalkingControls::OnDisable() {
  engine().input().ClaimArrows(false);
  // A hidden panel moves nothing, and its buttons cannot be released while hidden.
  input_ = {0, 0};
  stick_ = {0, 0};
  forward_ = back_ = left_ = right_ = false;
  // The zero is sent at once, so the character does not keep the last input.
  if (character) character->SetMoveInput(input_);
}

}  // namespace gy
