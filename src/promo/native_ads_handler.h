// NativeAdsHandler: fills a native-ad panel (the mission HUDs' `Nativeads` panels) with one of
// the maker's other apps: its icon in `PromoImage` and its store page on `PlayBtn`. Its cache
// is "Velmora_NativeAds.json" with "NativeAds_<i>.png", apart from the other promotions' even
// when the address is the same; its lines begin "NativeAds: ".
#pragma once

#include "promo/cross_promo_handler.h"

namespace gy {

class NativeAdsHandler final : public CrossPromoHandler {
 public:
  static constexpr std::string_view kClassName = "NativeAdsHandler";
  static void DeclareOperations(Operations<NativeAdsHandler>& ops);
  const ComponentClass& Class() const override { return ClassOf<NativeAdsHandler>(); }

  NativeAdsHandler() : CrossPromoHandler(NativeAdsUtils::files(), "NativeAds: ", "updateNativeAds") {}

  Sequence updateNativeAds(std::string responseJson) { return StoreDownloaded(std::move(responseJson)); }
};

}  // namespace gy
