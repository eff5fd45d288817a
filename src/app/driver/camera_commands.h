// The driver's `camera` command, and what it reads: the camera the scene is drawn from, what
// it follows, and whether it keeps that in view.
//
//   CameraView view = ReadCameraView(engine);
//   view.sees     // the segment from the lens to the target's centre crosses no solid collider
//   view.inside   // the lens lies inside a solid collider
//
// The mission measures sample it while the player walks or drives (tests/app).
#pragma once

#include <string>

#include "platform/base/math.h"

namespace gy {

class AutomationDriver;
class Camera;
class Engine;
class SceneObject;

struct CameraView {
  const Camera* camera = nullptr;  // none: no camera draws the scene
  Vector3 position{0, 0, 0};
  const SceneObject* target = nullptr;  // what its FollowCamera follows, if it has one
  std::string targetKind;               // "character", "truck", or "object"
  Vector3 centre{0, 0, 0};              // of the target: its first solid collider's, else its origin
  bool sees = false;                    // false without a target
  const SceneObject* insideOf = nullptr;
  bool inside() const { return insideOf != nullptr; }
};

CameraView ReadCameraView(Engine& engine);

void AddCameraCommand(AutomationDriver& driver, Engine& engine);

}  // namespace gy
