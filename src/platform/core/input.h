// Input: the keys of the device as the game sees them in one frame. Presses are queued by the
// driver or the desktop client at any time and become this frame's "down" keys in the input
// phase, so a press is seen by exactly one frame's callbacks. The device's tilt is read as
// it stands when asked.
//
// A gamepad is keys and axes of the same Input. Its buttons are KeyCodes (PadA ... PadRight,
// the D-pad), held while down; B also presses the back key (Escape) and the right stick past
// half its travel holds PadStickLeft/Right/Up/Down, so hold buttons can list it as they list
// keys. The sticks and triggers are read as they stand (padAxis), like the tilt. A pad pulled
// out lets go of everything it held (PadRemoved).
#pragma once

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>

#include "platform/base/math.h"

namespace gy {

enum class KeyCode {
  Escape, UpArrow, DownArrow, LeftArrow, RightArrow, W, A, S, D, Space, Return, LeftShift, E, P, R, F, Tab,
  // The gamepad's buttons, by their place on a standard pad (A bottom, B right).
  PadA, PadB, PadX, PadY, PadBack, PadStart, PadLeftShoulder, PadRightShoulder,
  PadUp, PadDown, PadLeft, PadRight,
  // The right stick pushed past half its travel.
  PadStickLeft, PadStickRight, PadStickUp, PadStickDown
};

// The pad's analog inputs. Sticks run −1..1, x to the right and y away from the player (up);
// triggers 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kPadAxisCount = 6;

// How a key is written on the button it presses: one short word or letter.
constexpr std::string_view KeyName(KeyCode k) {
  switch (k) {
    case KeyCode::Escape: return "Esc";
    case KeyCode::UpArrow: return "Up";
    case KeyCode::DownArrow: return "Down";
    case KeyCode::LeftArrow: return "Left";
    case KeyCode::RightArrow: return "Right";
    case KeyCode::W: return "W";
    case KeyCode::A: return "A";
    case KeyCode::S: return "S";
    case KeyCode::D: return "D";
    case KeyCode::Space: return "Space";
    case KeyCode::Return: return "Enter";
    case KeyCode::LeftShift: return "Shift";
    case KeyCode::E: return "E";
    case KeyCode::P: return "P";
    case KeyCode::R: return "R";
    case KeyCode::F: return "F";
    case KeyCode::Tab: return "Tab";
    case KeyCode::PadA: return "A";
    case KeyCode::PadB: return "B";
    case KeyCode::PadX: return "X";
    case KeyCode::PadY: return "Y";
    case KeyCode::PadBack: return "Back";
    case KeyCode::PadStart: return "Start";
    case KeyCode::PadLeftShoulder: return "LB";
    case KeyCode::PadRightShoulder: return "RB";
    case KeyCode::PadUp: return "D-Up";
    case KeyCode::PadDown: return "D-Down";
    case KeyCode::PadLeft: return "D-Left";
    case KeyCode::PadRight: return "D-Right";
    case KeyCode::PadStickLeft: return "RS-Left";
    case KeyCode::PadStickRight: return "RS-Right";
    case KeyCode::PadStickUp: return "RS-Up";
    case KeyCode::PadStickDown: return "RS-Down";
  }
  return "?";
}

class Input {
 public:
  // The device back key is Escape, as on the engine's Android player.
  bool GetKeyDown(KeyCode k) const { return down_.count(k) != 0; }
  bool GetKey(KeyCode k) const { return held_.count(k) != 0; }
  bool GetKeyUp(KeyCode k) const { return up_.count(k) != 0; }
  // Every key that went down / came up this frame.
  const std::set<KeyCode>& keysDown() const { return down_; }
  const std::set<KeyCode>& keysUp() const { return up_; }

  // Queue a press (down now, up next frame) or set a key held / released.
  void QueuePress(KeyCode k) { queued_down_.insert(k); queued_tap_.insert(k); }
  void QueueHold(KeyCode k, bool held) { (held ? queued_down_ : queued_up_).insert(k); }
  // A press one part of the frame acted on, hidden from the parts after it (the focus ring's
  // Enter is not also the mission's action key).
  void Consume(KeyCode k) { down_.erase(k); }

  // A pad button going down or up; false for a KeyCode that is not a pad button.
  bool QueuePadButton(KeyCode k, bool down);
  // A stick or trigger as it now stands; out-of-range values are clamped, NaN reads as rest.
  void SetPadAxis(PadAxis axis, float value);
  // The axis with a small dead zone cut out (a resting stick drifts a little), rescaled so
  // the rest of the travel still reaches 1.
  float padAxis(PadAxis axis) const;
  // The left stick as (x, y), the dead zone cut out round its centre rather than along each
  // axis, so a push keeps its direction.
  Vector2 leftStick() const;
  // The pad was pulled out: what it held comes up next frame and the axes rest.
  void PadRemoved();
  static constexpr float kPadDeadZone = 0.15f;
  // The right stick's share of its travel past which it holds PadStick* keys.
  static constexpr float kStickKeyTravel = 0.5f;

