// The menu scene as a player sees it: every text readable against what lies behind it, on
// every panel and dialog the player can reach.
#include "scenes/main_menu_scene.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "menu/menu_fixture.h"
#include "menu/text_reader.h"
#include "platform/engine_fixture.h"
#include "platform/io/data_file.h"
#include "scenes/screen_checks.h"
#include "scenes/vehicle_looks.h"

namespace gy {
namespace {

using test::MenuTest;
using test::Unreadable;

// A text's words, one space between each: what a reader shows of it, however its lines break.
std::string Words(const std::string& text) {
  std::string out;
  std::istringstream in(text);
  for (std::string word; in >> word;) out += (out.empty() ? "" : " ") + word;
  return out;
}

std::string Shipped(const std::string& file) {
  std::string text, why;
  EXPECT_TRUE(ReadDataFile(std::string(GEARYARD_SOURCE_DIR) + "/assets/" + file, text, &why, 1u << 20)) << why;
  return text;
}

class MainMenuSceneTest : public MenuTest {
 protected:
  // Every line a dialog's reader holds, the pages not yet shown too.
  std::string ReaderLines(const std::string& dialog) {
    std::string all;
    for (const std::string& line : At(dialog).RequireComponent<TextReader>().lines()) all += line + "\n";
    return all;
  }

