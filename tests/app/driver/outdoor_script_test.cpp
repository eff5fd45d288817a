// The outdoor missions' scripts of docs/automation.md, run for real through the gearyard
// binary on empty data directories: what the binary prints is what the document shows, byte
// for byte. One plays level 2 by hand with `drive` and `walk`, buying two parts for coins and
// three for videos; the other plays level 13 by the autopilot.
#include <string>

#include <gtest/gtest.h>

#include "app/driver/documented_script.h"

namespace gy::test {
namespace {

class OutdoorScriptTest : public testing::TestWithParam<const char*> {};

TEST_P(OutdoorScriptTest, PrintsWhatTheDocumentShows) {
  const std::string doc = AutomationDoc();
  int code = -1;
  const std::string out = RunScript(BlockAfter(doc, std::string("outdoor script: ") + GetParam()), code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, BlockAfter(doc, std::string("outdoor output: ") + GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Documented, OutdoorScriptTest, testing::Values("by-hand-level-2", "autopilot-level-13"),
                         BlockCaseName);

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What the scripts are for, so that a block pasted from a run that went wrong still fails.
TEST(OutdoorScriptOutcomeTest, TheDocumentedRunsEndAsTheyShould) {
  const std::string doc = AutomationDoc();
  const std::string script = BlockAfter(doc, "outdoor script: by-hand-level-2");
  EXPECT_FALSE(Has(script, "\nautopilot")) << "level 2 is played by hand";
  EXPECT_FALSE(Has(script, "\ncall ")) << "only a player's inputs";
  const std::string two = BlockAfter(doc, "outdoor output: by-hand-level-2");
  EXPECT_TRUE(Has(two, "\"key\":\"coins\",\"type\":\"int\",\"value\":3000")) << "the first run's coins";
  EXPECT_TRUE(Has(two, "\"text\":\"200\"")) << "two parts for coins";
  EXPECT_TRUE(Has(two, "\"path\":\"Canvas/InsufficentCoins\",\"activeSelf\":true"));
  EXPECT_TRUE(Has(two, "\"key\":\"coins\",\"type\":\"int\",\"value\":450"));
  EXPECT_TRUE(Has(two, "\"key\":\"UnlockLevel\",\"type\":\"int\",\"value\":3"));
  EXPECT_TRUE(Has(two, "\"key\":\"LevelNo\",\"type\":\"int\",\"value\":3"));
  EXPECT_TRUE(Has(two, "\"active\":\"garage_scene\""));
  // The one refusal is the drive before the truck was reached.
  EXPECT_TRUE(Has(two, "{\"ok\":false,\"error\":\"drive: no driving controls are shown"));
  EXPECT_EQ(two.find("\"ok\":false"), two.rfind("\"ok\":false"));

  const std::string thirteen = BlockAfter(doc, "outdoor output: autopilot-level-13");
  EXPECT_TRUE(Has(thirteen, "\"mission\":\"outdoor\""));
  EXPECT_TRUE(Has(thirteen, "\"outcome\":\"completed\""));
  EXPECT_TRUE(Has(thirteen, "\"key\":\"coins\",\"type\":\"int\",\"value\":750"));
  EXPECT_TRUE(Has(thirteen, "\"key\":\"UnlockLevel\",\"type\":\"int\",\"value\":14"));
  EXPECT_TRUE(Has(thirteen, "\"key\":\"LevelNo\",\"type\":\"int\",\"value\":14"));
  EXPECT_FALSE(Has(thirteen, "\"ok\":false"));
}

}  // namespace
}  // namespace gy::test
