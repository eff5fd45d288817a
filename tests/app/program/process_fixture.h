// The real gearyard binary as a child process of a test: spawned with its standard streams
// on files or pipe ends, and waited for with a bound, so a program that hangs fails its test
// instead of stalling the whole suite.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace gy::test {

// One standard stream of the child: a descriptor of the test's (dup'ed onto it), or a file.
struct ChildStream {
  int fd = -1;
  std::string path;
};

// Starts gearyard with `args`. Descriptors listed in `closeInChild` (the test's ends of the
// pipes) are closed in the child, so an end of input reaches it.
inline pid_t SpawnGearyard(const std::vector<std::string>& args, const ChildStream& in, const ChildStream& out,
                           const ChildStream& err, const std::vector<int>& closeInChild = {}) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  const ChildStream* streams[] = {&in, &out, &err};
  for (int target = 0; target < 3; ++target) {
    const ChildStream& s = *streams[target];
    if (s.fd >= 0) {
      posix_spawn_file_actions_adddup2(&files, s.fd, target);
    } else {
      const int flags = target == 0 ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC;
      posix_spawn_file_actions_addopen(&files, target, s.path.c_str(), flags, 0644);
    }
  }
  for (int fd : closeInChild) posix_spawn_file_actions_addclose(&files, fd);
  std::vector<std::string> argv_s{GEARYARD_BINARY};
  argv_s.insert(argv_s.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_s) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  EXPECT_EQ(posix_spawn(&pid, GEARYARD_BINARY, &files, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// Waits for the child at most `seconds`: one that is still running then is killed and fails
// the test. Gives the wait status, or -1 when the child was not reaped.
inline int WaitBounded(pid_t pid, int seconds = 60) {
  int status = 0;
  pid_t done = 0;
  for (int i = 0; i < seconds * 100 && (done = waitpid(pid, &status, WNOHANG)) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ADD_FAILURE() << "the program did not end within " << seconds << " s";
    return -1;
  }
  return done == pid ? status : -1;
}

// Sets an environment variable of the test (and so of the programs it starts) for a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The exit code of a wait status, or -1 when the child did not exit by itself.
inline int ExitCode(int status) { return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace gy::test