  void Expect(const std::string& screen) {
    Frame();  // what the scene's own components show of a press comes with the next frame
    // On the 16:9 reference and on a portrait window, where the canvas is laid out taller.
    for (const Rect window : {Rect{0, 0, 1280, 720}, Rect{0, 0, 480, 720}}) {
      const std::vector<std::string> faults = Unreadable(engine(), window);
      std::string all;
      for (const std::string& f : faults) all += "\n  " + f;
      EXPECT_TRUE(faults.empty()) << screen << ", " << window.width << "x" << window.height << ":" << all;
    }
    // Big enough to read in a phone held upright, and so in every wider window.
    std::string small;
    for (const std::string& f : test::SmallTexts(engine(), {0, 0, 480, 720}, 10)) small += "\n  " + f;
    EXPECT_TRUE(small.empty()) << screen << ", texts under 10 px at 480x720:" << small;
  }
};

TEST_F(MainMenuSceneTest, EveryTextOfEveryScreenReads) {
  Launch();  // a first run: the privacy dialog over the loading cover, then over the home panel
  Expect("first run, loading");
  Run(2.5);
  Expect("privacy dialog");
  ASSERT_TRUE(Click("Canvas/PrivacyPolicyDialog/Box/ReadBtn"));
  Expect("privacy policy");
  ASSERT_TRUE(Click("Canvas/PrivacyPolicyText/Box/CloseBtn"));
  ASSERT_TRUE(Click("Canvas/PrivacyPolicyDialog/Box/AcceptBtn"));
  Expect("home");
  ASSERT_TRUE(Click("Canvas/HomePanel/SettingsBtn"));
  Expect("settings");
  ASSERT_TRUE(Click("Canvas/SettingsPanel/Box/CreditsBtn"));
  Expect("credits");
  ASSERT_TRUE(Click("Canvas/CreditsPanel/Box/PageDownBtn"));
  Expect("credits, the second page");
  ASSERT_TRUE(Click("Canvas/CreditsPanel/Box/BackBtn"));
  ASSERT_TRUE(Click("Canvas/SettingsPanel/Box/CloseBtn"));
  ASSERT_TRUE(Click("Canvas/HomePanel/QuitBtn"));
  Expect("quit dialog");
  ASSERT_TRUE(Click("Canvas/QuitDialog/Box/NoBtn"));
  ASSERT_TRUE(Click("Canvas/HomePanel/CrossPromoBtn"));
  Expect("promotion panel");
  ASSERT_TRUE(Click("Canvas/CrossPromoPanel/Box/OkBtn"));
  ASSERT_TRUE(Click("Canvas/HomePanel/TopPickBtn"));
  Expect("full-screen promotion");
}

// Only a phone's privacy dialog speaks of ads: the desktop shows none.
TEST_F(MainMenuSceneTest, ThePrivacyDialogSpeaksOfAdsOnlyWhereThereAreAny) {
  for (const DevicePlatform platform : {DevicePlatform::Android, DevicePlatform::IPhone, DevicePlatform::Desktop}) {
    SCOPED_TRACE(PlatformName(platform));
    Launch({}, platform);
    const std::string body = TextOf("Canvas/PrivacyPolicyDialog/Box/Body");
    EXPECT_EQ(body.find("ads") != std::string::npos, platform != DevicePlatform::Desktop) << body;
  }
}

// The privacy dialog's READ IT shows the policy the game ships in its assets, over the dialog;
// CLOSE goes back to the dialog, which still waits to be accepted.
TEST_F(MainMenuSceneTest, ThePrivacyPolicyIsReadFromTheDialog) {
  Launch();
  Run(2.5);
  ASSERT_TRUE(Shown("Canvas/PrivacyPolicyDialog"));
  EXPECT_FALSE(Shown("Canvas/PrivacyPolicyText"));
  ASSERT_TRUE(Click("Canvas/PrivacyPolicyDialog/Box/ReadBtn"));
  EXPECT_TRUE(Shown("Canvas/PrivacyPolicyText"));
  const std::string shown = TextOf("Canvas/PrivacyPolicyText/Box/Body");
  EXPECT_GT(shown.size(), 200u);
  EXPECT_EQ(Words(ReaderLines("Canvas/PrivacyPolicyText")), Words(Shipped("privacy_policy.txt")))
      << "the shipped text, as it is";
  EXPECT_NE(shown.find("analytics"), std::string::npos);
  ASSERT_TRUE(Click("Canvas/PrivacyPolicyText/Box/CloseBtn"));
  EXPECT_FALSE(Shown("Canvas/PrivacyPolicyText"));
  EXPECT_TRUE(Shown("Canvas/PrivacyPolicyDialog"));
  EXPECT_EQ(Key(keys::Privacypolicycheck), 0) << "reading is not accepting";
  EXPECT_EQ(test::Errors(engine().log()), std::vector<std::string>{});
}

// CREDITS on the settings panel opens the game's version and the notices it ships, a page at a
// time; the last page ends on the notices' last line, and BACK goes back to the settings.
TEST_F(MainMenuSceneTest, TheCreditsShowTheShippedNoticesFromTheSettings) {
  Launch([](PreferenceStore& p) {
    ApplyFirstRun(p);
    keys::Privacypolicycheck.Write(p, 1);
  });
  Run(2.5);
  ASSERT_TRUE(Click("Canvas/HomePanel/SettingsBtn"));
  EXPECT_FALSE(Shown("Canvas/CreditsPanel"));
  ASSERT_TRUE(Click("Canvas/SettingsPanel/Box/CreditsBtn"));
  Frame();
  ASSERT_TRUE(Shown("Canvas/CreditsPanel"));
  const std::string body = "Canvas/CreditsPanel/Box/Body";
  EXPECT_EQ(TextOf(body).rfind(std::string("Gearyard ") + GEARYARD_VERSION + "\n", 0), 0u) << TextOf(body);
  const std::string notices = Shipped("notices.txt");
  EXPECT_EQ(Words(ReaderLines("Canvas/CreditsPanel")), Words(std::string("Gearyard ") + GEARYARD_VERSION + " " + notices));
  for (const char* named : {"SDL2_mixer", "FreeType License (FTL)", "Bullet", "Dear ImGui", "SQLite", "libcurl",
                            "nlohmann/json", "stb", "{fmt}", "CLI11", "TinyGLTF", "DejaVu"}) {
    EXPECT_NE(notices.find(named), std::string::npos) << named;
  }
  // Paged through to the end: each press shows a new page, the last one the last line.
  const std::string lastLine = Words(notices.substr(notices.rfind('\n', notices.size() - 2) + 1));
  std::string previous = TextOf(body);
  int pages = 1;
  while (Words(TextOf(body)).find(lastLine) == std::string::npos && pages < 100) {
    ASSERT_TRUE(Click("Canvas/CreditsPanel/Box/PageDownBtn"));
    Frame();
    ASSERT_NE(TextOf(body), previous) << "page " << pages << " is the last, yet the notices go on";
    previous = TextOf(body);
    ++pages;
  }
  EXPECT_GT(pages, 10);
  EXPECT_LT(pages, 100);
  ASSERT_TRUE(Click("Canvas/CreditsPanel/Box/BackBtn"));
  EXPECT_FALSE(Shown("Canvas/CreditsPanel"));
  EXPECT_TRUE(Shown("Canvas/SettingsPanel"));
  EXPECT_EQ(test::Errors(engine().log()), std::vector<std::string>{});
}

// The level list with locked, unlocked, marked and picked cards, the objective typed out.
TEST_F(MainMenuSceneTest, LevelListReadsLockedOrNot) {
  Launch([](PreferenceStore& p) {
    ApplyFirstRun(p);
    keys::Privacypolicycheck.Write(p, 1);
    keys::UnlockLevel.Write(p, 5);
  });
  Run(2.5);
  ASSERT_TRUE(Click("Canvas/HomePanel/PlayBtn"));
  Run(8);  // the objective lines typed out
  Expect("level list, level 5 marked");
  ASSERT_TRUE(Click(LevelButton(3)));
  Expect("level 3 picked");
  ASSERT_TRUE(Click(LevelButton(7)));
  Frame();
  Expect("locked level 7 pressed");
}

// A locked card says what opens it where the start button would be; an open card, or leaving
// the list, takes the note away.
TEST_F(MainMenuSceneTest, ALockedLevelSaysWhatOpensIt) {
  Launch([](PreferenceStore& p) {
    ApplyFirstRun(p);
    keys::Privacypolicycheck.Write(p, 1);
    keys::UnlockLevel.Write(p, 5);
  });
  const std::string note = "Canvas/LevelSelectionPanel/LockedNote";
  ASSERT_TRUE(Click("Canvas/HomePanel/PlayBtn"));
  EXPECT_FALSE(Shown(note));
  ASSERT_TRUE(Click(LevelButton(7)));
  EXPECT_TRUE(Shown(note));
  EXPECT_EQ(TextOf(note), "Complete level 5 to go on");
  EXPECT_FALSE(Shown("Canvas/LevelSelectionPanel/StartBtn"));
  Expect("the locked note");
  ASSERT_TRUE(Click(LevelButton(3)));
  EXPECT_FALSE(Shown(note));
  EXPECT_TRUE(Shown("Canvas/LevelSelectionPanel/StartBtn"));
  ASSERT_TRUE(Click(LevelButton(21)));
  EXPECT_TRUE(Shown(note));
  ASSERT_TRUE(Click("Canvas/LevelSelectionPanel/BackBtn"));
  ASSERT_TRUE(Click("Canvas/HomePanel/PlayBtn"));
  EXPECT_FALSE(Shown(note));
}

// The store on each vehicle, owned or not, and its dialogs.
TEST_F(MainMenuSceneTest, StoreReadsOnEveryVehicleAndDialog) {
  Launch([](PreferenceStore& p) {
    ApplyFirstRun(p);
    keys::Privacypolicycheck.Write(p, 1);
    keys::coins.Write(p, 10);
    p.SetInt("GunObj3", 1);
  });
  Run(2.5);
  ASSERT_TRUE(Click("Canvas/HomePanel/StoreBtn"));
  for (int k = 0; k < kVehicleCount; ++k) {
    Expect("store, vehicle " + std::to_string(k));
    if (Shown("Canvas/StorePanel/SelectBtn")) {
      // The one selected already says so on its button, and takes no press.
      if (TextOf("Canvas/StorePanel/SelectBtn") == "SELECT") {
        ASSERT_TRUE(Click("Canvas/StorePanel/SelectBtn"));
      }
      Expect("store, vehicle " + std::to_string(k) + " selected");
    } else {
      ASSERT_TRUE(Click("Canvas/StorePanel/Buybtn"));
      Expect("store, not enough coins");
      ASSERT_TRUE(Click("Canvas/StorePanel/NoCash/Box/OkBtn"));
    }
    if (k + 1 < kVehicleCount) {
      ASSERT_TRUE(Click("Canvas/StorePanel/StoreRightbtn"));
    }
  }
  prefs().SetInt("coins", 100000);
  ASSERT_TRUE(Click("Canvas/StorePanel/Buybtn"));
  Expect("store, buy confirmation");
}

}  // namespace
}  // namespace gy
