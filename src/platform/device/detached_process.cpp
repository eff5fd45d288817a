#include "platform/device/detached_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

extern char** environ;

namespace gy {

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Writes all of `value` to `fd`; async-signal-safe, for the forked processes.
void Report(int fd, int value) {
  const char* p = reinterpret_cast<const char*>(&value);
  std::size_t left = sizeof value;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

// The program's side, between fork and exec: only async-signal-safe calls, since the game may
// have other threads whose locks a forked child inherits held.
[[noreturn]] void ExecDetached(const char* path, char* const* argv, int reportFd) {
  ::setsid();
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);  // the game may hold its stop signals blocked
  ::signal(SIGPIPE, SIG_DFL);
  const int null = ::open("/dev/null", O_RDWR);
  if (null >= 0) {
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    if (null > STDERR_FILENO) ::close(null);
  }
  ::execve(path, argv, environ);
  Report(reportFd, errno);
  ::_exit(127);
}

}  // namespace

std::optional<std::string> FindProgram(const std::string& program) {
  if (program.empty()) return std::nullopt;
  if (program.find('/') != std::string::npos) {
    if (IsExecutableFile(program)) return program;
    return std::nullopt;
  }
  const char* env = std::getenv("PATH");
  const std::string path = env != nullptr && *env != '\0' ? env : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    // An empty entry is the current folder, as for the shell.
    const std::string dir = end == start ? "." : path.substr(start, end - start);
    const std::string candidate = dir + "/" + program;
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

bool StartDetached(const std::string& program, const std::vector<std::string>& args, std::string* error) {
  const std::optional<std::string> path = FindProgram(program);
  if (!path) {
    if (error) *error = fmt::format("{} is not found on PATH", program);
    return false;
  }
  // Everything the forked processes need is made before the fork: they may not allocate.
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    if (error) *error = fmt::format("{} cannot be started: {}", program, std::strerror(errno));
    return false;
  }
  const pid_t middle = ::fork();
  if (middle == 0) {
    ::close(report[0]);
    const pid_t leaf = ::fork();
    if (leaf == 0) ExecDetached(path->c_str(), argv.data(), report[1]);
    if (leaf < 0) Report(report[1], errno);
    ::_exit(0);
  }
  const int forkErrno = errno;
  ::close(report[1]);
  if (middle < 0) {
    ::close(report[0]);
    if (error) *error = fmt::format("{} cannot be started: {}", program, std::strerror(forkErrno));
    return false;
  }
  // The middle process ends right after its fork, so this wait is short.
  while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
  }
  // End of file once the program has started (the pipe closes on exec); an errno if not.
  int failure = 0;
  ssize_t got = 0;
  do {
    got = ::read(report[0], &failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof failure)) {
    if (error) *error = fmt::format("{} cannot be started: {}", program, std::strerror(failure));
    return false;
  }
  return true;
}

}  // namespace gy
