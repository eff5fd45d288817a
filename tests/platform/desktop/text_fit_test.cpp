// Every text of the menu and of the mission HUDs fits where it is drawn, measured with the
// window's own fonts, in every window shape: a text in a box too low for two lines stays on
// one line inside it (a button's label with room to spare at each end), and a block that
// wraps keeps its lines inside its box.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "core/scene_names.h"
#include "crane/ui_manager.h"
#include "effects/typing.h"
#include "menu/menu_fixture.h"
#include "menu/text_reader.h"
#include "outdoor/out_door_manager.h"
#include "outdoor/out_door_ui_manager.h"
#include "outdoor/outdoor_data.h"
#include "platform/desktop/text_cache.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/text.h"
#include "scenes/scene_registry.h"
#include "scenes/screen_checks.h"
#include "outdoor/stage_objective.h"

namespace gy {
namespace {

using test::kWindowShapes;
using test::MenuTest;
using test::SizeName;

// The window's fonts, opened once per size, and what does not fit in a layout.
class Fonts {
 public:
  Fonts() { EXPECT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  ~Fonts() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
  }
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The texts that do not fit in `window`, as "path 'text': why".
  std::vector<std::string> Misfits(const Engine& engine, const Rect& window) {
    std::vector<std::string> out;
    for (const UiWidget& w : BuildCanvasLayout(engine, window)) {
      const auto* t = w.object->GetComponent<Text>();
      if (t == nullptr || !t->isActiveAndEnabled() || t->text.empty()) continue;
      TTF_Font* font = Font(t->fontSize, t->bold);
      if (font == nullptr) {
        out.push_back("no font");
        continue;
      }
      int width = 0, height = 0;
      TTF_SizeUTF8(font, t->text.c_str(), &width, &height);
      const float boxWidth = w.rect.width / w.scale, boxHeight = w.rect.height / w.scale;
      const bool label = w.object->GetComponent<Button>() != nullptr;
      const float room = boxWidth - (label ? 24.0f : 4.0f);
      const std::string what = w.object->name() + " '" + t->text + "': ";
      if (boxHeight < 2.0f * static_cast<float>(TTF_FontLineSkip(font)) || label) {
        if (static_cast<float>(width) > room) out.push_back(what + std::to_string(width) + " px wide in " + std::to_string(room));
      } else if (static_cast<float>(width) > room) {
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, t->text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(boxWidth));
        if (s != nullptr && static_cast<float>(s->h) > boxHeight) {
          out.push_back(what + "wraps " + std::to_string(s->h) + " px high in " + std::to_string(boxHeight));
        }
        SDL_FreeSurface(s);
      }
    }
    return out;
  }
  // The same in every window shape a player may have, with the canvases laid out for each as
  // the window lays them out; as "window: misfit".
  std::vector<std::string> MisfitsInEveryShape(const Engine& engine) {
    std::vector<std::string> out;
    for (const Rect& window : kWindowShapes) {
      SetCanvasSizes(engine, {window.width, window.height});
      for (const std::string& m : Misfits(engine, window)) out.push_back(SizeName(window) + ": " + m);
    }
    SetCanvasSizes(engine, {1280, 720});
    return out;
  }

 private:
  TTF_Font* Font(int size, bool bold) {
    TTF_Font*& f = fonts_[{size, bold}];
    if (f == nullptr) f = TTF_OpenFont(bold ? desktop::TextCache::kBold : desktop::TextCache::kRegular, size);
    return f;
  }
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

class TextFitTest : public MenuTest {
 protected:
  void Expect(const std::string& screen) {
    Frame();
    EXPECT_EQ(fonts_.MisfitsInEveryShape(engine()), std::vector<std::string>{}) << screen;
  }

