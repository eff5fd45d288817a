// The menu's and the mission HUDs' screens with a banner at each position and the toasts'
// band, on a 16:9 window, a portrait one and two narrow landscape ones: no banner, toast or
// other widget lies over a button of the screen the player is on, and no button is cut off by
// the window's edge.
#include "platform/ui/safe_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "core/scene_names.h"
#include "crane/ui_manager.h"
#include "menu/menu_fixture.h"
#include "menu/scroll_view.h"
#include "outdoor/out_door_ui_manager.h"
#include "platform/desktop/ad_view.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/image.h"
#include "scenes/scene_registry.h"
#include "scenes/screen_checks.h"
#include "scenes/vehicle_looks.h"

namespace gy {
namespace {

using test::MenuTest;

using test::Covers;
using test::DrawnOver;
using test::Overlap;
using test::Pressable;
using test::SizeName;

constexpr Rect kScreen{0, 0, 1280, 720};

// A list's buttons scroll past its ends.
bool InList(const SceneObject& o) {
  for (const SceneObject* p = o.parent(); p != nullptr; p = p->parent()) {
    if (p->GetComponent<ScrollView>() != nullptr) return true;
  }
  return false;
}

// Every screen of the menu, with a banner at each position, in every window shape: no button
// under the toasts or a banner, cut off or partly covered, and none too small for a finger.
class SafeAreaLayoutTest : public MenuTest {
 protected:
  // Every position a network can put its banner at, and none.
  inline static const std::vector<std::string> kPositions = {
      "",       "top",         "top-left",    "top-right", "bottom", "bottom-left",
      "bottom-right", "center-left", "center-right"};

