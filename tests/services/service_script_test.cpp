// The service scripts of docs/automation.md (the time reward across two runs, the game
// services), run for real through the gearyard binary on
// one data directory: the scripts in the document are the files beside this test, and the
// output printed there is what the binary prints, byte for byte.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/driver/documented_script.h"

namespace gy::test {
namespace {

// The document's texts are in UTC.
const std::string kUtc = "TZ=UTC";

TEST(ServiceScriptTest, TimeRewardAcrossTwoRunsPrintsWhatTheDocumentShows) {
  const std::filesystem::path source(GEARYARD_SOURCE_DIR);
  const std::string doc = AutomationDoc();
  TempDir io;
  const std::string data = (io.path() / "data").string();
  for (const char* run : {"first-run", "second-run"}) {
    SCOPED_TRACE(run);
    const std::filesystem::path script = source / "tests/services/scripts" / ("time_reward_" + Underscored(run) + ".txt");
    EXPECT_EQ(ReadAll(script), BlockAfter(doc, std::string("services script: time-reward-") + run));
    int code = -1;
    const std::string out = RunScriptFile(script, code, {.dataDir = data, .env = kUtc});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, BlockAfter(doc, std::string("services output: time-reward-") + run));
    EXPECT_EQ(out.find("\"ok\":false"), std::string::npos);
  }
  // The second run found the notification delivered and the button usable in its first frame.
  const std::string second = BlockAfter(doc, "services output: time-reward-second-run");
  EXPECT_NE(second.find("\"status\":\"delivered\""), std::string::npos);
  EXPECT_NE(second.find("\"interactable\":true"), std::string::npos);
}

TEST(ServiceScriptTest, GameServicesScriptPrintsWhatTheDocumentShows) {
  const std::string doc = AutomationDoc();
  const std::filesystem::path script = std::filesystem::path(GEARYARD_SOURCE_DIR) / "tests/services/scripts/game_services.txt";
  EXPECT_EQ(ReadAll(script), BlockAfter(doc, "services script: game-services"));
  int code = -1;
  const std::string out = RunScriptFile(script, code, {.env = kUtc});
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, BlockAfter(doc, "services output: game-services"));
  EXPECT_EQ(out.find("\"ok\":false"), std::string::npos);
  for (const char* line : {"Login Sucess ", "Update Score Success 1250"}) {
    EXPECT_NE(out.find(line), std::string::npos) << line;
  }
  // Signed out, the second score was never answered.
  EXPECT_EQ(out.find("Update Score Success 2000"), std::string::npos);
  EXPECT_EQ(out.find("Update Score Fail 2000"), std::string::npos);
}

}  // namespace
}  // namespace gy::test
