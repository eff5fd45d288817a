// ChaseYaw: turns a FollowCamera round behind its target.
//
// With a sharpness above 0 (the driving camera) every frame the follow camera's yaw closes a
// part of the gap to the target's heading, 1 − e^(−sharpness × frame time), like the follow
// camera's own trailing. With 0 (the walking camera, whose yaw the walking input is relative
// to) it keeps its yaw while the target walks. Either takes its place behind the target at
// once when it is shown and when the target is set down somewhere else (a cut-scene puts the
// player beside the truck, facing the way to go).
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gy {

class FollowCamera;

class ChaseYaw final : public ComponentOf<ChaseYaw> {
 public:
  static constexpr std::string_view kClassName = "ChaseYaw";

  Ref<FollowCamera> follow;
  float sharpness = 3;        // per second; 0 keeps the yaw but for jumps
  float jumpDistance = 4;     // metres between two frames that count as being set down

  void OnEnable() override;
  void OnFrame() override;

 private:
  float TargetYaw() const;
  void TakePlace();

  Vector3 last_{0, 0, 0};
};

}  // namespace gy
