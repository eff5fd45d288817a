// MissionAutopilot: plays the running mission to its end with a player's inputs only, for the
// driver's `autopilot` command: the proof that every mission can be finished, and the
// measure of how fast a headless run plays.
//
// One autopilot per kind of mission. Before every frame the driver asks it to look at the
// screen and act as a player would (the stick, the shown buttons, hold buttons); it never
// moves an object or calls a component's operation behind the HUD. It answers Completed once
// the mission's completion panel shows, and raises DriverError naming where it is stuck
// (the job, the goal, the character's place) when it cannot go on.
//
//   return HudMissionKind<CraneAutopilot, UIManager>("crane");   // one kind, on its HUD
//
// The kinds: "crane" (crane_autopilot.h, the garage) and "outdoor" (outdoor_autopilot.h, the
// truck and the parts shop), listed in MissionAutopilotKinds. The `autopilot` command takes
// the first kind whose `runs` says the mission is on screen.
//
// Each kind derives from HudAutopilot, which does what every mission's HUD asks alike:
// waiting for the HUD, taking over with the fingers off, presses through the driver's check,
// the end of the mission and its pause, the walk to a goal on a planned path, and the goal
// named in an error. A kind's Act reads
//   if (hud == nullptr) return Starting("crane");
//   TakeOver({&hud->TPControls, &hud->CraneControls});
//   if (const std::optional<Step> end = EndOrPause({...})) return *end;
//   ... what is its own: the crane, the truck, the shop, which goal to walk to.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autopilot/walker.h"
#include "platform/core/component.h"
#include "platform/base/ref.h"

namespace gy {

class AutomationDriver;
class Engine;
class SceneObject;

class MissionAutopilot {
 public:
  enum class Step { Playing, Completed };
  virtual ~MissionAutopilot() = default;
  // Acts for the next frame.
  virtual Step Act() = 0;
  // Lets go of the stick and every held button (the run ends, or is cut short).
  virtual void LetGo() = 0;
  // Where the run stands, for an error: "job 2, goal: the drop point at (0.0, 3.1), ...".
  virtual std::string Where() const = 0;
};

class HudAutopilot : public MissionAutopilot {
 protected:
  // What a mission's HUD shows at its end and at a pause.
  struct MissionPanels {
    const Ref<SceneObject>& complete;
    const Ref<SceneObject>& failed;
    const Ref<SceneObject>& pause;
    bool completing;  // the last goal is met: the celebration runs on to `complete`
  };

  HudAutopilot(AutomationDriver& driver, Engine& engine) : driver_(driver), engine_(engine) {}

  // A frame with the HUD not up yet: waited out for a while, then "the `mission` mission did
  // not start".
  Step Starting(std::string_view mission);
  // Lifts every finger off `panels` the first time; true that time, false ever after.
  bool TakeOver(std::initializer_list<const Ref<SceneObject>*> panels);
  // The completion panel answers Completed, the failure panel raises, the celebration is
  // waited out and the pause panel resumed, each with the fingers off; nullopt when none of
  // them is up and the mission plays on.
  std::optional<Step> EndOrPause(const MissionPanels& hud);

  [[noreturn]] void Stuck(const std::string& why) const;
  // Presses a button as a finger would; false while it cannot be pressed yet.
  bool Press(SceneObject& button);
  // Presses the first of `buttons` a finger can reach.
  bool PressFirstOf(const std::vector<SceneObject*>& buttons);
  // The button under `root` that runs `op`; one missing is stuck.
  SceneObject& OperationButton(SceneObject& root, std::string_view op);
  bool PressOperation(SceneObject& root, std::string_view op) { return Press(OperationButton(root, op)); }
  // The screen took a finger (a press, a hold): refusals count from nothing again.
  void Taken() { refused_ = 0; }
  // The screen refused a finger this frame, for `why`; refused for long, the run is stuck
  // with "`doing`: `why`".
  void Refused(std::string_view doing, const std::string& why);
  // "goal: the pick point 'JobHandler/Job0/PickPoint' at (...)", for Where.
  std::string GoalText() const;

  // The thumb on the walking controls of `panel` (else on the first ones shown), taken anew
  // when the controls change; shown controls without a stick are stuck.
  Walker& Thumb(SceneObject& panel);
  // Walks the thumb Thumb put on the stick to `goal`, which becomes `goal_`, along a path
  // planned round the floor's solid colliders; on a large map only those within `nearTheWay`
  // of the straight way there. A new goal is planned afresh; a blocked walk is planned again a
  // few times before it is stuck.
  void WalkTo(SceneObject& goal, std::optional<float> nearTheWay = std::nullopt);
  // The thumb off the stick, if it was ever on it; StopWalk forgets the way too, so a walk
  // to the same goal later plans afresh.
  void ReleaseStick();
  void StopWalk();

  AutomationDriver& driver_;
  Engine& engine_;
  // What the run is after now, for its errors; the object is unset while it waits.
  Ref<SceneObject> goal_;
  std::string goalName_ = "none yet";

 private:
  void PlanWalk(std::optional<float> nearTheWay);

  bool tookOver_ = false;
  int waiting_ = 0;
  int refused_ = 0;
  std::optional<Walker> walker_;
  PathFollower follower_;
  int replans_ = 0;
};

struct MissionAutopilotKind {
  std::string name;
  std::function<bool(Engine&)> runs;
  std::function<std::unique_ptr<MissionAutopilot>(AutomationDriver&, Engine&)> make;
};

// Whether `hud` is there, in the active scene: a mission's HUD is published as its scene is
// created, so its kind runs from then on (the autopilot waits out the rest of the start).
bool InActiveScene(const Component* hud, Engine& engine);

// The kind played by `Pilot` while the HUD `Hud::instance` is in the active scene.
template <class Pilot, class Hud>
MissionAutopilotKind HudMissionKind(std::string name) {
  return {std::move(name), [](Engine& engine) { return InActiveScene(Hud::instance.get(), engine); },
          [](AutomationDriver& driver, Engine& engine) -> std::unique_ptr<MissionAutopilot> {
            return std::make_unique<Pilot>(driver, engine);
          }};
}

// The kinds the `autopilot` command knows, in the order they are asked.
const std::vector<MissionAutopilotKind>& MissionAutopilotKinds();

}  // namespace gy