  void Expect(const std::string& screen) {
    // On a phone held upright every button a player can press is a finger's target; a list's
    // cards too, scrolled or not.
    EXPECT_EQ(test::SmallTargets(engine(), test::kPhoneUpright), std::vector<std::string>{}) << screen;
    for (const Rect& window : test::kWindowShapes) {
      for (const std::string& position : kPositions) {
        std::vector<Rect> banners;
        if (!position.empty()) banners.push_back(desktop::BannerRect(position, window));
        const SafeArea safe = ComputeSafeArea(window, banners, LargestMinimumWidth(engine()));
        const std::vector<UiWidget> layout = BuildSafeCanvasLayout(engine(), safe);
        const auto buttons = Pressable(layout);
        EXPECT_FALSE(buttons.empty()) << screen;
        for (const std::size_t index : buttons) {
          const UiWidget* b = &layout[index];
          const std::string what = screen + ", " + SizeName(window) + ", banner '" + position + "': " + b->object->name();
          EXPECT_FALSE(Overlap(b->rect, safe.messages)) << what << " lies under the toasts";
          for (const Rect& banner : banners) EXPECT_FALSE(Overlap(b->rect, banner)) << what << " lies under the banner";
          // A list's buttons scroll past its ends; every other button is whole on screen.
          if (!InList(*b->object)) {
            EXPECT_TRUE(Covers(window, b->rect)) << what << " is cut off by the window";
          }
          EXPECT_EQ(DrawnOver(layout, index), "") << what << " lies partly under it";
        }
      }
    }
  }
  void Open(const std::string& path) { ASSERT_TRUE(Click(path)) << path; }
};

TEST_F(SafeAreaLayoutTest, NoBannerOrToastOverAButtonOfAnyScreen) {
  Launch([](PreferenceStore& p) {
    ApplyFirstRun(p);
    keys::UnlockLevel.Write(p, 5);
    keys::coins.Write(p, 10);
    p.SetInt("GunObj3", 1);
  });
  Run(2.5);
  Expect("privacy dialog");
  Open("Canvas/PrivacyPolicyDialog/Box/ReadBtn");
  Expect("privacy policy");
  Open("Canvas/PrivacyPolicyText/Box/CloseBtn");
  Open("Canvas/PrivacyPolicyDialog/Box/AcceptBtn");
  Expect("home");
  Open("Canvas/HomePanel/SettingsBtn");
  Expect("settings");
  Open("Canvas/SettingsPanel/Box/CreditsBtn");
  Expect("credits");
  Open("Canvas/CreditsPanel/Box/BackBtn");
  Open("Canvas/SettingsPanel/Box/CloseBtn");
  Open("Canvas/HomePanel/QuitBtn");
  Expect("quit dialog");
  Open("Canvas/QuitDialog/Box/NoBtn");
  Open("Canvas/HomePanel/CrossPromoBtn");
  Expect("promotion panel");
  Open("Canvas/CrossPromoPanel/Box/OkBtn");
  Open("Canvas/HomePanel/TopPickBtn");
  Expect("full-screen promotion");
  Open("Canvas/FullscreenPromo/CloseBtn");

  Open("Canvas/HomePanel/PlayBtn");
  Expect("level list");
  Open(LevelButton(7));
  Expect("level list, a locked level pressed");
  Open("Canvas/LevelSelectionPanel/BackBtn");

  Open("Canvas/HomePanel/StoreBtn");
  for (int k = 0; k < kVehicleCount; ++k) {
    Expect("store, vehicle " + std::to_string(k));
    if (k + 1 < kVehicleCount) Open("Canvas/StorePanel/StoreRightbtn");
  }
  Open("Canvas/StorePanel/Buybtn");
  Expect("not enough coins");
  Open("Canvas/StorePanel/NoCash/Box/OkBtn");
  prefs().SetInt("coins", 100000);
  Open("Canvas/StorePanel/Buybtn");
  Expect("buy confirmation");
}

// The bands themselves: a banner along an edge moves the canvas off it, and the toasts' band
// follows the canvas.
TEST(SafeAreaTest, BannersAlongAnEdgeAreKeptClear) {
  struct Case {
    const char* position;
    Rect canvas;
  };
  const Case cases[] = {
      {"top", {0, 62.5f, 1280, 657.5f}},        {"bottom-right", {0, 0, 1280, 657.5f}},
      {"center-left", {400, 0, 880, 720}},      {"center-right", {0, 0, 880, 720}},
      {"center", {0, 0, 1280, 720}},  // over the middle: it cannot be kept clear
  };
  for (const Case& c : cases) {
    const SafeArea safe = ComputeSafeArea(kScreen, {desktop::BannerRect(c.position, kScreen)});
    EXPECT_EQ(safe.canvas, c.canvas) << c.position;
    EXPECT_TRUE(Covers(safe.canvas, safe.messages)) << c.position;
    EXPECT_FLOAT_EQ(safe.messages.y + safe.messages.height,
                    PlaceCanvas({1280, 720}, safe.canvas).ToScreen(kMessageBand).y + safe.messages.height);
  }
  EXPECT_EQ(ComputeSafeArea(kScreen, {}).messages, kMessageBand);
}

// On a canvas of another shape the band keeps its height and its distance from the foot, in
// the middle, as wide as there is room for; on screen it is measured on the narrowest canvas.
TEST(SafeAreaTest, TheToastsBandOnOtherShapes) {
  EXPECT_EQ(MessageBand({1280, 720}), kMessageBand);
  EXPECT_EQ(MessageBand({1000, 1500}), (Rect{100, 1442, 800, 54}));
  EXPECT_EQ(MessageBand({720, 1080}), (Rect{20, 1022, 680, 54}));
  // 480×720 with the menu's 1000-wide canvases: a 1000×1500 canvas at 0.48.
  const SafeArea portrait = ComputeSafeArea({0, 0, 480, 720}, {}, 1000);
  EXPECT_FLOAT_EQ(portrait.messages.x, 100 * 0.48f);
  EXPECT_FLOAT_EQ(portrait.messages.y, 1442 * 0.48f);
  EXPECT_FLOAT_EQ(portrait.messages.width, 800 * 0.48f);
  EXPECT_EQ(portrait.screen, (Vector2{480, 720}));
  // A bottom banner lifts the band with the canvas, which keeps the screen's shape.
  const Rect banner = desktop::BannerRect("bottom", {0, 0, 480, 720});
  const SafeArea lifted = ComputeSafeArea({0, 0, 480, 720}, {banner}, 1000);
  EXPECT_LE(lifted.messages.y + lifted.messages.height, banner.y);
  EXPECT_TRUE(Covers(lifted.canvas, lifted.messages));
}

// The mission HUDs: each screen a mission shows, with a banner at each position a network can
// put it at, in every window shape.
class HudSafeAreaTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 64;
  static EngineConfig Desktop() {
    EngineConfig c;
    c.platform = DevicePlatform::Desktop;  // no ads hold the scene; the banners are placed here
    return c;
  }
  void Play(std::string_view scene, int level) {
    keys::LevelNo.Write(engine.prefs(), level);
    keys::UnlockLevel.Write(engine.prefs(), level);
    for (const auto& key : {keys::onetimegameplay, keys::onetimegameplay2, keys::onetimegameplay1}) {
      key.Write(engine.prefs(), 1);
    }
    RegisterGameScenes(engine.scenes());
    engine.scenes().LoadFirstScene();
    engine.scenes().LoadScene(scene);
    engine.RunFor(3, kDt);
  }
  void Expect(const std::string& screen) {
    engine.Frame(kDt);
    for (const Rect& window : test::kWindowShapes) {
      for (const char* position : {"", "top", "top-left", "top-right", "bottom", "bottom-left", "bottom-right",
                                   "center-left", "center-right"}) {
        std::vector<Rect> banners;
        if (*position != 0) banners.push_back(desktop::BannerRect(position, window));
        EXPECT_EQ(test::ButtonFaults(engine, window, banners), std::vector<std::string>{})
            << screen << ", " << SizeName(window) << ", banner '" << position << "'";
      }
    }
  }
  Engine engine{Desktop()};
};

TEST_F(HudSafeAreaTest, NoBannerOrToastOverAButtonOfTheCraneMissions) {
  Play(kGarageScene, 4);
  UIManager& hud = *UIManager::instance;
  hud.pickpointBigObjBtn->SetActive(true);
  Expect("walking, LIFT offered");
  hud.pickpointBigObjBtn->SetActive(false);
  hud.TPControls->SetActive(false);
  hud.CraneControls->SetActive(true);
  Expect("crane seat");
  hud.Pausebtn();
  Expect("paused");
  hud.Resumebtn();
  hud.LevelCompleteFunc();
  engine.RunFor(2.1, kDt);
  Expect("complete");
}

TEST_F(HudSafeAreaTest, NoBannerOrToastOverAButtonOfTheOutdoorMissions) {
  Play(kOutdoorScene, 2);
  OutDoorUIManager& hud = *OutDoorUIManager::instance;
  test::TourOutdoorHud(hud, [&](const std::string& screen) { Expect(screen); });
}

}  // namespace
}  // namespace gy
