// The free-cash scripts of docs/automation.md, run for real through the gearyard binary,
// and the driver's ads and remote commands.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/driver/ads_commands.h"
#include "app/driver/automation_driver.h"
#include "services/ads_fixture.h"

namespace gy::test {
namespace {

using Json = nlohmann::json;

// Runs a script of tests/services/scripts with a fresh data directory; one reply per line.
std::vector<Json> RunScript(const std::string& name, const std::string& flags = "", int* exitCode = nullptr) {
  // The process id keeps parallel test runs apart and the script name keeps scripts apart, as in
  // gearyard-ads-4321free_cash.txt. A test that runs one script several times gets the same path
  // again, so the directory is removed both before and after the run.
  const auto dir = std::filesystem::temp_directory_path() / ("gearyard-ads-" + std::to_string(::getpid()) + name);
  std::filesystem::remove_all(dir);
  // The scripts live beside this test in the source tree, next to assets/.
  const std::string script =
      (std::filesystem::path(GEARYARD_SOURCE_DIR) / "tests/services/scripts" / name).string();
  // The flags go in as they stand, so a caller quotes any path inside them, as the settings test
  // does.
  const std::string command =
      std::string(GEARYARD_BINARY) + " --headless --data-dir '" + dir.string() + "' --script '" + script + "' " + flags + " 2>/dev/null";
  std::vector<Json> replies;
  // If the shell cannot be started, the result is empty and the exit code keeps the value the
  // caller gave it.
  if (FILE* out = ::popen(command.c_str(), "r")) {
    // Each chunk that fgets returns is parsed as a whole JSON document, so a reply has to fit in
    // 65535 characters, and output that is not JSON throws out of the test.
    char buffer[65536];
    while (std::fgets(buffer, sizeof buffer, out)) replies.push_back(Json::parse(buffer));
    // pclose waits for the program and returns a wait status, not the exit code. The code has to
    // be unpacked from it, and a program ended by a signal reports -1.
    const int status = ::pclose(out);
    if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::remove_all(dir);
  return replies;
}

TEST(AdsScriptTest, FreeCashFromTheLastNetworkPaysExactlyOneHundredCoins) {
  const auto r = RunScript("free_cash_last_network.txt");
  // The checks below pick replies by zero-based position, so the count is asserted first. Adding
  // or removing a command in the script shifts these indices.
  ASSERT_EQ(r.size(), 12u);
  for (const Json& reply : r) EXPECT_TRUE(reply["ok"].get<bool>()) << reply.dump();
  // The payment is measured against the balance the script read earlier, not against a fixed
  // starting sum.
  const int before = r[4]["value"].get<int>();
  EXPECT_EQ(r[7]["showing"]["network"], "ironsource");
  EXPECT_EQ(r[7]["showing"]["kind"], "rewarded");
  EXPECT_EQ(r[7]["paused"], true);  // the game is in the background while the video plays
  EXPECT_EQ(r[10]["value"].get<int>(), before + 100);
  EXPECT_EQ(r[11]["value"].get<int>(), 0);
}

TEST(AdsScriptTest, FreeCashWithNoVideoAnywhereLogsAndShowsTheToast) {
  const auto r = RunScript("free_cash_no_video.txt");
  ASSERT_EQ(r.size(), 10u);
  EXPECT_TRUE(r[7]["showing"].is_null());
  bool logged = false;
  // The reply can hold other log lines as well, so the message is searched for rather than
  // expected at a fixed index.
  for (const Json& line : r[8]["lines"]) {
    logged |= line["text"] == "FilesAdsManager --> showRewardedVideoAdBrisko() no rewarded available";
  }
  EXPECT_TRUE(logged) << r[8].dump();
  // The whole array is compared, so a second toast would fail here too.
  EXPECT_EQ(r[9]["toasts"], Json::array({"Sorry! No Video Available."}));
}

TEST(AdsScriptTest, SettingsFlagsApplyBeforeTheGameStartsAndRefuseUnknownKeys) {
  const auto dir = std::filesystem::temp_directory_path() / ("gearyard-ads-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "no_rewarded.json";
  std::FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  // The two keys use the two accepted forms, a bare value and an object with a "value" member.
  // Only the AppLovin one affects which network shows, because a request entering at VideoNet
  // moves forward and never comes to AdMob.
  std::fputs(R"({"ads.sim.admob.rewarded.fill": false, "ads.sim.applovin.rewarded.fill": {"value": false}})", f);
  // Closing flushes the text to disk, which has to happen before the child process reads it.
  std::fclose(f);
  // Starts at a value no normal exit gives, so a run that never started cannot pass for exit code
  // 0.
  int code = -1;
  // VideoNet is switched off by --set and AppLovin by the file, so the request that enters
  // at VideoNet ends at ironSource.
  const auto r = RunScript("free_cash.txt",
                           "--settings '" + file.string() + "' --set ads.sim.videonet.rewarded.fill=false", &code);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[2]["showing"]["network"], "ironsource");
  // The same script without flags stays at VideoNet, which shows that the settings caused the move
  // to ironSource.
  EXPECT_EQ(RunScript("free_cash.txt")[2]["showing"]["network"], "videonet");

  // An unknown key and an argument without an equals sign both have to end the program with exit
  // code 2. The replies are of no interest here.
  RunScript("free_cash.txt", "--set ads.sim.showTyme=3", &code);
  EXPECT_EQ(code, 2);
  RunScript("free_cash.txt", "--set novalue", &code);
  EXPECT_EQ(code, 2);
  std::filesystem::remove_all(dir);
}

// The engine belongs to the base class and so exists before the driver is built on it. The
// constructor body runs after both and adds the ads commands to the driver.
class AdsCommandsTest : public AdsFixture {
 protected:
  AdsCommandsTest() { AddAdsCommands(driver, engine); }
  Json Run(const std::string& line) { return Json::parse(driver.Execute(line)); }
  AutomationDriver driver{engine};
};

TEST_F(AdsCommandsTest, CommandsRefuseWhatTheyCannotDo) {
  Boot();
  struct Case {
    const char* line;
    const char* error;  // a fragment of the refusal
  };
  // The banner case names a real network with a kind it lacks, and "ads finish" relies on nothing
  // being shown right after Boot.
  const Case cases[] = {
      {"ads fill nowhere rewarded on", "unknown network nowhere"},
      {"ads fill videonet banner on", "network videonet has no banner ads"},
      {"ads fill admob rewarded maybe", "neither on nor off"},
      {"ads finish", "no full-screen ad is on screen"},
      {"ads rewind", "unknown ads command 'rewind'"},
      {"remote AdsStatus perhaps", "neither true, false nor null"},
  };
  for (const Case& c : cases) {
    const Json reply = Run(c.line);
    EXPECT_FALSE(reply["ok"].get<bool>()) << c.line;
    EXPECT_NE(reply["error"].get<std::string>().find(c.error), std::string::npos) << reply.dump();
  }
}

TEST_F(AdsCommandsTest, RemoteSwitchesPlacementsAndShowingReportsTheScreen) {
  Boot();
  // With the placement switched off, PauseMenuAds must return without advancing its counter.
  // Setting null then removes the override, and the same call shows an ad.
  EXPECT_EQ(Run("remote AdsStatus false")["value"], false);
  ads().PauseMenuAds();
  EXPECT_EQ(ads().pauseCounter, 0);
  EXPECT_TRUE(Run("remote AdsStatus null")["value"].is_null());
  ads().PauseMenuAds();
  const Json shown = Run("ads showing");
  EXPECT_EQ(shown["showing"]["network"], "admob");
  EXPECT_EQ(shown["showing"]["kind"], "interstitial");
  EXPECT_EQ(shown["showing"]["canSkip"], true);
  // The ad is on screen at once, but the pause is checked only after frames have run. The same
  // wait follows the close.
  engine.RunFrames(2);
  EXPECT_EQ(Run("ads showing")["paused"], true);
  EXPECT_EQ(Run("ads close")["ended"]["network"], "admob");
  engine.RunFrames(2);
  EXPECT_EQ(Run("ads showing")["paused"], false);
  ads().ShowBanner_TopRight();
  const Json banners = Run("ads showing")["banners"];
  // Asserted before banners[0] is read, since that index needs an element to exist.
  ASSERT_FALSE(banners.empty());
  EXPECT_EQ(banners[0]["network"], "admob");
  EXPECT_EQ(banners[0]["position"], "top-right");
  EXPECT_EQ(banners[0]["visible"], true);
}

}  // namespace
}  // namespace gy::test
