#include "app/mission_autopilot.h"

#include <fmt/format.h>

#include "app/automation_driver.h"
#include "app/driver_commands.h"
#include "app/screen_reading.h"
#include "platform/core/engine.h"

namespace gy {
namespace {

// Frames the HUD may take to come up after a scene load, and a press may stay refused (a
// loading cover going), before the run counts as stuck.
constexpr int kStartFrames = 600;
constexpr int kRefusedFrames = 600;

// Releases every held button under `root`, as fingers lifted off the screen.
void LiftFingers(SceneObject& root) {
  if (Button* b = root.GetComponent<Button>(); b != nullptr && b->held()) b->PointerUp();
  for (SceneObject* child : root.children()) LiftFingers(*child);
}

}  // namespace

MissionAutopilot::Step HudAutopilot::Starting(std::string_view mission) {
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

bool HudAutopilot::PressOperation(SceneObject& root, std::string_view op) {
  SceneObject* button = ButtonRunning(root, op);
  if (button == nullptr) Stuck(fmt::format("'{}' is up with no button that runs {}", root.Path(), op));
  return Press(*button);
}

void HudAutopilot::Refused(std::string_view doing, const std::string& why) {
  if (++refused_ > kRefusedFrames) Stuck(fmt::format("{}: {}", doing, why));
}

std::string HudAutopilot::GoalText() const {
  if (const SceneObject* goal = goal_.get()) {
    return fmt::format("goal: {} '{}' at {}", goalName_, goal->Path(), PointText(VolumeCentre(*goal)));
  }
  return "goal: " + goalName_;
}

}  // namespace gy
