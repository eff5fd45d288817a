// The gearyard program: command line, then the headless driver or the desktop client.
#pragma once

namespace gy {

// Runs the program as `gearyard` with these arguments; returns its exit code.
int RunProgram(int argc, char** argv);

}  // namespace gy