  // Steering or walking that reads the arrow keys while shown claims them, so the focus ring
  // leaves them alone (ui/focus_navigator.h). Claims are counted: each claim is released once.
  void ClaimArrows(bool claim) { arrowClaims_ += claim ? 1 : (arrowClaims_ > 0 ? -1 : 0); }
  bool arrowsClaimed() const { return arrowClaims_ > 0; }

  // The device's accelerometer in g, as a phone held in landscape reads it: (0, 0, −1) lying
  // flat, face up; x grows as it tilts to the right, up to 1 standing on its right edge. The
  // desktop client stands the mouse's horizontal position in for the tilt.
  Vector3 acceleration() const { return acceleration_; }
  void SetAcceleration(Vector3 a) { acceleration_ = a; }

  // Input phase: queued events become this frame's state.
  void BeginFrame() {
    up_.clear();
    // Last frame's taps are released first, so a tap queued again is a new press.
    for (KeyCode k : tapped_) { held_.erase(k); up_.insert(k); }
    tapped_ = queued_tap_;
    down_.clear();
    for (KeyCode k : queued_down_) { if (!held_.count(k)) down_.insert(k); held_.insert(k); }
    for (KeyCode k : queued_up_) { if (held_.erase(k)) up_.insert(k); }
    queued_down_.clear();
    queued_up_.clear();
    queued_tap_.clear();
    StickKeys();
  }

 private:
  std::set<KeyCode> down_, held_, up_, tapped_;
  std::set<KeyCode> queued_down_, queued_up_, queued_tap_;
  Vector3 acceleration_{0, 0, -1};

  // The right stick's keys follow its position at the start of each frame.
  void StickKeys();
  float axes_[kPadAxisCount] = {};
  int arrowClaims_ = 0;
};

constexpr bool IsPadButton(KeyCode k) { return k >= KeyCode::PadA && k <= KeyCode::PadRight; }

inline bool Input::QueuePadButton(KeyCode k, bool down) {
  if (!IsPadButton(k)) return false;
  QueueHold(k, down);
  // B is the device's back key, as Escape is on a keyboard.
  if (k == KeyCode::PadB && down) QueuePress(KeyCode::Escape);
  return true;
}

inline void Input::SetPadAxis(PadAxis axis, float value) {
  const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
  axes_[static_cast<int>(axis)] = std::isnan(value) ? 0.0f : std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

inline float Input::padAxis(PadAxis axis) const {
  const float v = axes_[static_cast<int>(axis)];
  const float m = std::abs(v);
  if (m <= kPadDeadZone) return 0;
  return std::copysign((m - kPadDeadZone) / (1 - kPadDeadZone), v);
}

inline Vector2 Input::leftStick() const {
  const Vector2 v{axes_[static_cast<int>(PadAxis::LeftX)], axes_[static_cast<int>(PadAxis::LeftY)]};
  const float m = std::sqrt(v.x * v.x + v.y * v.y);
  if (m <= kPadDeadZone) return {0, 0};
  return v * (std::min(m, 1.0f) - kPadDeadZone) / (1 - kPadDeadZone) / m;
}

inline void Input::PadRemoved() {
  for (KeyCode k : held_) {
    if (k >= KeyCode::PadA) queued_up_.insert(k);
  }
  // A press the pad sent just before it went would otherwise be held with nothing to let go.
  std::erase_if(queued_down_, [](KeyCode k) { return k >= KeyCode::PadA; });
  for (float& a : axes_) a = 0;
}

inline void Input::StickKeys() {
  const float x = axes_[static_cast<int>(PadAxis::RightX)], y = axes_[static_cast<int>(PadAxis::RightY)];
  const std::pair<KeyCode, bool> keys[] = {{KeyCode::PadStickLeft, x < -kStickKeyTravel},
                                           {KeyCode::PadStickRight, x > kStickKeyTravel},
                                           {KeyCode::PadStickUp, y > kStickKeyTravel},
                                           {KeyCode::PadStickDown, y < -kStickKeyTravel}};
  for (auto [k, pushed] : keys) {
    if (pushed && held_.insert(k).second) down_.insert(k);
    if (!pushed && held_.erase(k)) up_.insert(k);
  }
}

}  // namespace gy
