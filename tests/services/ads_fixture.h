// A phone with the facade's object: the engine runs a scene built by BuildServiceObjects
// (the splash scene's service objects), with every simulated network's fill set by the test
// before the SDKs start. Settings are read when the SDKs are made, so `Fill` goes first.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdk/ad_services.h"
#include "platform/core/engine.h"
#include "scenes/service_objects.h"
#include "services/ads_loader.h"
#include "services/videonet_ads_helper.h"

namespace gy::test {

inline const std::vector<std::string> kNetworks{"admob", "applovin", "ironsource", "videonet"};

class AdsFixture : public ::testing::Test {
 protected:
  explicit AdsFixture(DevicePlatform platform = DevicePlatform::Android) : engine(Config(platform)) {
    VideoNetAdsHelper::isNative = false;
    Set("ads.sim.viewer", "wait");
    // The AppLovin adapter pays only online; the real query would make tests depend on the host.
    engine.platform().OverrideReachability(Reachability::Local);
  }

  static EngineConfig Config(DevicePlatform platform) {
    EngineConfig c;
    c.platform = platform;
    return c;
  }

  void Set(const std::string& key, const std::string& value) {
    std::string error;
    ASSERT_TRUE(engine.platform().settings.Set(key, value, &error)) << error;
  }
  // Fill of one kind on every network: "interstitial" or "rewarded".
  void FillAll(const std::string& kind, bool on) {
    for (const auto& n : kNetworks) Set("ads.sim." + n + "." + kind + ".fill", on ? "true" : "false");
  }
  void Fill(const std::string& network, const std::string& kind, bool on) {
    Set("ads.sim." + network + "." + kind + ".fill", on ? "true" : "false");
  }

  // Builds the service objects in scene "Boot", a second scene "Next", and lets every SDK
  // start and load.
  void Boot() {
    engine.scenes().Register("Boot", [](Scene& s) { BuildServiceObjects(s); });
    engine.scenes().Register("Next", [](Scene&) {});
    engine.scenes().LoadFirstScene();
    engine.RunFor(3);
  }

  AdsLoader& ads() { return *AdsLoader::instance; }
  AdServices& sdks() { return AdServices::Of(engine); }
  PreferenceStore& prefs() { return engine.prefs(); }
  std::optional<AdOnScreen> showing() { return sdks().showing(); }
  // Runs frames so posted SDK events are delivered.
  void Settle() { engine.RunFrames(3); }
  bool Logged(const std::string& line) {
    for (const auto& l : engine.log().lines()) {
      if (l.text == line) return true;
    }
    return false;
  }
  int CountLogged(const std::string& line) {
    int n = 0;
    for (const auto& l : engine.log().lines()) n += l.text == line;
    return n;
  }

  Engine engine;
};

}  // namespace gy::test
