// AdIds: the ad networks' ids, set in the scene from the settings ("ads.ids.*"); the
// adapters read them through `AdIds::_instance` when they start. One per game: a later
// AdIds destroys its own object.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/base/ref.h"

namespace gy {

class AdIds : public ComponentOf<AdIds> {
 public:
  static constexpr std::string_view kClassName = "AdIds";
  static inline Ref<AdIds> _instance;

  std::string AdmobAppId;
  std::string AdmobBannerId;
  std::string AdmobInterstitialId;
  std::string AdmobRewardedVideoId;
  std::string VideoNetAdId;
  std::string IronSourceAdId;

  void OnCreate() override;
};

}  // namespace gy