 private:
  Fonts fonts_;
};

TEST_F(TextFitTest, EveryTextOfTheMenuFitsItsBox) {
  Launch([](PreferenceStore& p) {
    ApplyFirstRun(p);
    keys::UnlockLevel.Write(p, 12);
    keys::coins.Write(p, 100000);
    p.SetInt("GunObj3", 1);
  });
  Run(2.5);
  Expect("privacy dialog");
  ASSERT_TRUE(Click("Canvas/PrivacyPolicyDialog/Box/ReadBtn"));
  Expect("privacy policy");
  ASSERT_TRUE(Click("Canvas/PrivacyPolicyText/Box/CloseBtn"));
  ASSERT_TRUE(Click("Canvas/PrivacyPolicyDialog/Box/AcceptBtn"));
  Expect("home");
  ASSERT_TRUE(Click("Canvas/HomePanel/SettingsBtn"));
  Expect("settings");
  // Every page of the credits, each line of the notices in its box.
  ASSERT_TRUE(Click("Canvas/SettingsPanel/Box/CreditsBtn"));
  const TextReader& credits = At("Canvas/CreditsPanel").RequireComponent<TextReader>();
  Expect("credits, first page");
  for (int page = 2; credits.firstLine() < credits.lastFirstLine(); ++page) {
    ASSERT_TRUE(Click("Canvas/CreditsPanel/Box/PageDownBtn"));
    Expect("credits, page " + std::to_string(page));
  }
  ASSERT_TRUE(Click("Canvas/CreditsPanel/Box/BackBtn"));
  ASSERT_TRUE(Click("Canvas/SettingsPanel/Box/CloseBtn"));
  ASSERT_TRUE(Click("Canvas/HomePanel/PlayBtn"));
  Run(8);
  Expect("level list, level 12 marked \"Unlock\"");
  ASSERT_TRUE(Click(LevelButton(14)));
  Expect("a locked level pressed");
  ASSERT_TRUE(Click("Canvas/LevelSelectionPanel/BackBtn"));
  ASSERT_TRUE(Click("Canvas/HomePanel/StoreBtn"));
  for (int k = 0; k < 4; ++k) {
    Expect("store, vehicle " + std::to_string(k));
    if (Shown("Canvas/StorePanel/Buybtn")) {
      ASSERT_TRUE(Click("Canvas/StorePanel/Buybtn"));
      Expect("store, buying vehicle " + std::to_string(k));
      ASSERT_TRUE(Click("Canvas/StorePanel/BuyConfirmationDialog/Box/NoBtn"));
    }
    if (k < 3) {
      ASSERT_TRUE(Click("Canvas/StorePanel/StoreRightbtn"));
    }
  }
}

// The mission HUDs, each screen as a mission shows it, on the desktop (no ads hold a scene).
class HudTextFitTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 64;
  static EngineConfig Desktop() {
    EngineConfig c;
    c.platform = DevicePlatform::Desktop;
    return c;
  }
  void Play(std::string_view scene, int level) {
    keys::LevelNo.Write(engine.prefs(), level);
    keys::UnlockLevel.Write(engine.prefs(), level);
    keys::coins.Write(engine.prefs(), 3000);
    for (const auto& key : {keys::onetimegameplay, keys::onetimegameplay2, keys::onetimegameplay1}) {
      key.Write(engine.prefs(), 1);
    }
    RegisterGameScenes(engine.scenes());
    engine.scenes().LoadFirstScene();  // the splash makes the services the HUDs call
    engine.scenes().LoadScene(scene);
    engine.RunFor(3, kDt);  // built, started, the help typed out
  }
  void Expect(const std::string& screen) {
    engine.Frame(kDt);
    EXPECT_EQ(fonts_.MisfitsInEveryShape(engine), std::vector<std::string>{}) << screen;
  }
  void Showing(SceneObject& o, const std::string& screen) {
    o.SetActive(true);
    Expect(screen);
    o.SetActive(false);
  }

  Engine engine{Desktop()};

 private:
  Fonts fonts_;
};

TEST_F(HudTextFitTest, EveryTextOfTheCraneMissionsHudFitsItsBox) {
  Play(kGarageScene, 4);
  UIManager& hud = *UIManager::instance;
  Expect("walking");
  for (SceneObject* o : {hud.pickpointSmallObjBtn.get(), hud.pickpointBigObjBtn.get(), hud.DropPointObjBtn.get(),
                         hud.CranePointObjBtn.get(), hud.TPControlsTutorial.get(), hud.CraneControlstutorial.get(),
                         hud.PausePanel.get(), hud.LevelFailed.get(), hud.Loading.get()}) {
    Showing(*o, o->name());
  }
  hud.TPControls->SetActive(false);
  hud.CraneControls->SetActive(true);
  Expect("crane seat");
  hud.LevelCompleteFunc();
  engine.RunFor(2.1, kDt);
  Expect("complete");
}

TEST_F(HudTextFitTest, EveryTextOfTheOutdoorMissionsHudFitsItsBox) {
  Play(kOutdoorScene, 2);
  OutDoorUIManager& hud = *OutDoorUIManager::instance;
  test::TourOutdoorHud(hud, [&](const std::string& screen) { Expect(screen); });
  for (SceneObject* o : {hud.Shopcorfirm[0].get(), hud.InsufficentCoins.get(), hud.purcheNotComp.get()}) {
    Showing(*o, o->name());
  }
  hud.buyshopreward1();
  Expect("shop, a part bought");
  hud.ShopPanel->SetActive(false);
  hud.MainPanel->SetActive(true);
  for (SceneObject* o : {hud.RccPaneltutorial.get(), hud.PausePanel.get(), hud.LevelFailed.get()}) {
    Showing(*o, o->name());
  }
  // Every objective the mission types, whole, in its bar.
  Text& objective = *hud.checktx->textComp;
  for (const std::string_view line : {OutDoorUIManager::kFirstObjective, OutDoorUIManager::kShopObjective,
                                      StageObjective::kBackToTruck,
                                      StageObjective::kDriveBack}) {
    objective.text = std::string(line);
    Expect("the objective '" + objective.text + "'");
  }
  hud.LevelCompleteFunc();
  engine.RunFor(2.1, kDt);
  Expect("complete");
}

}  // namespace
}  // namespace gy
