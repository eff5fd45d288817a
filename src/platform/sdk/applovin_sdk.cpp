/*
 * Translates the callbacks of three simulated ad slots into text messages for the listener
 * components of one named scene object. The constructor ties the slots to SendMessage, which looks
 * the object up by name for each message, so the listener may be set or replaced at any time.
 * InitializeSdk checks the key stored by SetSdkKey, so the key has to be set first; until it
 * succeeds, the load calls and ShowAd return silently.
 */
#include "platform/sdk/applovin_sdk.h"

#include "platform/sdk/ad_services.h"
#include "platform/core/engine.h"

namespace gy {

bool AppLovinSdk::IsValidSdkKey(std::string_view key) {
  if (key.size() != 86) return false;
  for (char c : key) {
    // Explicit ranges keep the test independent of the locale, unlike isalnum.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

AppLovinSdk::AppLovinSdk(AdServices& hub)
    : hub_(hub),
      interstitial_(hub, "applovin", AdKind::Interstitial),
      rewarded_(hub, "applovin", AdKind::Rewarded),
      banner_(hub, "applovin", AdKind::Banner) {
  // The SDK preloads the next interstitial by itself after each one it shows.
  interstitial_.autoReload = true;
  interstitial_.on.loaded = [this] { SendMessage("LOADEDINTER"); };
  interstitial_.on.loadFailed = [this](const std::string&) { SendMessage("LOADINTERFAILED"); };
  interstitial_.on.opened = [this] { SendMessage("DISPLAYEDINTER"); };
  // Only a failure is reported here; an ordinary end is covered by the closed handler.
  interstitial_.on.ended = [this](AdEnd end) {
    if (end == AdEnd::Failed) SendMessage("DISPLAYFAILEDINTER");
  };
  interstitial_.on.closed = [this] { SendMessage("HIDDENINTER"); };

  rewarded_.on.loaded = [this] { SendMessage("LOADEDREWARDED"); };
  rewarded_.on.loadFailed = [this](const std::string&) { SendMessage("LOADREWARDEDFAILED"); };
  rewarded_.on.opened = [this] { SendMessage("DISPLAYEDREWARDED"); };
  rewarded_.on.started = [this] { SendMessage("VIDEOBEGAN"); };
  rewarded_.on.ended = [this](AdEnd end) {
    switch (end) {
      case AdEnd::Finished:
        // The stop message goes out before the outcome, here and for an early close, so a listener
        // can rely on that order.
        SendMessage("VIDEOSTOPPED");
        SendMessage("REWARDAPPROVEDINFO|1|Coins");
        break;
      case AdEnd::Skipped:
      case AdEnd::Closed:
        SendMessage("VIDEOSTOPPED");
        SendMessage("USERCLOSEDEARLY");
        break;
      case AdEnd::Failed:
        SendMessage("DISPLAYFAILEDREWARDED");
        break;
    }
  };
  rewarded_.on.closed = [this] { SendMessage("HIDDENREWARDED"); };

  banner_.on.loaded = [this] {
    SendMessage("LOADEDBANNER");
    // Announces a banner that was asked for before its ad arrived; ShowAd announces one that is
    // already loaded.
    if (banner_.bannerVisible()) SendMessage("DISPLAYEDBANNER");
  };
  banner_.on.loadFailed = [this](const std::string&) { SendMessage("LOADBANNERFAILED"); };
}

void AppLovinSdk::InitializeSdk() {
  if (!hub_.supported()) return;
  if (!IsValidSdkKey(sdk_key_)) {
    hub_.engine().log().Error("AppLovin: the SDK key is not valid (86 letters, digits, - or _ expected); the SDK stays uninitialized");
    return;
  }
  initialized_ = true;
}

void AppLovinSdk::PreloadInterstitial() {
  if (initialized_) interstitial_.Load();
}

void AppLovinSdk::LoadRewardedInterstitial() {
  if (initialized_) rewarded_.Load();
}

void AppLovinSdk::ShowAd(float x, float y) {
  if (!initialized_) return;
  // The codes are whole numbers that a float holds exactly, so == is reliable for the class
  // constants. An x that is neither left nor right adds no suffix, and an unknown y means bottom:
  // (-40000, -20000) gives "top-right", (-10000, -50000) gives "bottom".
  std::string horizontal = x == AD_POSITION_LEFT ? "left" : x == AD_POSITION_RIGHT ? "right" : "";
  std::string vertical = y == AD_POSITION_TOP ? "top" : y == AD_POSITION_CENTER ? "center" : "bottom";
  banner_.bannerPosition = horizontal.empty() ? vertical : vertical + "-" + horizontal;
  banner_.Load();
  if (banner_.Show() && banner_.IsLoaded()) hub_.Deliver([this] { SendMessage("DISPLAYEDBANNER"); });
}

void AppLovinSdk::SendMessage(const std::string& message) {
  Engine& engine = hub_.engine();
  SceneObject* target = listener_.empty() ? nullptr : engine.Find(listener_);
  if (target == nullptr) {
    // What the engine's SendMessage does for a receiver that is not there.
    engine.log().Warning("AppLovin: no listener object '" + listener_ + "' for message " + message);
    return;
  }
  for (auto& c : target->components()) {
    Component* component = c.get();
    // The listener interface is not a Component, so it is found by a cast at run time. Liveness is
    // tested just before each call, because a handler run earlier in this loop may have changed
    // it.
    if (auto* listener = dynamic_cast<AppLovinListener*>(component); listener && component->lifetime().Alive()) {
      engine.Guard(*component, "onAppLovinEventReceived", [&] { listener->onAppLovinEventReceived(message); });
    }
  }
}

}  // namespace gy
