// PlayerStart: puts the walking character on the level's start marker when the garage scene
// is created, and turns the follow camera to look the way the marker faces.
//
// Each level template carries its own marker tagged "PlayerPos", and LevelHandler creates
// the level (clamping a damaged "LevelNo") in its creation step. Reading the marker here,
// after it, keeps one rule for which level is played, LevelHandler's, instead of a second
// clamp in the scene builder. Its object must come after LevelHandler's in the hierarchy, as
// creation steps run in hierarchy order. With no marker the character stays where the scene
// put it (LevelHandler has logged the missing marker).
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/ref.h"

namespace gy {

class FollowCamera;

class PlayerStart : public ComponentOf<PlayerStart> {
 public:
  static constexpr std::string_view kClassName = "PlayerStart";

  Ref<FollowCamera> follow;  // optional: given the marker's yaw

  void OnCreate() override;
};

}  // namespace gy
