/*
 * Plays a garage crane mission one frame at a time. Each Act reads which HUD panel is shown and
 * closes a tutorial, walks to the job's goal, works the crane or waits. For the crane, a plan from
 * the solver becomes a queue of button holds that run one after another over many frames. A queue
 * that runs out before the part is lifted or placed is planned again from the pose then reached.
 * The HUD and the player are looked up anew each frame, while the lift stage, the queue and the
 * goal last between frames.
 */
#include "app/autopilot/crane_autopilot.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "app/driver/automation_driver.h"
#include "app/autopilot/crane_solver.h"
#include "app/driver/driver_commands.h"
#include "app/autopilot/screen_reading.h"
#include "core/pref_keys.h"
#include "crane/bot_script.h"
#include "crane/car_assemble.h"
#include "crane/garage_car_parts.h"
#include "crane/garage_goal.h"
#include "crane/job_handler.h"
#include "crane/magnet_table.h"
#include "crane/magnit.h"
#include "crane/player_controller.h"
#include "crane/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"

namespace gy {
namespace {

// Plans of the crane after a pose that did not touch.
constexpr int kMaxCraneTries = 4;

class CraneAutopilot final : public HudAutopilot {
 public:
  CraneAutopilot(AutomationDriver& driver, Engine& engine) : HudAutopilot(driver, engine) {}

  Step Act() override;
  void LetGo() override;
  std::string Where() const override;

 private:
  // Moves forward only; a part seen on the car leads to Placed from either earlier stage.
  enum class Lift { ToPart, ToDestination, Placed };
  // A button and the frames it stays down. One frame turns a joint by one degree, so `frames` is
  // the size of the planned angle.
  struct Hold {
    Ref<SceneObject> button;
    int frames = 0;
  };

  void Walk(UIManager& hud, Player_Controller& player);
  void Crane(UIManager& hud);
  void PlanCrane(const BotScript& arm, const Magnit& magnet, SceneObject& target, UIManager& hud);
  bool HoldStep();
  void ReleaseHold();

