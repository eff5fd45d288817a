// Stop signals: SIGTERM and SIGINT ask the game to quit, in every mode, and the quit is the
// one the driver's `quit` runs (OnAppQuit, then the final commit), never a kill.
//
// main holds both signals before anything else runs: HoldStopSignals blocks them and installs
// the handler, which only raises a flag. Once a loop reads that flag, ReleaseStopSignals
// unblocks them; a signal that came early is delivered then and read as a quit like any
// other. The handler is installed without SA_RESTART, so a blocking read or poll of the main
// thread returns at once. Threads started later inherit the blocked mask, so the signals are
// taken by the main thread only.
#pragma once

namespace gy {

void HoldStopSignals();
void ReleaseStopSignals();
// True once SIGTERM or SIGINT arrived.
bool StopRequested();

}  // namespace gy
