// The log: a run whose log file cannot be opened still shows its warnings and errors, and a
// FIFO in the log file's place never holds the run up.
#include "platform/base/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "platform/under_node.h"

namespace gy {
namespace {

TEST(LogTest, WithoutItsFileWarningsAndErrorsGoToStandardError) {
  Log log;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(log.AttachFile("/nonexistent-gearyard-dir/gearyard.log"));
  log.Info("scene 'Splash' loaded");
  log.Warning("a warning");
  log.Error("an error");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("warning: log file /nonexistent-gearyard-dir/gearyard.log cannot be opened"), std::string::npos) << err;
  EXPECT_NE(err.find("warning: a warning\n"), std::string::npos) << err;
  EXPECT_NE(err.find("error: an error\n"), std::string::npos) << err;
  EXPECT_EQ(err.find("Splash"), std::string::npos) << "info lines stay off standard error";
  EXPECT_EQ(log.lines().size(), 4u) << "memory keeps every line";
}

// A FIFO at the log's path must not hold start-up until someone reads it; one that is read
// (a player's `cat` on it) takes the log as a file would.
TEST(LogTest, AFifoAtItsPathIsUsedOnlyWhileSomeoneReadsIt) {
  GEARYARD_SKIP_UNDER_NODE("FIFOs");
  const std::filesystem::path fifo = std::filesystem::temp_directory_path() / ("gearyard-log-fifo-" + std::to_string(::getpid()));
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  {
    Log log;
    ::testing::internal::CaptureStderr();
    auto attach = std::async(std::launch::async, [&] { return log.AttachFile(fifo.string()); });
    const bool returned = attach.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // A reader releases an open that waits, so a failing test still ends.
    const int release = returned ? -1 : ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_TRUE(returned) << "opening the log waited for a reader";
    EXPECT_FALSE(attach.get());
    if (release >= 0) ::close(release);
    ::testing::internal::GetCapturedStderr();
  }
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    Log log;
    ASSERT_TRUE(log.AttachFile(fifo.string()));
    log.Info("scene 'Splash' loaded");
  }
  char buffer[128] = {};
  const ssize_t got = ::read(reader, buffer, sizeof buffer - 1);
  EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), "info: scene 'Splash' loaded\n");
  ::close(reader);
  std::filesystem::remove(fifo);
}

}  // namespace
}  // namespace gy
