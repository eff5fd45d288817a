// AdServices: the simulated phone's ad SDKs (AdMob, AppLovin, ironSource, VideoNet) and the
// screen they draw on.
//
// One per engine, made on first use: `AdServices& ads = AdServices::Of(engine);`. Its clock
// is the engine's real time (realSeconds), which runs on while the game is paused,
// and it does its work in the services phase of every frame: loads fall due, and the SDKs'
// events are delivered on the main thread between frames (Engine::Post).
//
// A full-screen ad on screen puts the game into the background as on a phone: the engine is
// paused (OnAppPause(true), no game frames, preferences committed) from the moment
// the ad opens until the viewer ends it. The viewer is the desktop client's buttons or the
// driver's `ads finish|skip|fail|close`; with the setting "ads.sim.viewer" = "watch" an ad
// nobody ends by hand is watched to its end and closed once its time is up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ad_unit.h"

namespace gy {

class AdMobSdk;
class AppLovinSdk;
class Engine;
class IronSourceSdk;
class VideoNetSdk;

// What the screen shows now, for the desktop client and the driver's `ads showing`.
struct AdOnScreen {
  std::string network;  // "admob", "applovin", "ironsource", "videonet"
  AdKind kind;
  double timeLeft;      // seconds until the ad has run its time
  bool canClose;        // its time is up: closing now counts as watched to the end
  bool canSkip;         // still running: ending it now skips it
};

struct BannerOnScreen {
  std::string network;
  std::string position;  // "top", "bottom", "top-left", ...
  bool loaded;
  bool visible;
};

class AdServices {
 public:
  // The engine's ad services, made on first use.
  static AdServices& Of(Engine& engine);

  explicit AdServices(Engine& engine);
  ~AdServices();
  AdServices(const AdServices&) = delete;
  AdServices& operator=(const AdServices&) = delete;

  AdMobSdk& admob() { return *admob_; }
  AppLovinSdk& applovin() { return *applovin_; }
  IronSourceSdk& ironSource() { return *ironsource_; }
  VideoNetSdk& videoNet() { return *videonet_; }
  Engine& engine() { return engine_; }
  double now() const;
  // The SDKs exist on the phone platforms only: elsewhere every load and show does nothing.
  bool supported() const;

  // What a rewarded video watched to the end pays ("+100 coins"), as the game's reward
  // dispatcher will pay it; set by that dispatcher. Empty when no one says (nothing set, or
  // nothing pending).
  std::function<std::string()> describeReward;
  std::string RewardText() const { return describeReward ? describeReward() : std::string(); }

  // --- the viewer ---------------------------------------------------------------------------
  // Each returns false when no full-screen ad is on screen.
  bool Finish();  // watched to the end, then closed
  bool Skip();    // skipped before the end
  bool Fail();    // the ad failed while showing
  bool Close();   // closed early (when its time is up, the same as Finish)
  std::optional<AdOnScreen> showing() const;
  std::vector<BannerOnScreen> banners() const;

  // `ads fill NETWORK KIND on|off`; false with `error` for a network or kind it does not have.
  bool SetFill(const std::string& network, const std::string& kind, bool on, std::string* error);

  // --- for the simulated SDKs -----------------------------------------------------------------
  double showTime = 5.0;    // seconds a full-screen ad runs
  bool viewerWatches = true;
  void Register(SimulatedAdUnit& unit);
  void Unregister(SimulatedAdUnit& unit);
  // Runs `fn` in the services phase once `seconds` of real time have passed.
  void After(double seconds, std::function<void()> fn);
  // Delivers an SDK event on the main thread, in the next services phase.
  void Deliver(std::function<void()> fn);
  // Puts the unit's ad on screen; false when another ad is there.
  bool Present(SimulatedAdUnit& unit);

 private:
  struct Timer {
    double due;
    std::uint64_t seq;
    std::function<void()> fn;
  };
  void Tick(double now);
  bool End(AdEnd end);

  Engine& engine_;
  std::vector<SimulatedAdUnit*> units_;
  std::vector<Timer> timers_;
  std::uint64_t next_timer_ = 0;
  SimulatedAdUnit* showing_ = nullptr;
  double shown_at_ = 0;
  std::unique_ptr<AdMobSdk> admob_;
  std::unique_ptr<AppLovinSdk> applovin_;
  std::unique_ptr<IronSourceSdk> ironsource_;
  std::unique_ptr<VideoNetSdk> videonet_;
};

}  // namespace gy
