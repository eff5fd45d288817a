/*
 * Registers the inherited checkForUpdates as this class's one named operation.
 */
#include "promo/native_ads_handler.h"

namespace gy {

void NativeAdsHandler::DeclareOperations(Operations<NativeAdsHandler>& ops) {
  ops.Add("checkForUpdates", &NativeAdsHandler::checkForUpdates);
}

}  // namespace gy
