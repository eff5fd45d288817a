// The driver's commands that play like a player's hands:
//   walk X Z SECONDS     holds the walking stick toward the floor point (X, Z), for at most
//                        SECONDS of game time or until the character stands within 0.3 m
//   drive THROTTLE STEER SECONDS
//                        holds the driving controls (throttle and steer −1..1, truck_driver.h)
//                        for SECONDS of game time or until the controls go
//   autopilot [SECONDS]  plays the running mission to its end (mission_autopilot.h), for at
//                        most SECONDS of game time (default 600)
// docs/automation.md shows them with sample replies.
#pragma once

namespace gy {

class AutomationDriver;
class Engine;

void AddAutopilotCommands(AutomationDriver& driver, Engine& engine);

}  // namespace gy
