// The service scripts of docs/automation.md (the time reward across two runs, the game
// services), run for real through the gearyard binary on
// one data directory: the scripts in the document are the files beside this test, and the
// output printed there is what the binary prints, byte for byte.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/documented_script.h"

namespace gy::test {
namespace {

// Runs a script file in the binary on `dataDir`, in UTC as the document's texts are.
std::string RunScript(const std::string& script, const std::string& dataDir, int& code) {
  const std::string command = "TZ=UTC " + std::string(GEARYARD_BINARY) + " --headless --data-dir '" + dataDir +
                              "' --script '" + script + "' 2>/dev/null";
  std::string out;
  code = -1;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    const int status = ::pclose(p);
    if (WIFEXITED(status)) code = WEXITSTATUS(status);
  }
  return out;
}

TEST(ServiceScriptTest, TimeRewardAcrossTwoRunsPrintsWhatTheDocumentShows) {
  const std::filesystem::path source(GEARYARD_SOURCE_DIR);
  const std::string doc = ReadAll(source / "docs/automation.md");
  TempDir io;
  const std::string data = (io.path() / "data").string();
  for (const char* run : {"first-run", "second-run"}) {
    SCOPED_TRACE(run);
    std::string file = std::string("time_reward_") + run + ".txt";
    for (char& c : file) c = c == '-' ? '_' : c;
    const std::filesystem::path script = source / "tests/services/scripts" / file;
    EXPECT_EQ(ReadAll(script), BlockAfter(doc, std::string("services script: time-reward-") + run));
    int code = -1;
    const std::string out = RunScript(script.string(), data, code);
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
  const std::filesystem::path source(GEARYARD_SOURCE_DIR);
  const std::string doc = ReadAll(source / "docs/automation.md");
  const std::filesystem::path script = source / "tests/services/scripts/game_services.txt";
  EXPECT_EQ(ReadAll(script), BlockAfter(doc, "services script: game-services"));
  TempDir io;
  int code = -1;
  const std::string out = RunScript(script.string(), (io.path() / "data").string(), code);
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
