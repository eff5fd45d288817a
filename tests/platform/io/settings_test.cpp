// Settings: the shipped defaults, a run's overrides and the remote configuration flags.
#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/sdk/applovin_sdk.h"
#include "platform/core/log.h"
#include "platform/device/remote_config.h"
#include "platform/io/settings.h"

namespace gy {
namespace {

std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

TEST(SettingsTest, TheShippedDefaultsLoadAndTheSdkKeyHasItsShape) {
  Log log;
  Settings s(&log);
  EXPECT_TRUE(s.Has("ads.ids.AdmobAppId"));
  EXPECT_FALSE(s.GetString("ads.ids.IronSourceAdId").empty());
  EXPECT_TRUE(AppLovinSdk::IsValidSdkKey(s.GetString("ads.applovin.sdkKey")));
  EXPECT_TRUE(s.GetBool("ads.sim.videonet.rewarded.fill", false));
  EXPECT_FALSE(s.Find("remote.AdsStatus"));  // not supplied
  EXPECT_GT(s.GetNumber("ads.sim.showTime", 0), 0);
  EXPECT_TRUE(log.lines().empty());
}

TEST(SettingsTest, OverridesLayerOnTopAndUnknownKeysChangeNothing) {
  Log log;
  Settings s(&log);
  std::string error;
  const std::string good = WriteFile("good.json", R"({"ads.sim.admob.loadDelay": 3, "ads.ids.VideoNetAdId": {"value": ""}})");
  ASSERT_TRUE(s.LoadFile(good, &error)) << error;
  EXPECT_EQ(s.GetNumber("ads.sim.admob.loadDelay", 1), 3);
  EXPECT_EQ(s.GetString("ads.ids.VideoNetAdId", "x"), "");

  const std::string bad = WriteFile("bad.json", R"({"ads.sim.admob.loadDelay": 9, "ads.sim.admob.lodeDelay": 1})");
  EXPECT_FALSE(s.LoadFile(bad, &error));
  EXPECT_NE(error.find("unknown setting \"ads.sim.admob.lodeDelay\""), std::string::npos);
  EXPECT_EQ(s.GetNumber("ads.sim.admob.loadDelay", 1), 3);  // the whole file was refused

  EXPECT_FALSE(s.LoadFile(WriteFile("broken.json", "{"), &error));
  EXPECT_FALSE(s.LoadFile(::testing::TempDir() + "missing.json", &error));
  EXPECT_FALSE(s.Set("no.such.key", "1", &error));
}

TEST(SettingsTest, AValueOfTheWrongTypeWarnsAndReadsTheDefault) {
  Log log;
  Settings s(&log);
  ASSERT_TRUE(s.Set("ads.sim.admob.banner.fill", "maybe"));
  ASSERT_TRUE(s.Set("ads.sim.showTime", "soon"));
  EXPECT_TRUE(s.GetBool("ads.sim.admob.banner.fill", true));
  EXPECT_EQ(s.GetNumber("ads.sim.showTime", 5), 5);
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  ASSERT_TRUE(s.Set("ads.sim.admob.banner.fill", "off"));
  EXPECT_FALSE(s.GetBool("ads.sim.admob.banner.fill", true));
}

TEST(RemoteConfigTest, AbsentReadsTheDefaultAndARunCanSupplyOrWithdrawAValue) {
  Settings s;
  RemoteConfig remote(s);
  EXPECT_TRUE(remote.GetBool("AdsStatus", true));
  s.Set("remote.AdsStatus", "false");
  EXPECT_FALSE(remote.GetBool("AdsStatus", true));
  remote.Set("AdsStatus", true);
  EXPECT_TRUE(remote.GetBool("AdsStatus", false));
  remote.Set("AdsStatus", std::nullopt);
  EXPECT_TRUE(remote.GetBool("AdsStatus", true));
}

}  // namespace
}  // namespace gy
