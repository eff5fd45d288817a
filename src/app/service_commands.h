// The driver's commands for the simulated phone's services:
//   clock                     the local date and time the game sees, and where it comes from
//   clock advance SECONDS     lets time pass (kept for the next run in the data directory)
//   notifications             every local notification: channel, id, title, fire time, status
// docs/automation.md shows each with a sample reply.
#pragma once

namespace gy {

class AutomationDriver;
class Engine;

void AddServiceCommands(AutomationDriver& driver, Engine& engine);

}  // namespace gy
