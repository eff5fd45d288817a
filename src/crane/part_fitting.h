// PartFitting: the moment a part goes onto the car, and the mark of where it goes.
//
// Per job the scene pairs three objects: the part's look as carried (in the character's hands,
// or hanging under the crane's magnet), its look as it arrives on the car (child 1 of the
// job's `carParts` entry, shown by the drop or by the magnet) and a ghost, a translucent copy
// at its place on the car. The component only watches and moves looks; the job sequence
// (Player_Controller, Magnit) runs as it always does:
//   - while a part is carried, its ghost waits at its place (and only then);
//   - when the car's look appears in a frame after which the carried one has gone, the car's
//     look travels from where the carried one was, along a short arc over the straight line,
//     for kTravelSeconds of game time, then seats exactly at its own place with a clank and a
//     burst of sparks. The travel ends well inside the shortest wait that follows a fit (the
//     magnet's 2 s; a drop's close-up is 3 s).
// It acts after the frame (OnAfterFrame), when the frame's buttons, contacts and delayed calls
// have shown and hidden what they do.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/base/list.h"
#include "platform/base/math.h"
#include "platform/base/ref.h"
#include "platform/core/scene_object.h"

namespace gy {

class AudioSource;
class ParticleSystem;

struct WorldPose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
};

// The pose of a part a fraction `t` (0..1) along its way from `from` to `to`: eased in and
// out, over an arc that rises above the straight line by a little more for a longer way, the
// turn spread over the way. Exactly `from` at 0 and exactly `to` at 1.
WorldPose FittingArcPose(const WorldPose& from, const WorldPose& to, float t);
// How far the arc's middle rises above the middle of the straight line, metres.
float FittingArcLift(float distance);

class PartFitting : public ComponentOf<PartFitting> {
 public:
  static constexpr std::string_view kClassName = "PartFitting";
  static constexpr int kExecutionOrder = 50;  // after the controller and the HUD
  static constexpr float kTravelSeconds = 1.4f;
  static constexpr std::string_view kClankClip = "clank";

  // --- scene-set inputs, per job -------------------------------------------------------------
  List<Ref<SceneObject>> carried = List<Ref<SceneObject>>().Named("carried");    // the look as carried; unset where none
  List<Ref<SceneObject>> arriving = List<Ref<SceneObject>>().Named("arriving");  // the look that arrives on the car
  List<Ref<SceneObject>> ghosts = List<Ref<SceneObject>>().Named("ghosts");      // the place on the car
  Ref<ParticleSystem> sparks;
  Ref<AudioSource> clank;

  void OnStart() override;
  void OnAfterFrame() override;

  // The job's part is on the car (its `carParts` entry, the arriving look's parent, shown)
  // and has stopped travelling.
  bool Seated(int job) const;
  // The job whose part is on its way to its place, if any.
  std::optional<int> travelling() const;

 private:
  struct Travel {
    int job = 0;
    WorldPose from, to;
    Vector3 restPosition{0, 0, 0};  // local
    Quaternion restRotation{1, 0, 0, 0};
    double startedAt = 0;
  };
  void Begin(int job, const WorldPose& from);
  void Move();
  void Seat();
  void ShowGhosts();

  std::vector<bool> carried_before_;
  std::vector<WorldPose> carried_pose_;
  std::optional<Travel> travel_;
};

}  // namespace gy
