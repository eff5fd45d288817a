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
//   {"crane", IsCraneMission, MakeCraneAutopilot},   // one line per kind, in MissionAutopilotKinds
//
// The kinds: "crane" (crane_autopilot.h, the garage) and "outdoor" (outdoor_autopilot.h, the
// truck and the parts shop). The `autopilot` command takes the first kind whose `runs` says
// the mission is on screen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gy {

class AutomationDriver;
class Engine;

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

struct MissionAutopilotKind {
  std::string name;
  std::function<bool(Engine&)> runs;
  std::function<std::unique_ptr<MissionAutopilot>(AutomationDriver&, Engine&)> make;
};

// The kinds the `autopilot` command knows, in the order they are asked.
const std::vector<MissionAutopilotKind>& MissionAutopilotKinds();

}  // namespace gy
