/*
 * Registers the inherited checkForUpdates by name; no window operation is registered here.
 */
#include "promo/self_cross_promotion_handler.h"

namespace gy {

void SelfCrossPromotionHandler::DeclareOperations(Operations<SelfCrossPromotionHandler>& ops) {
  ops.Add("checkForUpdates", &SelfCrossPromotionHandler::checkForUpdates);
}

}  // namespace gy
