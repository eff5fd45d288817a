// Detached processes: programs the game starts and never waits for (the URL opener).
//
// StartDetached forks twice: the middle process starts the program and ends at once, so the
// program is adopted by init (or the nearest subreaper), reaped there, and no zombie is left
// behind, while the caller only waits for the middle process, which has nothing to do. A
// close-on-exec pipe reports an exec that failed, so "could not be started" is still known.
// The program runs in its own session with standard input and output on /dev/null: it cannot
// read the driver's commands or write into its replies, and a Ctrl+C meant for the game does
// not reach a browser it opened. Standard error is kept for the program's own messages.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gy {

// The executable file `program` names on PATH (a name with a '/' is taken as it is).
std::optional<std::string> FindProgram(const std::string& program);

// Starts `program` with `args` (no shell: each is one argument). False with `error` set when
// it is not found or cannot be started; true as soon as it runs.
bool StartDetached(const std::string& program, const std::vector<std::string>& args, std::string* error = nullptr);

}  // namespace gy
