// The log: a run whose log file cannot be opened still shows its warnings and errors.
#include "platform/core/log.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace gy
