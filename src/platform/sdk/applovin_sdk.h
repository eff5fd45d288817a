// AppLovinSdk: the simulated AppLovin SDK — SDK key, initialisation, a preloaded
// interstitial, a rewarded ("incentivised") interstitial and a banner.
//
// AppLovin reports everything as a text message sent to a named object of the scene (the
// listener set with SetAdListener); every component of that object that is an
// AppLovinListener receives it, on the main thread. The messages:
//   "LOADEDINTER" / "LOADINTERFAILED", "DISPLAYEDINTER", "HIDDENINTER", "DISPLAYFAILEDINTER"
//   "LOADEDREWARDED" / "LOADREWARDEDFAILED", "DISPLAYEDREWARDED", "VIDEOBEGAN",
//   "VIDEOSTOPPED", "REWARDAPPROVEDINFO|amount|currency" (watched to the end),
//   "USERCLOSEDEARLY" (skipped or closed early), "DISPLAYFAILEDREWARDED", "HIDDENREWARDED"
//   "LOADEDBANNER" / "LOADBANNERFAILED", "DISPLAYEDBANNER"
#pragma once

#include <string>
#include <string_view>

#include "platform/sdk/ad_unit.h"

namespace gy {

class AdServices;

// A component that receives the AppLovin SDK's messages.
class AppLovinListener {
 public:
  virtual ~AppLovinListener() = default;
  virtual void onAppLovinEventReceived(const std::string& ev) = 0;
};

class AppLovinSdk {
 public:
  // Banner position codes of the SDK.
  static constexpr float AD_POSITION_CENTER = -10000;
  static constexpr float AD_POSITION_BOTTOM = -50000;
  static constexpr float AD_POSITION_TOP = -20000;
  static constexpr float AD_POSITION_LEFT = -30000;
  static constexpr float AD_POSITION_RIGHT = -40000;

  // An SDK key is 86 characters of letters, digits, "-" and "_".
  static bool IsValidSdkKey(std::string_view key);

  explicit AppLovinSdk(AdServices& hub);

  void SetSdkKey(const std::string& key) { sdk_key_ = key; }
  // Without a valid key the SDK stays uninitialised and loads nothing.
  void InitializeSdk();
  bool initialized() const { return initialized_; }
  void SetAdListener(const std::string& objectName) { listener_ = objectName; }
  void SetRewardedVideoUsername(const std::string& name) { user_ = name; }
  const std::string& rewardedVideoUsername() const { return user_; }

  void PreloadInterstitial();
  bool HasPreloadedInterstitial() const { return interstitial_.IsLoaded(); }
  void ShowInterstitial() { interstitial_.Show(); }  // nothing when none is preloaded

  void LoadRewardedInterstitial();
  bool IsIncentInterstitialReady() const { return rewarded_.IsLoaded(); }
  void ShowRewardedInterstitial() { rewarded_.Show(); }

  // Shows the banner at position codes (x, y), loading it first when needed.
  void ShowAd(float x, float y);
  void HideAd() { banner_.Hide(); }

  // Sends a message to the listener object (what the SDK does for each of its events).
  void SendMessage(const std::string& message);

 private:
  AdServices& hub_;
  std::string sdk_key_;
  bool initialized_ = false;
  std::string listener_;
  std::string user_;
  SimulatedAdUnit interstitial_;
  SimulatedAdUnit rewarded_;
  SimulatedAdUnit banner_;
};

}  // namespace gy
