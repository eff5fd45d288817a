#include "app/program/program.h"
#include "app/program/stop_signals.h"

int main(int argc, char** argv) {
  // Before anything else: a SIGTERM from the first instant on is heard (see stop_signals.h).
  gy::CatchStopSignals();
  return gy::RunProgram(argc, argv);
}