  Lift lift_ = Lift::ToPart;
  std::vector<Hold> holds_;
  // Index of the running entry in `holds_`; once it equals the size, a new plan is due.
  std::size_t hold_ = 0;
  // Frames the current button has been down; 0 means it is not pressed yet.
  int held_ = 0;
  // Plans made for the present target; the count starts again when the part is lifted.
  int craneTries_ = 0;
  // Kept for the text of Where; the crane itself runs from `holds_`.
  std::optional<CranePlan> plan_;
  Ref<Magnit> magnet_;
  Ref<BotScript> arm_;
};

// Stuck adds this to its errors, even while no player exists yet, so a missing player gives job -1
// and no position.
std::string CraneAutopilot::Where() const {
  std::string where =
      fmt::format("job {}, {}", Player_Controller::instance ? Player_Controller::instance->JobNo : -1, GoalText());
  if (const Player_Controller* player = Player_Controller::instance.get()) {
    where += ", the character at " + PointText(player->transform().position());
  }
  if (plan_) where += fmt::format(", the magnet planned to {} ({:.2f} m off)", PointText(plan_->magnet), plan_->distance);
  return where;
}

MissionAutopilot::Step CraneAutopilot::Act() {
  UIManager* hud = UIManager::instance.get();
  Player_Controller* player = Player_Controller::instance.get();
  if (hud == nullptr || player == nullptr) return Starting("crane");
  // Has to come before the autopilot's own presses, because it lifts whatever is held under these
  // two panels.
  TakeOver({&hud->TPControls, &hud->CraneControls});
  if (const std::optional<Step> end = EndOrPause({hud->LevelComplete, hud->LevelFailed, hud->PausePanel, hud->completing()})) {
    return *end;
  }
  // The first mission shows both tutorials, one over the other: close the one on top.
  std::vector<SceneObject*> closers;
  for (const Ref<SceneObject>* tutorial : {&hud->CraneControlstutorial, &hud->TPControlsTutorial}) {
    if (Shown(*tutorial)) closers.push_back(&OperationButton(**tutorial, "tutorialend"));
  }
  if (!closers.empty()) {
    ReleaseStick();
    // A covered button refuses the press and the next in the list is tried, so the second tutorial
    // closes on a later frame.
    PressFirstOf(closers);
    return Step::Playing;
  }
  if (Shown(hud->CraneControls)) {
    Crane(*hud);
  } else if (Shown(hud->TPControls)) {
    Walk(*hud, *player);
  } else {
    // A close-up or the celebration: nothing to do but wait.
    goal_ = nullptr;
    goalName_ = "the end of the close-up";
  }
  return Step::Playing;
}

void CraneAutopilot::Walk(UIManager& hud, Player_Controller& player) {
  // WalkTo raises without a walker, so the thumb is set up first.
  Walker& walker = Thumb(*hud.TPControls);
  const List<Ref<SceneObject>>& markers = JobHandler::instance->JobsPark;
  if (player.JobNo < 0 || player.JobNo >= static_cast<int>(markers.size())) {
    Stuck(fmt::format("the job has no marker ({} markers)", markers.size()));
  }
  const std::optional<GarageGoal> next = GarageGoalOf(player, *JobHandler::instance);
  SceneObject* goal = next ? next->point : nullptr;
  std::vector<Ref<SceneObject>> buttons;
  if (goal != nullptr) {
    goalName_ = std::string(next->name);
    // Only buttons that fit this kind of goal are looked for, so one shown for the other kind is
    // not pressed.
    if (goal->CompareTag(Player_Controller::kDropPointTag)) {
      buttons = {hud.DropPointObjBtn};
    } else {
      buttons = {hud.pickpointSmallObjBtn, hud.pickpointBigObjBtn, hud.CranePointObjBtn};
    }
  }
  if (goal == nullptr) {
    // Between two jobs: the next marker is not up yet.
    walker.Release();
    // With the goal unset, the next WalkTo plans a new path and starts its count of replans again.
    goal_ = nullptr;
    goalName_ = "the next job's marker";
    return;
  }
  // Tested before walking on, since the button can show before the character reaches the point's
  // centre. A refused press is tried again next frame.
  for (const Ref<SceneObject>& button : buttons) {
    if (Shown(button)) {
      StopWalk();
      Press(*button);
      return;
    }
  }
  WalkTo(*goal);
}

void CraneAutopilot::Crane(UIManager& hud) {
  ReleaseStick();
  const std::optional<MagnetTarget> target = MagnetTargetOfLevel(keys::LevelNo.Read(engine_.prefs()));
  if (!target) Stuck("the crane controls are up on a level without a crane job");
  // Looked up once: a search of the scene every frame would cost more than the frame.
  if (!magnet_) magnet_ = engine_.FindComponent<Magnit>();
  if (!arm_) arm_ = engine_.FindComponent<BotScript>();
  const Magnit* magnet = magnet_.get();
  const BotScript* arm = arm_.get();
  if (magnet == nullptr || arm == nullptr) Stuck("the crane has no magnet or no arm");

  // What the screen shows: the part hanging under the magnet, then the part on the car.
  const bool placed = Shown(CarAssemble::instance->carParts[target->job]);
  // Either sign is enough: the copy under the magnet is shown, or the loose part in the garage is
  // not.
  const bool lifted = Shown(magnet->CarTop[target->slot]) || !Shown(GarageCarParts::instance->GaragePart[target->job]);
  if (placed || lift_ == Lift::Placed) {
    if (lift_ != Lift::Placed) ReleaseHold();
    lift_ = Lift::Placed;
    goalName_ = "the count of the crane job";
    return;
  }
  if (lifted && lift_ == Lift::ToPart) {
    // Goes before the clear: ReleaseHold finds the pressed button through `holds_` and `hold_`, so
    // clearing first would leave it down.
    ReleaseHold();
    lift_ = Lift::ToDestination;
    holds_.clear();
    hold_ = 0;
    craneTries_ = 0;
  }
  const std::string_view tag = lift_ == Lift::ToPart ? target->partTag : target->destinationTag;
  SceneObject* aim = goal_.get();
  // The scene is searched only when the last goal is gone, hidden or without the stage's tag, as
  // after the lift.
  if (aim == nullptr || !aim->activeInHierarchy() || !aim->CompareTag(tag)) {
    aim = engine_.FindByTag(tag);
    goal_ = aim;
    goalName_ = fmt::format("the magnet's target tagged \"{}\"", tag);
  }
  if (aim == nullptr) Stuck(fmt::format("no object tagged \"{}\" is shown", tag));
  // True at the start of a stage, and again when every hold has run and the part is still not
  // lifted or placed.
  if (hold_ >= holds_.size()) PlanCrane(*arm, *magnet, *aim, hud);
  HoldStep();
}

void CraneAutopilot::PlanCrane(const BotScript& arm, const Magnit& magnet, SceneObject& target, UIManager& hud) {
  // Four plans are allowed for a target and the fifth call raises. A plan with nothing to turn
  // leaves the queue empty, so it costs one try per frame.
  if (++craneTries_ > kMaxCraneTries) Stuck("the magnet does not touch its target");
  const CranePose pose = PoseOf(arm, magnet.object());
  const CranePlan plan = SolveCrane(pose, VolumeCentre(target), ArmLimits());
  plan_ = plan;

  SceneObject& panel = *hud.CraneControls;
  const auto button = [&](const char* op) -> Ref<SceneObject> {
    SceneObject* b = ButtonRunning(panel, op, true);
    if (b == nullptr) Stuck(fmt::format("the crane controls have no button held for {}", op));
    return b;
  };
  // The sign picks the button and the size gives the frames: a turn of -30 holds
  // FirstBoneRotationDownN for 30 frames. All three buttons must exist, even for a joint that
  // stays still.
  const Hold turn{button(plan.turn >= 0 ? "FirstBoneRotationDown" : "FirstBoneRotationDownN"), std::abs(plan.turn)};
  const Hold first{button(plan.first >= 0 ? "SecondBoneRotationDownP" : "SecondBoneRotationDownN"), std::abs(plan.first)};
  const Hold second{button(plan.second >= 0 ? "ThirdBoneRotationDownP" : "ThirdBoneRotationDownN"), std::abs(plan.second)};
  // Lift first, turn, then lower: a load swung low could sweep what stands below it.
  const bool firstLifts = Moved(pose, 0, plan.first, 0).magnet.y > pose.magnet.y;
  // Each segment is judged alone from the starting pose. One that does not move counts as lowering
  // and is dropped below for its zero frames.
  const bool secondLifts = Moved(pose, 0, 0, plan.second).magnet.y > pose.magnet.y;
  holds_.clear();
  hold_ = 0;
  held_ = 0;
  // With first 12 (raising), turn -30 and second -5 (lowering), the first pass queues 12 frames of
  // the first segment and 30 of the turn, and the second pass 5 of the second segment.
  for (bool lifting : {true, false}) {
    if (firstLifts == lifting && first.frames > 0) holds_.push_back(first);
    if (secondLifts == lifting && second.frames > 0) holds_.push_back(second);
    if (lifting && turn.frames > 0) holds_.push_back(turn);
  }
}

// One frame of the current hold: down at its start, up once it has run its frames.
bool CraneAutopilot::HoldStep() {
  // Loops so that one button's release and the next one's press fall in the same call. For 3
  // frames, the first call presses, two more count to 3 and the fourth releases.
  while (hold_ < holds_.size()) {
    Hold& h = holds_[hold_];
    SceneObject& o = *h.button;
    if (held_ == 0) {
      try {
        PressableButton(driver_, engine_, o).PointerDown();
      } catch (const DriverError& e) {
        // `held_` stays 0, so the next frame tries the same button again until Refused gives up.
        Refused("a crane button cannot be held", e.what());
        return false;
      }
      Taken();
      held_ = 1;
      return true;
    }
    if (held_ < h.frames) {
      ++held_;
      return true;
    }
    ReleaseHold();
    ++hold_;
  }
  return false;
}

void CraneAutopilot::ReleaseHold() {
  // A button that is gone or already up is left alone, so this may be called at any time. Moving
  // `hold_` on is left to the caller.
  if (hold_ < holds_.size() && held_ > 0) {
    if (Button* b = holds_[hold_].button ? holds_[hold_].button->GetComponent<Button>() : nullptr; b && b->held()) {
      b->PointerUp();
    }
  }
  held_ = 0;
}

void CraneAutopilot::LetGo() {
  ReleaseHold();
  ReleaseStick();
}

}  // namespace

// The controller follows the HUD at the scene's start, which the autopilot waits for.
MissionAutopilotKind CraneAutopilotKind() { return HudMissionKind<CraneAutopilot, UIManager>("crane"); }

}  // namespace gy
