// FullscreenCrossPromotionHandler: the full-screen promotion window, which the ads facade
// opens (AdsLoader::ShowFullScreenCrosspromotional -> OpenPromotion). It shows one of the
// maker's other apps like the menu's panel does, from a cache of its own
// ("FullscreenCrossPromo.json", "FullscreenCrossPromotion<i>.png"), with lines that begin
// "SelfCrossPromo: ". The display fills the window whether it is showing or not, so a window
// opened later shows the app picked last.
//
// Closing waits 0.55 s of game time (`CloseFullscreenCrosspormotion` -> `Close`), so it never
// happens while the game is paused: the window is opened only while the time scale is above 0.
#pragma once

#include "promo/cross_promo_handler.h"

namespace gy {

class SceneObject;

class FullscreenCrossPromotionHandler final : public CrossPromoHandler {
 public:
  static constexpr std::string_view kClassName = "FullscreenCrossPromotionHandler";
  static void DeclareOperations(Operations<FullscreenCrossPromotionHandler>& ops);
  const ComponentClass& Class() const override { return ClassOf<FullscreenCrossPromotionHandler>(); }

  static constexpr float kCloseDelay = 0.55f;

  FullscreenCrossPromotionHandler()
      : CrossPromoHandler(FullscreenCrossPromoUtils::files(), "SelfCrossPromo: ", "updateMoreAppsPage") {}

  Ref<SceneObject> PromoWindow;

  void OpenPromotion();
  void CloseFullscreenCrosspormotion();
  void Close();

  Sequence updateMoreAppsPage(std::string responseJson) { return StoreDownloaded(std::move(responseJson)); }
};

}  // namespace gy
