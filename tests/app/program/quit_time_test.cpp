// The window's program ends promptly once its window goes, even on a disk that is slow to
// sync (one shared with other writers): the files are closed, and synced, while the window
// is still up. What the session saved is there at the next start.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/driver/driver_fixture.h"
#include "app/program/process_fixture.h"

namespace gy::test {
namespace {

std::string ReadLine(FILE* from) {
  char buffer[4096];
  return std::fgets(buffer, sizeof buffer, from) != nullptr ? std::string(buffer) : std::string();
}

// Every sync takes 0.4 s here. The driver's `quit` answers once the game has quit (the last
// commit, the files closed) and the window goes right after. Before, the stores' files were
// closed after the window, four syncs, and the program lived about 1.7 s longer; now it ends
// within a tenth of a second. The bound leaves room for a busy machine.
TEST(QuitTime, TheProgramEndsSoonAfterItsWindowOnASlowDisk) {
  TempDir data, io;
  {
    TempDir probe;
    ChildStream in{-1, "/dev/null"}, out{-1, (probe.path() / "help.txt").string()}, err{-1, "/dev/null"};
    ASSERT_EQ(ExitCode(WaitBounded(SpawnGearyard({"--help"}, in, out, err))), 0);
    if (ReadAll(probe.path() / "help.txt").find("--screenshot") == std::string::npos) {
      GTEST_SKIP() << "no window in this build";
    }
  }
  int toChild[2] = {-1, -1}, fromChild[2] = {-1, -1};
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(fromChild), 0);
  pid_t pid = -1;
  {
    ScopedEnv preload("LD_PRELOAD", GEARYARD_SLOW_SYNC_SHIM);
    ScopedEnv slow("SLOW_SYNC_MS", "400");
    // A sanitizer build's runtime would refuse to come after the preloaded library.
    const char* asan = std::getenv("ASAN_OPTIONS");
    ScopedEnv order("ASAN_OPTIONS", std::string(asan ? asan : "") + (asan && *asan ? ":" : "") +
                                        "verify_asan_link_order=0");
    pid = SpawnGearyard({"--data-dir", data.str(), "--script", "-"}, ChildStream{toChild[0], {}},
                        ChildStream{fromChild[1], {}}, ChildStream{-1, (io.path() / "err.txt").string()},
                        {toChild[1], fromChild[0]});
  }
  ASSERT_GT(pid, 0);
  close(toChild[0]);
  close(fromChild[1]);
  FILE* commands = fdopen(toChild[1], "w");
  FILE* replies = fdopen(fromChild[0], "r");
  ASSERT_NE(commands, nullptr);
  ASSERT_NE(replies, nullptr);
  const auto send = [&](const char* command) {
    std::fputs(command, commands);
    std::fputc('\n', commands);
    std::fflush(commands);
    return ReadLine(replies);
  };
  EXPECT_NE(send("until scene MainMenu 10").find("\"ok\":true"), std::string::npos);
  EXPECT_NE(send("pref set int marker 7").find("\"ok\":true"), std::string::npos);
  EXPECT_NE(send("frames 2").find("\"ok\":true"), std::string::npos);
  EXPECT_NE(send("quit").find("\"quit\":true"), std::string::npos);
  const auto quit = std::chrono::steady_clock::now();
  const int status = WaitBounded(pid);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - quit).count();
  std::fclose(commands);
  std::fclose(replies);
  EXPECT_EQ(ExitCode(status), 0);
  EXPECT_LT(seconds, 1.0) << "the program lived on after its quit";
  const std::string err = ReadAll(io.path() / "err.txt");
  EXPECT_NE(err.find("slow sync: "), std::string::npos) << "the disk was not slowed: the case shows nothing\n" << err;

  // The session's save is in the store, which the next start reads.
  ChildStream in{-1, (io.path() / "in.txt").string()}, out{-1, (io.path() / "out.txt").string()},
      err2{-1, "/dev/null"};
  std::ofstream(io.path() / "in.txt") << "pref get int marker\n";
  ASSERT_EQ(ExitCode(WaitBounded(SpawnGearyard({"--headless", "--data-dir", data.str(), "--script", "-"}, in, out, err2))), 0);
  EXPECT_NE(ReadAll(io.path() / "out.txt").find("\"value\":7"), std::string::npos) << ReadAll(io.path() / "out.txt");
}

}  // namespace
}  // namespace gy::test
