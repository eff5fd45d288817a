#include "app/program.h"
#include "app/stop_signals.h"

int main(int argc, char** argv) {
  // Before anything else: a SIGTERM from the first instant on is a quit, not a kill.
  gy::HoldStopSignals();
  return gy::RunProgram(argc, argv);
}
