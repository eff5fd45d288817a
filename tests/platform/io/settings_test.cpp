// Settings: the shipped defaults, a run's overrides and the remote configuration flags.
#include <cstdio>
#include <fstream>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/sdk/applovin_sdk.h"
#include "platform/base/log.h"
#include "platform/device/remote_config.h"
#include "platform/io/settings.h"
#include "platform/scratch_dir.h"

namespace gy {
namespace {

// The stream is a temporary, closed at the end of its statement, so the text is on disk before the
// path is returned. A second call with the same name replaces the file.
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
  // The fallback is the opposite of what is expected, so a missing or mistyped setting cannot pass
  // for the shipped value.
  EXPECT_TRUE(s.GetBool("ads.sim.videonet.rewarded.fill", false));
  EXPECT_FALSE(s.Find("remote.AdsStatus"));  // not supplied
  EXPECT_GT(s.GetNumber("ads.sim.showTime", 0), 0);
  EXPECT_TRUE(log.lines().empty());
}

TEST(SettingsTest, OverridesLayerOnTopAndUnknownKeysChangeNothing) {
  Log log;
  Settings s(&log);
  std::string error;
  // An override may be a bare value or an object with a "value" member; one file can mix both
  // forms.
  const std::string good = WriteFile("good.json", R"({"ads.sim.admob.loadDelay": 3, "ads.ids.VideoNetAdId": {"value": ""}})");
  ASSERT_TRUE(s.LoadFile(good, &error)) << error;
  EXPECT_EQ(s.GetNumber("ads.sim.admob.loadDelay", 1), 3);
  EXPECT_EQ(s.GetString("ads.ids.VideoNetAdId", "x"), "");

  // The valid key comes before the misspelled one, so a loader that applied keys as it read them
  // would leave 9 behind.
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
  // Set() takes text that does not fit the type the reader will ask for; the mismatch shows only
  // when GetBool or GetNumber reads it.
  ASSERT_TRUE(s.Set("ads.sim.admob.banner.fill", "maybe"));
  ASSERT_TRUE(s.Set("ads.sim.showTime", "soon"));
  EXPECT_TRUE(s.GetBool("ads.sim.admob.banner.fill", true));
  EXPECT_EQ(s.GetNumber("ads.sim.showTime", 5), 5);
  // One warning for each of the two mistyped reads; the Set() calls themselves logged nothing.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  ASSERT_TRUE(s.Set("ads.sim.admob.banner.fill", "off"));
  EXPECT_FALSE(s.GetBool("ads.sim.admob.banner.fill", true));
}

// Every number has its range beside its default; a value outside it, one too large for any
// number or a NUL byte is refused naming the key, and the value stays as it was.
TEST(SettingsTest, NumbersAreHeldToTheirRanges) {
  Log log;
  Settings s(&log);
  ASSERT_TRUE(s.RangeOf("ads.sim.showTime"));
  ASSERT_TRUE(s.RangeOf("ads.sim.ironsource.loadDelay"));
  EXPECT_FALSE(s.RangeOf("ads.ids.VideoNetAdId"));
  // Taken from the settings rather than written out, so the case at the upper limit follows the
  // shipped range if that changes.
  const double showMax = s.RangeOf("ads.sim.showTime")->max;
  struct Case {
    const char* key;
    std::string value;  // as --set gives it
    bool accepted;
  };
  // The cases share one Settings and run in order, so an accepted value is what the next refusal
  // must leave in place. In the last case the literal is split because "\034" would be read as a
  // single octal escape; split, it gives the 5 bytes 1, 2, NUL, 3, 4.
  const Case cases[] = {
      {"ads.sim.showTime", "0", true},
      {"ads.sim.showTime", fmt::format("{}", showMax), true},
      {"ads.sim.showTime", "1e308", false},  // would hold the game under an ad for good
      {"ads.sim.showTime", "1e400", false},  // no double holds it
      {"ads.sim.showTime", "nan", false},
      {"ads.sim.showTime", "inf", false},
      {"ads.sim.showTime", "null", true},    // not supplied: the reader's default
      {"ads.sim.admob.loadDelay", "-1", false},
      {"ads.sim.admob.loadDelay", "18446744073709551615", false},
      {"ads.sim.admob.loadDelay", "2.5", true},
      {"ads.ids.VideoNetAdId", "18446744073709551615", true},  // a text: no range
      {"ads.ids.VideoNetAdId", std::string("12\0" "34", 5), false},
  };
  for (const Case& c : cases) {
    // Read afresh for each case, since earlier cases may have changed the key. An empty result
    // counts too: a refused value must not make an absent one appear.
    const std::optional<std::string> before = s.Find(c.key);
    std::string error;
    EXPECT_EQ(s.Set(c.key, c.value, &error), c.accepted) << c.key << " = " << c.value;
    if (!c.accepted) {
      EXPECT_NE(error.find(std::string("\"") + c.key + "\""), std::string::npos) << error;
      // The message has to stay on one line, whatever the value held.
      EXPECT_EQ(error.find('\n'), std::string::npos) << error;
      EXPECT_EQ(s.Find(c.key), before) << c.key;
    }
  }
}

TEST(SettingsTest, FilesAreCheckedWholeAgainstTheRanges) {
  test::ScratchDir dir;
  Log log;
  Settings s(&log);
  struct Case {
    const char* name;
    std::string text;
    const char* says;  // empty: loaded
  };
  // The first case expects the number back digit for digit; passed through a double it would round
  // up to 18446744073709551616. In the "NUL byte" case a valid object stands before the NUL, so a
  // parser that stopped there would accept the file and miss the 1e308 after it. The file in range
  // comes last, so the check after the loop sees its 7.
  const Case cases[] = {
      {"huge unsigned", R"({"ads.sim.showTime": 18446744073709551615})", "\"ads.sim.showTime\" = 18446744073709551615 is outside"},
      {"huge double", R"({"ads.sim.showTime": {"value": 1e308}})", "\"ads.sim.showTime\""},
      {"negative delay", R"({"ads.sim.videonet.loadDelay": -0.5})", "\"ads.sim.videonet.loadDelay\""},
      {"NUL byte", std::string(R"({"ads.sim.showTime": 3})") + '\0' + R"({"ads.sim.showTime": 1e308})", "NUL byte"},
      {"escaped NUL", R"({"ads.ids.VideoNetAdId": "12\u000034"})", "\"ads.ids.VideoNetAdId\" holds a NUL byte"},
      {"in range", R"({"ads.sim.showTime": 7, "ads.sim.videonet.loadDelay": 0})", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::string path = dir.Write(std::string(c.name) + ".json", c.text);
    EXPECT_EQ(s.LoadFile(path, &error), *c.says == '\0') << c.name << ": " << error;
    // For the file that loads, the expected text is empty and find() returns 0, so this check
    // holds without a message.
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
  EXPECT_EQ(s.GetNumber("ads.sim.showTime", 0), 7) << "only the file in range was applied";

  // The defaults declare the ranges: a number without one, or a range out of order, is refused.
  for (const char* defaults : {R"({"a.number": {"value": 3}})", R"({"a.number": {"value": 3, "min": 5, "max": 1}})",
                               R"({"a.number": {"value": 9, "min": 0, "max": 5}})"}) {
    // A new Settings for each text, so one refused set of defaults cannot affect the next. The
    // three texts have no range, a minimum of 5 above a maximum of 1, and a value of 9 outside 0
    // to 5.
    Settings fresh(&log);
    std::string error;
    EXPECT_FALSE(fresh.LoadDefaults(dir.Write("defaults.json", defaults), &error)) << defaults;
    EXPECT_NE(error.find("\"a.number\""), std::string::npos) << error;
  }
}

TEST(RemoteConfigTest, AbsentReadsTheDefaultAndARunCanSupplyOrWithdrawAValue) {
  Settings s;
  RemoteConfig remote(s);
  EXPECT_TRUE(remote.GetBool("AdsStatus", true));
  // Set after the RemoteConfig was built, and still seen by it: flags are looked up in the
  // Settings at each read, under the "remote." prefix.
  s.Set("remote.AdsStatus", "false");
  EXPECT_FALSE(remote.GetBool("AdsStatus", true));
  remote.Set("AdsStatus", true);
  EXPECT_TRUE(remote.GetBool("AdsStatus", false));
  // Withdrawing leaves the flag with no value at all; the "false" set earlier does not come back,
  // or the next read would return it instead of the default.
  remote.Set("AdsStatus", std::nullopt);
  EXPECT_TRUE(remote.GetBool("AdsStatus", true));
}

}  // namespace
}  // namespace gy
