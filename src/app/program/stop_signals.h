// Stop signals: SIGTERM and SIGINT ask the game to quit, in every mode, and the quit is the
// one the driver's `quit` runs (OnAppQuit, then the final commit), never a kill.
//
// main catches both signals before anything else runs: CatchStopSignals installs a handler
// that raises a flag. Once a loop reads that flag (ListenForStopSignals), every stop is a
// quit. Before that, start-up is still running and may be stuck in a call that never returns
// (a data file that is a FIFO, a display that never answers): a stop then gives start-up
// kStartUpGraceSeconds to reach its loop, which reads the flag and quits; if it does not get
// there, or a second stop comes, the program ends at once with one line on standard error,
// killed by that signal. Start-up has played no frame, so nothing of the player's is lost.
// The handler is installed without SA_RESTART, so a blocking read or poll returns early.
#pragma once

namespace gy {

inline constexpr unsigned kStartUpGraceSeconds = 1;

void CatchStopSignals();
// A loop reads StopRequested from now on: a stop is a quit, whenever it comes.
void ListenForStopSignals();
// True once SIGTERM or SIGINT arrived.
bool StopRequested();

}  // namespace gy
