// FigurePose: turns a jointed figure's joints every frame, so the character walks, runs,
// breathes, carries, sits and climbs instead of gliding as a statue.
//
// The figure (see Figure() in scenes/scene_building.h) has its objects' origins at its
// joints: Hips (the pelvis, which bobs), Torso (the waist) with Head (the neck) and the arms
// (LeftArm at the shoulder, LeftForearm at the elbow), and the legs (LeftLeg at the hip,
// LeftShin at the knee). The component finds them by name under its own object when created
// and only ever sets their local rotations and the pelvis's height, so colliders, the
// figure's own place and its scale stay the scene's.
//
// What it poses from, all of it read, none of it kept by the game for this:
//   - `animator`: its "Speed" float, the metres per second the character really walked (the
//     character controller writes it); the stride cycle advances at StrideFrequency(speed)
//     and the walk blends into a run between kRunFrom and kRunFull;
//   - `hands`: while one of its children is shown the figure holds it before its chest;
//   - `stance`: kSeated sits (the crane's operator); kClimbing climbs between `ground` and
//     `seat`, points in the parent's space, by how far along that way the figure stands (the
//     prop truck's cut-scene moves the driver; the pose follows wherever it has got to).
// Time is game time (frame time), so a paused game holds the pose and headless runs repeat.
//
// The limbs, and the cap, hands and boots that ride on them (Head/Cap, LeftForearm/LeftHand,
// LeftShin/LeftBoot), show their character.glb nodes; each keeps its primitive look in a
// child "Look", which is what shows when the model file or its node is missing. Which of the
// two is drawn is settled once per piece, when the component is created.
#pragma once

#include <array>
#include <string_view>

#include "effects/figure_measures.h"
#include "platform/base/math.h"
#include "platform/base/ref.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace gy {

class Animator;
class Engine;

// One moment of the figure's motion, what a pose is worked out from.
struct FigureMotion {
  float speed = 0;     // metres per second over the floor
  float stride = 0;    // where in the stride cycle, in cycles (only the fraction counts)
  float breath = 0;    // seconds of the idle breath (only its place in the breath counts)
  float carry = 0;     // 0 empty-handed .. 1 holding a part before the chest
  bool seated = false;
  float climb = -1;    // 0 on the ground beside the truck .. 1 in its seat; below 0: not climbing
};

// Local euler angles (degrees) of each joint and the pelvis's height above the feet.
struct FigureJoints {
  float hipsHeight = 0;
  Vector3 torso{0, 0, 0}, head{0, 0, 0};
  std::array<Vector3, 2> arm{}, forearm{}, leg{}, shin{};  // [0] left, [1] right
};

// The figure's measures as the game reads them once from assets/figure.json (the built-in
// ones, with an error line per problem, where the file or an entry is wrong).
const FigureMeasures& FigureMeasuresOf(Engine& engine);

class FigurePose final : public ComponentOf<FigurePose> {
 public:
  static constexpr std::string_view kClassName = "FigurePose";
  enum class Stance { kStanding, kSeated, kClimbing };

  static constexpr float kRunFrom = 2.6f, kRunFull = 4.2f;  // m/s: the walk turns into a run
  static constexpr float kBreathSeconds = 4.0f;               // one idle breath

  // Stride cycles per second at `speed` m/s: quicker steps as the character goes faster,
  // each also longer, as people walk; 0 standing still.
  static float StrideFrequency(float speed);
  // The joints at one moment of a figure of measures `m`.
  static FigureJoints Pose(const FigureMotion& motion, const FigureMeasures& m);
  // Where a figure of measures `m` holds a part, in its own space: the middle between its
  // palms, carrying and standing still. A held part's near face belongs there.
  static Vector3 HoldPoint(const FigureMeasures& m);

  Stance stance = Stance::kStanding;
  Ref<Animator> animator;
  Ref<SceneObject> hands;
  Vector3 ground{0, 0, 0}, seat{0, 0, 0};

  // The motion posed in the latest frame.
  const FigureMotion& motion() const { return motion_; }
  // Whether the limbs show their primitive stand-ins (the model missing).
  bool standIns() const { return stand_ins_; }
  // The measures its joints were built with.
  const FigureMeasures& measures() const { return *measures_; }

  // Sets the joints to `j` (each frame's pose; a test poses a moment of its own).
  void Apply(const FigureJoints& j);

  void OnCreate() override;
  void OnAfterFrame() override;

 private:
  void ChooseLooks();
  bool Carrying() const;
  float Climb() const;

  SceneObject* hips_ = nullptr;
  SceneObject* torso_ = nullptr;
  SceneObject* head_ = nullptr;
  std::array<SceneObject*, 2> arm_{}, forearm_{}, leg_{}, shin_{};
  std::array<SceneObject*, 2> hand_{}, boot_{};
  SceneObject* cap_ = nullptr;
  const FigureMeasures* measures_ = nullptr;
  FigureMotion motion_;
  bool stand_ins_ = true;
};

}  // namespace gy
