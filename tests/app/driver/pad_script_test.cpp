// The pad's script of docs/automation.md, run for real through the gearyard binary on an
// empty data directory: the menu walked by the focus ring alone and level 1's first job
// played with the pad's commands; what the binary prints is what the document shows.
#include <string>

#include <gtest/gtest.h>

#include "app/driver/documented_script.h"

namespace gy::test {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PadScriptTest, PrintsWhatTheDocumentShows) {
  const std::string doc = AutomationDoc();
  int code = -1;
  const std::string out = RunScript(BlockAfter(doc, "pad script: level-1-first-job"), code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, BlockAfter(doc, "pad output: level-1-first-job"));
}

// What the script is for, so that a block pasted from a run that went wrong still fails.
TEST(PadScriptTest, TheDocumentedRunPlaysTheJobWithThePadAlone) {
  const std::string doc = AutomationDoc();
  const std::string script = BlockAfter(doc, "pad script: level-1-first-job");
  for (const char* command : {"\npress ", "\nclick ", "\ncall ", "\ndown ", "\nup ", "\nwalk ", "\nautopilot"}) {
    EXPECT_FALSE(Has(script, command)) << "a player's pad and keys only, not" << command;
  }
  const std::string out = BlockAfter(doc, "pad output: level-1-first-job");
  EXPECT_EQ(out.find("\"ok\":false"), std::string::npos);
  EXPECT_TRUE(Has(out, "\"focus\":\"Canvas/PrivacyPolicyDialog/Box/AcceptBtn\""));
  EXPECT_TRUE(Has(out, "\"focus\":\"Canvas/LevelSelectionPanel/StartBtn\""));
  EXPECT_TRUE(Has(out, "\"bools\":{\"SmallObjwalk\":true}")) << "A picked the wheel up";
  EXPECT_TRUE(Has(out, "\"path\":\"CarAssemble/FirstCar/CarPart0\",\"activeSelf\":true")) << "and fitted it";
  EXPECT_TRUE(Has(out, "\"path\":\"Canvas/PausePanel\",\"activeSelf\":true")) << "Start paused";
  EXPECT_TRUE(Has(out, "\"timescale\":1.0")) << "and resumed";
}

}  // namespace
}  // namespace gy::test
