// The menu's screens with a banner at each position and the toasts' band: no banner or toast
// lies over a button of the screen the player is on.
#include "platform/ui/safe_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_fixture.h"
#include "platform/desktop/ad_view.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/image.h"
#include "scenes/vehicle_looks.h"

namespace gy {
namespace {

using test::MenuTest;

constexpr Rect kScreen{0, 0, 1280, 720};

// The comparisons are strict, so rectangles that only share an edge do not overlap: a banner
// ending at y = 62.5 is clear of a button starting there.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Edges may coincide, so a rectangle is inside itself and a backdrop exactly as large as a button
// covers it.
bool Inside(const Rect& outer, const Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

// The buttons a player can press now: active, on the canvas (not scrolled off it) and not
// behind a dialog's backdrop.
std::vector<const UiWidget*> PressableButtons(const std::vector<UiWidget>& layout) {
  // The result points into `layout`, which must outlive it and stay unchanged.
  std::vector<const UiWidget*> out;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const auto* b = layout[i].object->GetComponent<Button>();
    if (b == nullptr || !b->isActiveAndEnabled() || !b->interactable) continue;
    if (!Overlap(layout[i].rect, layout[i].clip)) continue;
    bool behind = false;
    // Later entries count as lying in front. A button is dropped only if a single active image
    // that takes raycasts covers it whole; one that is partly covered stays in the list and is
    // still checked.
    for (std::size_t j = i + 1; j < layout.size() && !behind; ++j) {
      const auto* img = layout[j].object->GetComponent<Image>();
      behind = img != nullptr && img->isActiveAndEnabled() && img->raycastTarget && Inside(layout[j].rect, layout[i].rect);
    }
    if (!behind) out.push_back(&layout[i]);
  }
  return out;
}

class SafeAreaLayoutTest : public MenuTest {
 protected:
  // Every position a network can put its banner at, and none.
  inline static const std::vector<std::string> kPositions = {
      "",       "top",         "top-left",    "top-right", "bottom", "bottom-left",
      "bottom-right", "center-left", "center-right"};

  // Lays the current screen out afresh for each banner position: the banner gives the safe area,
  // its canvas gives the widgets, and the pressable buttons among them are held against the banner
  // and the toasts' band. The menu itself is not advanced, so the caller must already be on the
  // screen it names.
  void Expect(const std::string& screen) {
    for (const std::string& position : kPositions) {
      std::vector<Rect> banners;
      if (!position.empty()) banners.push_back(desktop::BannerRect(position, kScreen));
      const SafeArea safe = ComputeSafeArea(kScreen, banners);
      const std::vector<UiWidget> layout = BuildCanvasLayout(engine(), safe.canvas);
      const auto buttons = PressableButtons(layout);
      // Without this, a screen with no pressable button would pass, since the loop below would
      // check nothing.
      EXPECT_FALSE(buttons.empty()) << screen;
      for (const UiWidget* b : buttons) {
        const std::string what = screen + ", banner '" + position + "': " + b->object->name();
        EXPECT_FALSE(Overlap(b->rect, safe.messages)) << what << " lies under the toasts";
        for (const Rect& banner : banners) EXPECT_FALSE(Overlap(b->rect, banner)) << what << " lies under the banner";
      }
    }
  }
  // A failed ASSERT returns from this helper only, so the test goes on to the following screens.
  void Open(const std::string& path) { ASSERT_TRUE(Click(path)) << path; }
};

TEST_F(SafeAreaLayoutTest, NoBannerOrToastOverAButtonOfAnyScreen) {
  // The preferences pick the screens reached below: with UnlockLevel at 5 the button for level 7
  // is a locked one, and 10 coins are too few for the first try at buying.
  Launch([](PreferenceStore& p) {
    ApplyFirstRun(p);
    keys::UnlockLevel.Write(p, 5);
    keys::coins.Write(p, 10);
    p.SetInt("GunObj3", 1);
  });
  Run(2.5);
  Expect("privacy dialog");
  Open("Canvas/PrivacyPolicyDialog/Box/AcceptBtn");
  Expect("home");
  Open("Canvas/HomePanel/SettingsBtn");
  Expect("settings");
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
  // Right is pressed one time fewer than there are vehicles, so the loop ends on the last one, and
  // that is the vehicle the buy button then acts on.
  for (int k = 0; k < kVehicleCount; ++k) {
    Expect("store, vehicle " + std::to_string(k));
    if (k + 1 < kVehicleCount) Open("Canvas/StorePanel/StoreRightbtn");
  }
  Open("Canvas/StorePanel/Buybtn");
  Expect("not enough coins");
  Open("Canvas/StorePanel/NoCash/Box/OkBtn");
  // The coins are raised while the store is open, so the same button now leads to the
  // confirmation.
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
  // A banner in a corner costs a strip of full width: bottom-right leaves 720 - 62.5 = 657.5 of
  // height. One at the side costs a full-height column, 1280 - 400 = 880 of width.
  const Case cases[] = {
      {"top", {0, 62.5f, 1280, 657.5f}},        {"bottom-right", {0, 0, 1280, 657.5f}},
      {"center-left", {400, 0, 880, 720}},      {"center-right", {0, 0, 880, 720}},
      {"center", {0, 0, 1280, 720}},  // over the middle: it cannot be kept clear
  };
  for (const Case& c : cases) {
    const SafeArea safe = ComputeSafeArea(kScreen, {desktop::BannerRect(c.position, kScreen)});
    EXPECT_EQ(safe.canvas, c.canvas) << c.position;
    EXPECT_TRUE(Inside(safe.canvas, safe.messages)) << c.position;
    EXPECT_FLOAT_EQ(safe.messages.y + safe.messages.height,
                    PlaceCanvas({1280, 720}, safe.canvas).ToScreen(kMessageBand).y + safe.messages.height);
  }
  // With no banner the canvas is the whole 1280 x 720 screen, so the band stays where it is
  // defined.
  EXPECT_EQ(ComputeSafeArea(kScreen, {}).messages, kMessageBand);
}

}  // namespace
}  // namespace gy
