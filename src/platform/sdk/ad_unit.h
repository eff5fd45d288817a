// SimulatedAdUnit: one ad slot of a simulated ad network (an interstitial, a rewarded video
// or a banner), the piece every simulated SDK is built from.
//
// A unit loads after the network's configured delay and is then filled or not (the fill
// setting "ads.sim.NETWORK.KIND.fill", changeable with the driver's `ads fill`). A loaded
// full-screen unit can be shown once: it goes on screen through AdServices, which puts the
// game into the background, and leaves it when the viewer ends it (finished, skipped,
// failed or closed early). A banner unit is shown and hidden in place instead.
// Every callback runs on the main thread, in the services phase between frames; the SDK
// that owns the unit turns them into its own events.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gy {

class AdServices;

enum class AdKind { Interstitial, Rewarded, Banner };
// How the viewer ended a full-screen ad.
enum class AdEnd { Finished, Skipped, Failed, Closed };

const char* AdKindName(AdKind kind);  // "interstitial", "rewarded", "banner"
const char* AdEndName(AdEnd end);     // "finished", "skipped", "failed", "closed"

struct AdUnitCallbacks {
  std::function<void()> loaded;
  std::function<void(const std::string& reason)> loadFailed;
  std::function<void()> expired;   // a loaded ad was withdrawn (fill turned off)
  std::function<void()> opened;    // on screen; the game is in the background
  std::function<void()> started;   // its video began
  std::function<void(AdEnd)> ended;  // the viewer ended it; the game is back
  std::function<void()> closed;    // gone from the screen
};

class SimulatedAdUnit {
 public:
  SimulatedAdUnit(AdServices& hub, std::string network, AdKind kind);
  ~SimulatedAdUnit();
  SimulatedAdUnit(const SimulatedAdUnit&) = delete;
  SimulatedAdUnit& operator=(const SimulatedAdUnit&) = delete;

  const std::string network;
  const AdKind kind;
  std::string id;            // ad unit id or zone the SDK was given
  bool fill = true;
  double loadDelay = 1.0;    // seconds of real time
  // Loads again by itself after every show (networks that keep an ad cached).
  bool autoReload = false;
  AdUnitCallbacks on;

  // Starts a load unless one is running or an ad is loaded (a destroyed banner comes back).
  // Asked while the ad is on screen, the load starts when it has closed.
  void Load();
  bool IsLoaded() const { return state_ == State::Loaded; }
  bool IsLoading() const { return state_ == State::Loading; }
  bool IsShowing() const { return state_ == State::Showing; }
  // Full-screen: goes on screen; false when nothing is loaded or another ad is on screen.
  // Banner: becomes visible (once loaded).
  bool Show();
  // Banners only.
  void Hide() { bannerShown_ = false; }
  void Destroy();
  bool bannerVisible() const { return kind == AdKind::Banner && state_ == State::Loaded && bannerShown_; }
  bool destroyed() const { return destroyed_; }
  // A banner is on the screen's list once it has been requested and until it is destroyed.
  bool requested() const { return requested_; }
  std::string bannerPosition = "bottom";

  // Fill changes take effect at the next load; turning it off withdraws a loaded ad.
  void SetFill(bool on);

  AdServices& hub() const { return hub_; }

  // Called by AdServices when the viewer has ended this unit's ad.
  void Ended(AdEnd end);

 private:
  enum class State { Idle, Loading, Loaded, Showing };
  void Complete(std::uint64_t generation);

  AdServices& hub_;
  State state_ = State::Idle;
  std::uint64_t generation_ = 0;  // a withdrawn or destroyed unit ignores its pending load
  bool bannerShown_ = false;
  bool destroyed_ = false;
  bool requested_ = false;
  bool reload_after_show_ = false;
};

}  // namespace gy
