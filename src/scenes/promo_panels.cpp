#include "scenes/promo_panels.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "promo/fullscreen_cross_promotion_handler.h"
#include "promo/native_ads_handler.h"
#include "promo/self_cross_promotion_handler.h"
#include "scenes/hud_palette.h"
#include "scenes/scene_building.h"
#include "services/ads_loader.h"

namespace gy {

using namespace build;
using namespace palette;

namespace {

// What an icon widget shows before an icon arrives (or when one does not decode).
const Color kIconWell = Color::Hex(0x1B2233);

// The scene's values of a promotion component, from the settings.
void Configure(CrossPromoHandler& handler, Scene& scene, const char* key) {
  // The descriptor address has a key per promotion, while promo.logOn is one switch shared by all
  // that pass through here. It falls back to false when the setting is absent.
  const Settings& settings = scene.engine().platform().settings;
  handler.configFileUrl = settings.GetString(key);
  handler.logOn = settings.GetBool("promo.logOn", false);
}

// The icon widget: untinted, so an icon shows in its own colours, and a plain well until one
// arrives (and in place of one that cannot be shown).
Image& IconWidget(Scene& scene, SceneObject& parent, Vector2 anchor, Vector2 position, float size) {
  // The well's colour sits in the sprite and not in the tint, so replacing the sprite is enough to
  // show an icon and no colour has to be reset. Fill leaves raycastTarget off, so the icon takes
  // no presses.
  Image& icon = Fill(Widget(scene, "PromoImage", parent, anchor, position, {size, size}), Color::White());
  icon.sprite = Sprite::Solid(4, 4, kIconWell, "icon-well");
  return icon;
}

}  // namespace

// The backdrop and the box both block clicks, so presses beside the buttons do not reach the menu
// below. Opening and closing are plain button actions on the window; the handler gets the same OK
// button and window as pointers.
SelfCrossPromotionHandler& BuildCrossPromoPanel(Scene& scene, SceneObject& canvas, Button& opener) {
  SceneObject& window = Filler(scene, "CrossPromoPanel", canvas);
  Fill(window, Color::Hex(0x05080F, 0.7f), true);
  SceneObject& box = Widget(scene, "Box", window, {0.5f, 0.5f}, {0, 0}, {520, 440});
  Fill(box, kPanel, true);
  Label(Widget(scene, "Title", box, {0.5f, 0}, {0, 20}, {480, 50}), "More from our garage", 34, kOrange, true);
  Image& icon = IconWidget(scene, box, {0.5f, 0}, {0, 90}, 180);
  // The two buttons' offsets are 240 apart and each is 200 wide, which leaves a gap of 40 between
  // them.
  SceneObject& play = MakeButton(scene, "PlayBtn", box, {0.5f, 1}, {-120, -28}, {200, 64}, "PLAY", kGreen);
  SceneObject& ok = MakeButton(scene, "OkBtn", box, {0.5f, 1}, {120, -28}, {200, 64}, "OK", kGrey);
  ok.RequireComponent<Button>().Hides(window);
  window.SetActive(false);
  opener.Shows(window);

  auto& handler = scene.CreateObject("SelfCrossPromo").AddComponent<SelfCrossPromotionHandler>();
  Configure(handler, scene, "promo.self.configFileUrl");
  handler.PromoImage = &icon;
  handler.PlayBtn = &play.RequireComponent<Button>();
  handler.OkBtn = &ok.RequireComponent<Button>();
  handler.PromoWindow = &window;
  return handler;
}

// Nothing here shows the window: it starts hidden and has no opener argument, unlike the small
// panel. The backdrop blocks clicks, so while the window is up the controls beneath it cannot be
// pressed.
FullscreenCrossPromotionHandler& BuildFullscreenCrossPromo(Scene& scene, SceneObject& canvas) {
  SceneObject& window = Filler(scene, "FullscreenPromo", canvas);
  Fill(window, Color::Hex(0x0D1320), true);
  Label(Widget(scene, "Caption", window, {0.5f, 0.12f}, {0, 0}, {900, 50}), "TRY OUR OTHER GAME", 30, kGrey, true);
  Label(Widget(scene, "Title", window, {0.5f, 0.22f}, {0, 0}, {900, 70}), "It's free on the store", 52, kOrange, true);
  Image& icon = IconWidget(scene, window, {0.5f, 0.52f}, {0, 0}, 256);
  SceneObject& play = MakeButton(scene, "PlayBtn", window, {0.5f, 0.85f}, {0, 0}, {360, 90}, "PLAY NOW", kGreen, 44);
  SceneObject& close = MakeButton(scene, "CloseBtn", window, {1, 0}, {-24, 24}, {84, 84}, "X", kGrey, 44);
  window.SetActive(false);

  auto& handler = scene.CreateObject("FullscreenCrossPromo").AddComponent<FullscreenCrossPromotionHandler>();
  Configure(handler, scene, "promo.fullscreen.configFileUrl");
  handler.PromoImage = &icon;
  handler.PlayBtn = &play.RequireComponent<Button>();
  handler.PromoWindow = &window;
  // The close button calls the handler instead of hiding the window itself, which leaves the
  // delayed close to the handler. The operation is named by a string, so its spelling has to stay
  // the same as the handler's.
  close.RequireComponent<Button>().Bind(handler, "CloseFullscreenCrosspormotion");
  return handler;
}

void AddFullscreenPromoOpener(Button& button) {
  Engine* engine = &button.engine();
  button.onClick.push_back(UIAction::Call([engine] {
    if (!AdsLoader::instance) {
      engine->log().Warning("FullscreenCrossPromo: no ads facade to open the promotion");
      return;
    }
    AdsLoader::instance->ShowFullScreenCrosspromotional();
  }));
}

NativeAdsHandler& BuildNativeAdPanel(Scene& scene, SceneObject& parent) {
  SceneObject& content = Filler(scene, "NativeAdContent", parent);
  Fill(content, kPanel);
  // White: the captions' grey does not read on a dialog's box colour. In the top-right
  // corner: the icon fills the left side to the panel's edges.
  Label(Widget(scene, "AdTag", content, {1, 0}, {-10, 6}, {60, 24}), "AD", 18, Color::White(), true, TextAnchor::MiddleRight);
  Image& icon = IconWidget(scene, content, {0, 0.5f}, {24, 0}, 96);
  Label(Widget(scene, "Caption", content, {0, 0.5f}, {136, -22}, {236, 40}), "Try our next game", 20, Color::White(),
        true, TextAnchor::MiddleLeft);
  SceneObject& play = MakeButton(scene, "PlayBtn", content, {0, 0.5f}, {136, 26}, {160, 48}, "INSTALL", kGreen, 24);

  auto& handler = scene.CreateObject("NativeAds" + parent.name()).AddComponent<NativeAdsHandler>();
  Configure(handler, scene, "promo.nativeads.configFileUrl");
  handler.PromoImage = &icon;
  handler.PlayBtn = &play.RequireComponent<Button>();
  return handler;
}

// A badge on the box's top edge, half outside it: inside, it would cover the end of the
// box's centred title.
void AddTopPickButton(Scene& scene, SceneObject& box) {
  AddFullscreenPromoOpener(
      MakeButton(scene, "TopPickBtn", box, {1, 0}, {-16, -24}, {150, 48}, "TOP PICK", kOrange, 22).RequireComponent<Button>());
}

}  // namespace gy
