// SelfCrossPromotionHandler: the menu's cross-promotion panel, a small window with the icon of
// one of the maker's other apps and a play button that opens its store page. Its cache is
// "Velmora_SelfCrossPromo.json" with "SelfCrossPromo_<i>.png"; its lines begin
// "SelfCrossPromo: ". The component sits on an object that stays active for the whole scene;
// the window (`PromoWindow`) is opened and closed by the scene's buttons.
#pragma once

#include "promo/cross_promo_handler.h"

namespace gy {

class SceneObject;

class SelfCrossPromotionHandler final : public CrossPromoHandler {
 public:
  static constexpr std::string_view kClassName = "SelfCrossPromotionHandler";
  static void DeclareOperations(Operations<SelfCrossPromotionHandler>& ops);
  const ComponentClass& Class() const override { return ClassOf<SelfCrossPromotionHandler>(); }

  SelfCrossPromotionHandler() : CrossPromoHandler(SelfCrossPromoUtils::files(), "SelfCrossPromo: ", "updateMoreAppsPage") {}

  Ref<Button> OkBtn;             // the window's OK button: scene wiring closes the window
  Ref<SceneObject> PromoWindow;  // the window itself

  Sequence updateMoreAppsPage(std::string responseJson) { return StoreDownloaded(std::move(responseJson)); }
};

}  // namespace gy
