// VideoNetAdsHelper: the VideoNet ad service adapter. At scene start it checks that the
// service can be initialised (supported platform, not yet initialised, a game id in AdIds)
// and initialises it, then reports how long initialisation took.
//
// ShowAd(zone) is static, as callers use it without an instance: "video" plays a plain video
// that pays nothing, "rewardedVideo" a rewarded one. When the rewarded zone has nothing
// ready the request goes on to AppLovin's rewarded video. HandleShowResult receives the
// service's verdict; only a finished rewarded video pays, through OnRewardedComplete.
#pragma once

#include <string>
#include <string_view>

#include "platform/sdk/videonet_sdk.h"
#include "platform/core/component.h"
#include "platform/base/ref.h"
#include "platform/timing/sequence.h"

namespace gy {

class VideoNetAdsHelper : public ComponentOf<VideoNetAdsHelper> {
 public:
  static constexpr std::string_view kClassName = "VideoNetAdsHelper";

  // True while the last requested zone was the plain "video" zone.
  static inline bool isNative = false;
  // The helper that static calls go through: the first one created.
  static inline Ref<VideoNetAdsHelper> current;

  bool enableTestMode = false;

  void OnCreate() override;
  void OnStart() override;

  static void ShowAd(const std::string& zone);
  void HandleShowResult(ShowResult result);

 private:
  Sequence LogWhenInitialized();
  void Show(const std::string& zone);
  VideoNetSdk& Sdk() const;
};

}  // namespace gy
