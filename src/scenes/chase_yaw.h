// ChaseYaw: swings a FollowCamera round behind its target as the target turns (the driving
// camera behind the truck), where the walking camera keeps its own yaw.
//
// Every frame the follow camera's yaw closes a part of the gap to the target's heading,
// 1 − e^(−sharpness × frame time), like the follow camera's own trailing. Shown again (the
// player gets back into the truck) it takes its place behind the target at once.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gy {

class FollowCamera;

class ChaseYaw final : public ComponentOf<ChaseYaw> {
 public:
  static constexpr std::string_view kClassName = "ChaseYaw";

  Ref<FollowCamera> follow;
  float sharpness = 3;  // per second

  void OnEnable() override;
  void OnFrame() override;

 private:
  float TargetYaw() const;
};

}  // namespace gy
