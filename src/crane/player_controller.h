// Player_Controller: the job sequence of a crane mission, on the walking character.
//
// The character walks into the tagged trigger volumes of the garage: a pick point ("PickPoint"
// for a small part, "PickPointBig" for a big one), a drop point at the car ("DropPoint") or
// the crane's operating point ("OperateMachine"). Entering one stores it and shows the
// matching action button of the HUD; leaving it hides the button and keeps the stored point.
// The buttons run the actions:
//   pick   the part appears in the character's hands, the loose part and the pick point go,
//          the job's next marker (child 1 of the pick point's parent) appears, and the
//          character walks slower with its carrying walk (0.3 small, 0.2 big);
//   drop   the part appears on the car, and a 3 s close-up from the part's viewpoint (child 0
//          of its `carParts` entry) ends in waitforActionCam: the part takes its fitted look,
//          and either the level is complete (its job count reached) or the next job's marker
//          shows and its help text is typed;
//   crane  the character takes the crane's seat: the crane controls replace the walking
//          ones, the action camera looks at the car, and the magnet (Magnit) finishes the job
//          through magnitcom. A crane job is the last of its level.
// The buttons check nothing: they act on the stored point and the current JobNo. The scene
// hides each action button in the same press, so one stay in a trigger acts once. The job
// count and the crane's seat marker are those of the level the HUD set the mission up for
// (UIManager::playedLevel), so a damaged "LevelNo" plays one level throughout.
//
// It runs before the HUD (kExecutionOrder): at scene start it publishes `instance` and loads
// JobNo from "JObNo", which the HUD wrote in its creation step, before the HUD's own start
// reads the help text of JobNo.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/list.h"
#include "platform/base/ref.h"
#include "platform/core/scene_object.h"

namespace gy {

class Animator;
class CharacterController;

class Player_Controller : public ComponentOf<Player_Controller> {
 public:
  static constexpr std::string_view kClassName = "Player_Controller";
  static constexpr int kExecutionOrder = -50;  // before UIManager
  static void DeclareOperations(Operations<Player_Controller>& ops);

  static constexpr std::string_view kPickPointTag = "PickPoint";
  static constexpr std::string_view kPickPointBigTag = "PickPointBig";
  static constexpr std::string_view kDropPointTag = "DropPoint";
  static constexpr std::string_view kOperateMachineTag = "OperateMachine";

  static inline Ref<Player_Controller> instance;

  // --- scene-set inputs ----------------------------------------------------------------------
  Ref<SceneObject> ActionCam;
  Ref<SceneObject> PlayerCam;
  List<Ref<SceneObject>> jobsObj = List<Ref<SceneObject>>().Named("jobsObj");  // per job: the part in the hands
  List<int> HowmanyJobs = List<int>().Named("HowmanyJobs");                    // per level: its job count
  Ref<Animator> PlayerAnimator;
  Ref<SceneObject> PlayerMesh;  // the character's visible body
  Ref<SceneObject> machinoperatchr;
  // The character controller package's component, whose movement-speed multiplier is set here.
  Ref<CharacterController> controller;

  // --- state ---------------------------------------------------------------------------------
  int JobNo = 0;
  int comcheck = 0;
  Ref<SceneObject> pickpointSmallObj;
  Ref<SceneObject> DropPointSmallObj;

  void OnStart() override;
  void OnTriggerBegin(Collider& other) override;
  void OnTriggerEnd(Collider& other) override;

  // --- buttons and delayed calls -------------------------------------------------------------
  void PickPointSmallOBjFunc();
  void PickPointBigOBjFunc();
  void DropPointOBJFunc();
  void CranePick();
  void waitforActionCam();
  void magnitcom();

 private:
  void Pick(bool big);
};

}  // namespace gy
