// A disk that is busy with other writers, for tests of the real program: preloaded into it
// (LD_PRELOAD), this makes every fsync and fdatasync take SLOW_SYNC_MS milliseconds (400 by
// default) before the real call, and says so on standard error, so a test can see that the
// program's syncs went through it.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using SyncFn = int (*)(int);

int SlowThen(const char* name, int fd) {
  const char* ms = std::getenv("SLOW_SYNC_MS");
  const long wait = ms != nullptr ? std::atol(ms) : 400;
  timespec t{wait / 1000, (wait % 1000) * 1000000L};
  nanosleep(&t, nullptr);
  char line[64];
  const int n = std::snprintf(line, sizeof line, "slow sync: %s(%d)\n", name, fd);
  // The note is only for the test: a failed write of it changes nothing.
  if (n > 0 && write(STDERR_FILENO, line, static_cast<std::size_t>(n)) < 0) errno = 0;
  auto real = reinterpret_cast<SyncFn>(dlsym(RTLD_NEXT, name));
  return real != nullptr ? real(fd) : -1;
}

}  // namespace

extern "C" int fsync(int fd) { return SlowThen("fsync", fd); }
extern "C" int fdatasync(int fd) { return SlowThen("fdatasync", fd); }
