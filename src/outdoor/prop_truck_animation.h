// PropTruckAnimation: plays the prop truck's two cut-scenes from its Animator's triggers.
//
// The outdoor mission fires "PlayerSitIn" (the driver gets in) or "PlayerInOut" (the driver
// gets out) on the prop truck's Animator and enables it; this component notices the new
// trigger, names the state it plays (Animator::Play) and moves the driver figure (the truck's
// child 0) between the ground beside the driver's door and the seat over `seconds`. It reads
// the triggers' counts and leaves the triggers themselves set, so a client or a test still
// sees what was fired. Disabled, the Animator holds the figure where it is.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/base/math.h"

namespace gy {

class PropTruckAnimation final : public ComponentOf<PropTruckAnimation> {
 public:
  static constexpr std::string_view kClassName = "PropTruckAnimation";
  static constexpr std::string_view kSitIn = "PlayerSitIn";
  static constexpr std::string_view kGetOut = "PlayerInOut";

  static constexpr Vector3 kSeat{-0.45f, 0.05f, 1.2f};    // the driver figure's place in the cab (head under its roof)
  static constexpr Vector3 kOutside{-1.7f, 0.0f, 1.2f};  // on the ground beside the driver's door

  Vector3 seat = kSeat;
  Vector3 outside = kOutside;
  float seconds = 2.5f;                 // inside the 3 s the cut-scene lasts

  // How far the state playing now has come, 0 to 1.
  float progress() const { return progress_; }

  void OnFrame() override;

 private:
  void Pose();

  int sitIns_ = 0, getOuts_ = 0;
  std::string playing_;
  float progress_ = 1;
};

}  // namespace gy
