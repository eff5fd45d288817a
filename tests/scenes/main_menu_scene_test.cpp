// The menu scene as a player sees it: every text readable against what lies behind it, on
// every panel and dialog the player can reach.
#include "scenes/main_menu_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_fixture.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/contrast.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/vehicle_looks.h"

namespace gy {
namespace {

using test::MenuTest;

std::string PathOf(const SceneObject& o) {
  std::string path = o.name();
  for (const SceneObject* p = o.parent(); p != nullptr; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// A widget that takes the clicks of everything under it: a dialog's backdrop, a cover.
bool Blocks(const SceneObject& o) {
  const auto* img = o.GetComponent<Image>();
  return img != nullptr && img->isActiveAndEnabled() && img->raycastTarget;
}

// The colour a widget paints over its rectangle, if it paints one: an image's colour, or a
// button's own colour when it has no image. Sprites are not judged here.
std::optional<Color> FillOf(const SceneObject& o) {
  if (const auto* img = o.GetComponent<Image>(); img != nullptr && img->isActiveAndEnabled()) {
    if (img->sprite) return std::nullopt;
    return img->color;
  }
  if (const auto* b = o.GetComponent<Button>(); b != nullptr && b->isActiveAndEnabled()) return b->normalColor;
  return std::nullopt;
}

bool Covers(const Rect& outer, const Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

// Every visible text whose contrast with its background is below the readable ratio, as
// "path 'text' ratio". What lies behind the canvas is the 3D showroom: anything from black
// to white, so both are tried.
std::vector<std::string> Unreadable(const Engine& engine) {
  std::vector<std::string> faults;
  const std::vector<UiWidget> layout = BuildCanvasLayout(engine, {0, 0, 1280, 720});
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const UiWidget& w = layout[i];
    const auto* text = w.object->GetComponent<Text>();
    if (text == nullptr || !text->isActiveAndEnabled() || text->text.empty()) continue;
    const Vector2 c{w.rect.x + w.rect.width / 2, w.rect.y + w.rect.height / 2};
    if (!w.clip.Contains(c)) continue;  // scrolled out of the canvas
    // Under an opaque widget, or behind a dialog that keeps the player from it, a text is
    // not part of the screen the player reads.
    bool hidden = false;
    for (std::size_t j = i + 1; j < layout.size() && !hidden; ++j) {
      const auto fill = FillOf(*layout[j].object);
      hidden = Covers(layout[j].rect, w.rect) && ((fill && fill->a >= 1) || Blocks(*layout[j].object));
    }
    if (hidden) continue;
    float worst = 21;
    for (const Color backdrop : {Color::Black(), Color::White()}) {
      Color bg = backdrop;
      for (std::size_t j = 0; j <= i; ++j) {
        if (const auto fill = FillOf(*layout[j].object); fill && layout[j].rect.Contains(c)) bg = Over(*fill, bg);
      }
      Color fg = Over(text->color, bg);
      // A translucent shade drawn later (a locked card's mark) dims the text and its ground alike.
      for (std::size_t j = i + 1; j < layout.size(); ++j) {
        if (const auto fill = FillOf(*layout[j].object); fill && layout[j].rect.Contains(c)) {
          fg = Over(*fill, fg);
          bg = Over(*fill, bg);
        }
      }
      worst = std::min(worst, ContrastRatio(fg, bg));
    }
    if (worst < kReadableContrast) {
      faults.push_back(PathOf(*w.object) + " '" + text->text + "' " + std::to_string(worst) + ":1");
    }
  }
  return faults;
}

class MainMenuSceneTest : public MenuTest {
 protected:
  void Expect(const std::string& screen) {
    Frame();  // what the scene's own components show of a press comes with the next frame
    const std::vector<std::string> faults = Unreadable(engine());
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << screen << ":" << all;
  }
};

TEST_F(MainMenuSceneTest, EveryTextOfEveryScreenReads) {
  Launch();  // a first run: the privacy dialog over the loading cover, then over the home panel
  Expect("first run, loading");
  Run(2.5);
  Expect("privacy dialog");
  ASSERT_TRUE(Click("Canvas/PrivacyPolicyDialog/Box/AcceptBtn"));
  Expect("home");
  ASSERT_TRUE(Click("Canvas/HomePanel/SettingsBtn"));
  Expect("settings");
  ASSERT_TRUE(Click("Canvas/SettingsPanel/Box/CloseBtn"));
  ASSERT_TRUE(Click("Canvas/HomePanel/QuitBtn"));
  Expect("quit dialog");
  ASSERT_TRUE(Click("Canvas/QuitDialog/Box/NoBtn"));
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
      ASSERT_TRUE(Click("Canvas/StorePanel/SelectBtn"));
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
