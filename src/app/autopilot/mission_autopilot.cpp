/*
 * Holds what the mission autopilots share: waiting for a HUD, ending or resuming a mission,
 * pressing buttons and walking to a goal. What must outlast a frame, such as the counters, the
 * walker and the planned path, stays in the object between calls. Thumb has to run before WalkTo,
 * which steers the walker it made. Waits, refusals and replans are counted, and a count past its
 * limit ends in Stuck, which throws DriverError with the kind's own Where text.
 */
#include "app/autopilot/mission_autopilot.h"

#include <fmt/format.h>

#include "app/driver/automation_driver.h"
#include "app/driver/driver_commands.h"
#include "app/autopilot/path_planner.h"
#include "app/autopilot/screen_reading.h"
#include "crane/walking_controls.h"
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"

namespace gy {
namespace {

// Frames the HUD may take to come up after a scene load, and a press may stay refused (a
// loading cover going), before the run counts as stuck.
constexpr int kStartFrames = 600;
constexpr int kRefusedFrames = 600;
// Plans of a walk after it was blocked.
constexpr int kMaxReplans = 6;

// Releases every held button under `root`, as fingers lifted off the screen.
void LiftFingers(SceneObject& root) {
  if (Button* b = root.GetComponent<Button>(); b != nullptr && b->held()) b->PointerUp();
  for (SceneObject* child : root.children()) LiftFingers(*child);
}

}  // namespace

MissionAutopilot::Step HudAutopilot::Starting(std::string_view mission) {
  // 600 calls are waited out and the next one raises. The count is not reset, so separate waits in
  // one run add up.
  if (++waiting_ > kStartFrames) Stuck(fmt::format("the {} mission did not start", mission));
  return Step::Playing;
}

bool HudAutopilot::TakeOver(std::initializer_list<const Ref<SceneObject>*> panels) {
  if (tookOver_) return false;
  // Taking over from a player: every finger comes off the controls first.
  for (const Ref<SceneObject>* panel : panels) {
    if (SceneObject* p = panel->get()) LiftFingers(*p);
  }
  tookOver_ = true;
  return true;
}

// The order decides when several panels are up: completion wins over failure, and both over the
// celebration and the pause. LetGo comes before Stuck because Stuck throws.
std::optional<MissionAutopilot::Step> HudAutopilot::EndOrPause(const MissionPanels& hud) {
  if (Shown(hud.complete)) {
    LetGo();
    return Step::Completed;
  }
  if (Shown(hud.failed)) {
    LetGo();
    Stuck("the mission failed: the countdown ran out");
  }
  if (hud.completing) {
    LetGo();
    goal_ = nullptr;
    goalName_ = "the completion panel";
    return Step::Playing;
  }
  if (Shown(hud.pause)) {
    LetGo();
    PressOperation(*hud.pause, "Resumebtn");
    return Step::Playing;
  }
  return std::nullopt;
}

void HudAutopilot::Stuck(const std::string& why) const { throw DriverError(why + "; " + Where()); }

bool HudAutopilot::Press(SceneObject& button) { return PressFirstOf({&button}); }

bool HudAutopilot::PressFirstOf(const std::vector<SceneObject*>& buttons) {
  std::string why;
  // A refusal arrives as a DriverError and is kept as the reason instead of ending the run. Only
  // the last reason is reported, and the whole list counts as one refusal.
  for (SceneObject* b : buttons) {
    try {
      PressableButton(driver_, engine_, *b).Click();
      Taken();
      return true;
    } catch (const DriverError& e) {
      why = e.what();
    }
  }
  Refused("a press is refused", why);
  return false;
}

SceneObject& HudAutopilot::OperationButton(SceneObject& root, std::string_view op) {
  SceneObject* button = ButtonRunning(root, op);
  if (button == nullptr) Stuck(fmt::format("'{}' is up with no button that runs {}", root.Path(), op));
  return *button;
}

void HudAutopilot::Refused(std::string_view doing, const std::string& why) {
  // Counts refusals since the last Taken; frames without an attempt neither add to it nor reset
  // it.
  if (++refused_ > kRefusedFrames) Stuck(fmt::format("{}: {}", doing, why));
}

std::string HudAutopilot::GoalText() const {
  if (const SceneObject* goal = goal_.get()) {
    return fmt::format("goal: {} '{}' at {}", goalName_, goal->Path(), PointText(VolumeCentre(*goal)));
  }
  return "goal: " + goalName_;
}

Walker& HudAutopilot::Thumb(SceneObject& panel) {
  WalkingControls* controls = panel.GetComponent<WalkingControls>();
  if (controls == nullptr) controls = ShownWalkingControls(engine_);
  if (controls == nullptr) Stuck("the walking controls are shown but have no stick");
  // A walker belongs to one set of controls, so it is made again only when they are a different
  // object.
  if (!walker_ || &walker_->controls() != controls) walker_.emplace(*controls);
  return *walker_;
}

void HudAutopilot::WalkTo(SceneObject& goal, std::optional<float> nearTheWay) {
  if (!walker_) Stuck("a walk was asked for with no thumb on the walking controls");
  // `goal_` must be set before PlanWalk, which reads the destination from it.
  if (goal_.get() != &goal) {
    goal_ = &goal;
    replans_ = 0;
    PlanWalk(nearTheWay);
  }
  // After a false Push the new path is used in the same frame. Replans add up over the walk to one
  // goal, so the seventh raises even if the character moved in between.
  if (!follower_.Push(*walker_)) {
    if (++replans_ > kMaxReplans) Stuck("the walk is blocked");
    PlanWalk(nearTheWay);
    follower_.Push(*walker_);
  }
}

void HudAutopilot::PlanWalk(std::optional<float> nearTheWay) {
  // Floor points hold world x and z, so `y` of these vectors means z.
  const Vector2 from = walker_->floor();
  const Vector3 centre = VolumeCentre(*goal_);
  const Vector2 to{centre.x, centre.z};
  std::vector<FloorBox> obstacles = CollectFloorObstacles(engine_, walker_->character().object());
  if (nearTheWay) {
    // The map is large: only what lies near the way is planned round.
    const FloorBox near{glm::min(from, to) - Vector2(*nearTheWay), glm::max(from, to) + Vector2(*nearTheWay)};
    // From (2, 10) to (8, 4) with a margin of 5, the kept area runs from (-3, -1) to (13, 15). A
    // box that overlaps it even partly stays; one that only touches its edge goes.
    std::erase_if(obstacles, [&near](const FloorBox& b) {
      return !(b.max.x > near.min.x && b.min.x < near.max.x && b.max.y > near.min.y && b.min.y < near.max.y);
    });
  }
  if (!follower_.Start(PathPlanner(std::move(obstacles)), *walker_, to)) Stuck("no path leads there");
}

void HudAutopilot::ReleaseStick() {
  if (walker_) walker_->Release();
}

void HudAutopilot::StopWalk() {
  ReleaseStick();
  follower_.Clear();
}

bool InActiveScene(const Component* hud, Engine& engine) {
  return hud != nullptr && hud->object().scene() == engine.scenes().GetActiveScene();
}

}  // namespace gy
