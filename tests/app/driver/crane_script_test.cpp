// The crane missions' scripts of docs/automation.md, run for real through the gearyard
// binary on empty data directories: what the binary prints is what the document shows, byte
// for byte. Together they play level 1 by the autopilot to Next, level 4 by hand with the
// walking stick and the crane's hold buttons, and the countdown running out.
#include <string>

#include <gtest/gtest.h>

#include "app/driver/documented_script.h"

namespace gy::test {
namespace {

class CraneScriptTest : public testing::TestWithParam<const char*> {};

TEST_P(CraneScriptTest, PrintsWhatTheDocumentShows) {
  const std::string doc = AutomationDoc();
  const std::string name = GetParam();
  int code = -1;
  const std::string out = RunScript(BlockAfter(doc, "crane script: " + name), code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, BlockAfter(doc, "crane output: " + name));
}

INSTANTIATE_TEST_SUITE_P(Documented, CraneScriptTest,
                         testing::Values("autopilot-level-1", "by-hand-level-4", "countdown-runs-out"), BlockCaseName);

// What the scripts are for, so that a block pasted from a run that went wrong still fails.
TEST(CraneScriptOutcomeTest, TheDocumentedRunsEndAsTheyShould) {
  const std::string doc = AutomationDoc();
  const std::string one = BlockAfter(doc, "crane output: autopilot-level-1");
  EXPECT_NE(one.find("\"key\":\"coins\",\"type\":\"int\",\"value\":3000"), std::string::npos);
  EXPECT_NE(one.find("\"outcome\":\"completed\""), std::string::npos);
  EXPECT_NE(one.find("\"key\":\"coins\",\"type\":\"int\",\"value\":3250"), std::string::npos);
  EXPECT_NE(one.find("\"key\":\"UnlockLevel\",\"type\":\"int\",\"value\":2"), std::string::npos);
  EXPECT_NE(one.find("\"key\":\"LevelNo\",\"type\":\"int\",\"value\":2"), std::string::npos);
  EXPECT_NE(one.find("\"active\":\"OutdoorEnv\""), std::string::npos);
  EXPECT_EQ(one.find("\"ok\":false"), std::string::npos);

  const std::string script4 = BlockAfter(doc, "crane script: by-hand-level-4");
  EXPECT_EQ(script4.find("\nautopilot"), std::string::npos) << "level 4 is played by hand";
  const std::string four = BlockAfter(doc, "crane output: by-hand-level-4");
  EXPECT_EQ(four.find("\"ok\":false"), std::string::npos);
  EXPECT_NE(four.find("\"path\":\"Canvas/LevelComplete/Box/LevelcomTimer\""), std::string::npos);
  EXPECT_NE(four.find("\"key\":\"UnlockLevel\",\"type\":\"int\",\"value\":5"), std::string::npos);

  const std::string failed = BlockAfter(doc, "crane output: countdown-runs-out");
  EXPECT_NE(failed.find("\"path\":\"Canvas/LevelFailed\""), std::string::npos);
  EXPECT_NE(failed.find("\"key\":\"coins\",\"type\":\"int\",\"value\":3000"), std::string::npos);
}

}  // namespace
}  // namespace gy::test
