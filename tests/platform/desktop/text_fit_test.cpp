// Every text of the menu fits where it is drawn, measured with the window's own fonts: a text
// in a box too low for two lines stays on one line inside it (a button's label with room to
// spare at each end), and a block that wraps keeps its lines inside its box.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "menu/menu_fixture.h"
#include "platform/desktop/text_cache.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/text.h"

namespace gy {
namespace {

using test::MenuTest;

class TextFitTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  }
  void TearDown() override {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
    MenuTest::TearDown();
  }
  TTF_Font* Font(int size, bool bold) {
    TTF_Font*& f = fonts_[{size, bold}];
    if (f == nullptr) f = TTF_OpenFont(bold ? desktop::TextCache::kBold : desktop::TextCache::kRegular, size);
    return f;
  }

  // The texts that do not fit, as "path 'text': why".
  std::vector<std::string> Misfits(const Rect& window) {
    std::vector<std::string> out;
    for (const UiWidget& w : BuildCanvasLayout(engine(), window)) {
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
  void Expect(const std::string& screen) {
    Frame();
    // The 16:9 reference, and a portrait window whose canvas is laid out 1000 wide.
    for (const Rect window : {Rect{0, 0, 1280, 720}, Rect{0, 0, 480, 720}}) {
      SetCanvasSizes(engine(), {window.width, window.height});
      EXPECT_EQ(Misfits(window), std::vector<std::string>{}) << screen << ", " << window.width << "x" << window.height;
    }
    SetCanvasSizes(engine(), {1280, 720});
  }

 private:
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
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
  ASSERT_TRUE(Click("Canvas/PrivacyPolicyDialog/Box/AcceptBtn"));
  Expect("home");
  ASSERT_TRUE(Click("Canvas/HomePanel/SettingsBtn"));
  Expect("settings");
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

}  // namespace
}  // namespace gy
