// The driver's commands for the simulated phone's services:
//   clock                     the local date and time the game sees, and where it comes from
//   clock advance SECONDS     lets time pass (kept for the next run in the data directory)
//   notifications             every local notification: channel, id, title, fire time, status
//   analytics                 the analytics events logged since the last call, and the queue's size
//   analytics queue           every event still waiting to be sent, oldest first
//   gameservices              sign-in, the screen up, the leaderboards and achievements kept
//   gameservices signin success|failure   how the next sign-ins are answered
//   gameservices close        the player closes the game-services screen
//   gameservices score|progress|increment ID VALUE   a report through the facade
// docs/automation.md shows each with a sample reply.
#pragma once

namespace gy {

class AutomationDriver;
class Engine;

void AddServiceCommands(AutomationDriver& driver, Engine& engine);

}  // namespace gy
