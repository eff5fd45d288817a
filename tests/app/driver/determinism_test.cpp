// The same script on a fresh data directory gives the same replies and the same log file,
// byte for byte: nothing in a headless run depends on the wall clock or unseeded chance.
#include <gtest/gtest.h>

#include "app/driver/driver_fixture.h"

namespace gy::test {
namespace {

struct Output {
  std::string replies;
  std::string logFile;
};

Output RunFresh(const std::vector<std::string>& script) {
  TempDir dir;
  Output run;
  {
    Engine engine(EngineConfig{dir.str(), true, DevicePlatform::Android, 1});
    engine.scenes().Register("Test", BuildDriverScene);
    engine.scenes().LoadFirstScene();
    AutomationDriver driver(engine);
    for (const std::string& line : script) {
      std::string reply = driver.Execute(line);
      if (!reply.empty()) run.replies += reply + "\n";
    }
  }
  run.logFile = ReadAll(dir.path() / "gearyard.log");
  return run;
}

const std::vector<std::string> kScript = {
    "# a little of everything that moves time or draws numbers",
    "step 1.3", "press Play", "frames 7", "log", "toast", "get Mover", "move Mover 0.1 0.2 0.3",
    "pref set float TimeRewardTime 0.1", "pref get float TimeRewardTime", "step 2", "log", "scene", "quit",
};

TEST(DriverDeterminism, TheSameScriptGivesTheSameBytes) {
  Output first = RunFresh(kScript);
  Output second = RunFresh(kScript);
  EXPECT_EQ(first.replies, second.replies);
  EXPECT_EQ(first.logFile, second.logFile);
  // The runs did draw numbers and resume sequences, so the comparison means something.
  EXPECT_NE(first.replies.find("Noise: tick"), std::string::npos);
  EXPECT_NE(first.replies.find("Noise: one second, frame 61"), std::string::npos);
  EXPECT_NE(first.logFile.find("Noise: tick"), std::string::npos);
  EXPECT_NE(first.replies.find("\"value\":0.1,"), std::string::npos) << "floats print with fixed precision";
}

TEST(DriverDeterminism, TheSeedChangesTheNumbersDrawn) {
  std::vector<std::string> a = kScript, b = kScript;
  a.insert(a.begin(), "seed 2");
  b.insert(b.begin(), "seed 3");
  EXPECT_EQ(RunFresh(a).replies, RunFresh(a).replies);
  EXPECT_NE(RunFresh(a).replies, RunFresh(b).replies);
}

}  // namespace
}  // namespace gy::test
