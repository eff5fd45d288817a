// The gearyard program: command line, then the headless driver or the desktop client.
#pragma once

namespace gy {

class AutomationDriver;
class Engine;

// Runs the program as `gearyard` with these arguments; returns its exit code.
int RunProgram(int argc, char** argv);

// Gives the driver the commands of every subsystem (ads, autopilot, services, promotion).
void AddSubsystemCommands(AutomationDriver& driver, Engine& engine);

}  // namespace gy
