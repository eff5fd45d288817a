#include "promo/fullscreen_cross_promotion_handler.h"

#include "platform/core/scene_object.h"

namespace gy {

void FullscreenCrossPromotionHandler::DeclareOperations(Operations<FullscreenCrossPromotionHandler>& ops) {
  ops.Add("OpenPromotion", &FullscreenCrossPromotionHandler::OpenPromotion);
  ops.Add("CloseFullscreenCrosspormotion", &FullscreenCrossPromotionHandler::CloseFullscreenCrosspormotion);
  ops.Add("Close", &FullscreenCrossPromotionHandler::Close);
  ops.Add("checkForUpdates", &FullscreenCrossPromotionHandler::checkForUpdates);
}

void FullscreenCrossPromotionHandler::OpenPromotion() { PromoWindow->SetActive(true); }

// The window stays up a moment after its close control is pressed: it lets the press show.
void FullscreenCrossPromotionHandler::CloseFullscreenCrosspormotion() { CallLater("Close", kCloseDelay); }

void FullscreenCrossPromotionHandler::Close() { PromoWindow->SetActive(false); }

}  // namespace gy
