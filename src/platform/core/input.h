// Input: the keys of the device as the game sees them in one frame. Presses are queued by the
// driver or the desktop client at any time and become this frame's "down" keys in the input
// phase, so a press is seen by exactly one frame's callbacks. The device's tilt is read as
// it stands when asked.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/base/math.h"

namespace gy {

enum class KeyCode { Escape, UpArrow, DownArrow, LeftArrow, RightArrow, W, A, S, D, Space, Return, LeftShift, E, P, R, F };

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
  }

 private:
  std::set<KeyCode> down_, held_, up_, tapped_;
  std::set<KeyCode> queued_down_, queued_up_, queued_tap_;
  Vector3 acceleration_{0, 0, -1};
};

}  // namespace gy
