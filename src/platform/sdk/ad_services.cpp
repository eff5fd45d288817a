/*
 * Runs the simulated ad screen and the timers behind it. Ad units register here, wait for their
 * loads through After, and claim the single full-screen slot through Present. Tick, driven by the
 * engine's ticker, fires due timers and ends an ad whose time is up when the viewer watches.
 * Opening and ending take the slot or free it at once, but the pause change and the unit's
 * callbacks are posted to the engine and run later.
 */
#include "platform/sdk/ad_services.h"

#include <algorithm>

#include "platform/sdk/admob_sdk.h"
#include "platform/sdk/applovin_sdk.h"
#include "platform/sdk/ironsource_sdk.h"
#include "platform/sdk/videonet_sdk.h"
#include "platform/core/engine.h"

namespace gy {

AdServices& AdServices::Of(Engine& engine) {
  return engine.Attachment<AdServices>([&engine] {
    auto made = std::make_shared<AdServices>(engine);
    // The ticker holds the services weakly: they go with the engine's attachments.
    std::weak_ptr<AdServices> weak = made;
    engine.AddTicker([weak](double now) {
      if (auto s = weak.lock()) s->Tick(now);
    });
    return made;
  });
}

AdServices::AdServices(Engine& engine) : engine_(engine) {
  const Settings& s = engine.platform().settings;
  showTime = s.GetNumber("ads.sim.showTime", 5.0);
  const std::string viewer = s.GetString("ads.sim.viewer", "watch");
  if (viewer != "watch" && viewer != "wait") {
    engine.log().Warning("setting \"ads.sim.viewer\" = \"" + viewer + "\" is not watch or wait; using watch");
  }
  viewerWatches = viewer != "wait";
  admob_ = std::make_unique<AdMobSdk>(*this);
  applovin_ = std::make_unique<AppLovinSdk>(*this);
  ironsource_ = std::make_unique<IronSourceSdk>(*this);
  videonet_ = std::make_unique<VideoNetSdk>(*this);
}

AdServices::~AdServices() {
  // The SDKs' units unregister themselves; drop them before the list they use.
  videonet_.reset();
  ironsource_.reset();
  applovin_.reset();
  admob_.reset();
}

bool AdServices::supported() const { return engine_.platform().IsMobile(); }

double AdServices::now() const { return engine_.clock().realSeconds; }

// Overwrites the unit's own delay and fill with the settings, for example
// "ads.sim.admob.loadDelay" and "ads.sim.admob.rewarded.fill"; a negative delay counts as 0.
void AdServices::Register(SimulatedAdUnit& unit) {
  units_.push_back(&unit);
  const Settings& s = engine_.platform().settings;
  const std::string base = "ads.sim." + unit.network;
  unit.loadDelay = std::max(0.0, s.GetNumber(base + ".loadDelay", 1.0));
  unit.fill = s.GetBool(base + "." + AdKindName(unit.kind) + ".fill", true);
}

void AdServices::Unregister(SimulatedAdUnit& unit) {
  std::erase(units_, &unit);
  // Clears the slot too, or Tick and showing would follow a pointer to a destroyed unit.
  if (showing_ == &unit) showing_ = nullptr;
}

void AdServices::After(double seconds, std::function<void()> fn) {
  // The sequence number records the order of adding, which Tick uses to break ties between equal
  // due times.
  timers_.push_back({now() + std::max(0.0, seconds), next_timer_++, std::move(fn)});
}

void AdServices::Deliver(std::function<void()> fn) { engine_.Post(std::move(fn)); }

void AdServices::Tick(double t) {
  // Due timers in due order; timers added while running wait for the next tick.
  std::vector<Timer> due;
  std::vector<Timer> later;
  // The small tolerance lets a timer fire on the tick it was meant for despite rounding in the
  // sums.
  for (auto& timer : timers_) (timer.due <= t + 1e-9 ? due : later).push_back(std::move(timer));
  // The list is replaced before any callback runs, so a callback can call After without disturbing
  // the loop over due.
  timers_ = std::move(later);
  std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& timer : due) timer.fn();
  // Checked after the timers, so an ad shown at 10 with a showTime of 5 ends on the first tick at
  // about 15 or later. With the "wait" viewer it stays until ended by hand.
  if (showing_ != nullptr && viewerWatches && t >= shown_at_ + showTime - 1e-9) End(AdEnd::Finished);
}

bool AdServices::Present(SimulatedAdUnit& unit) {
  if (showing_ != nullptr) return false;
  // The slot is taken before the posted work runs, so a second Present is refused straight away.
  showing_ = &unit;
  shown_at_ = now();
  // The ad's activity covers the game: it goes to the background, then the SDK reports.
  Deliver([this, &unit] {
    // Pausing comes first, so the opened and started callbacks find the game already in the
    // background.
    engine_.SetAppPaused(true);
    if (unit.on.opened) unit.on.opened();
    if (unit.on.started) unit.on.started();
  });
  return true;
}

bool AdServices::End(AdEnd end) {
  SimulatedAdUnit* unit = showing_;
  if (unit == nullptr) return false;
  // Freed before the event is delivered: a repeated call returns false, and a callback of the
  // ended ad can present another one.
  showing_ = nullptr;
  // Closing an ad whose time is up is watching it to the end.
  if (end == AdEnd::Closed && now() >= shown_at_ + showTime - 1e-9) end = AdEnd::Finished;
  // The end reason is captured after the adjustment above, and the game is resumed before the unit
  // reports, so its callbacks run with the game back.
  Deliver([this, unit, end] {
    engine_.SetAppPaused(false);
    unit->Ended(end);
  });
  return true;
}

bool AdServices::Finish() { return End(AdEnd::Finished); }
bool AdServices::Skip() { return End(AdEnd::Skipped); }
bool AdServices::Fail() { return End(AdEnd::Failed); }
bool AdServices::Close() { return End(AdEnd::Closed); }

std::optional<AdOnScreen> AdServices::showing() const {
  if (showing_ == nullptr) return std::nullopt;
  // With an ad shown at 10 and a showTime of 5, at 12 there are 3 seconds left and it can only be
  // skipped; from 15 on, 0 are left and it can only be closed.
  const double left = std::max(0.0, shown_at_ + showTime - now());
  return AdOnScreen{showing_->network, showing_->kind, left, left <= 0, left > 0};
}

std::vector<BannerOnScreen> AdServices::banners() const {
  std::vector<BannerOnScreen> out;
  for (const SimulatedAdUnit* u : units_) {
    // A banner still loading is listed as well, with loaded false.
    if (u->kind != AdKind::Banner || !u->requested() || u->destroyed()) continue;
    out.push_back({u->network, u->bannerPosition, u->IsLoaded(), u->bannerVisible()});
  }
  return out;
}

bool AdServices::SetFill(const std::string& network, const std::string& kind, bool on, std::string* error) {
  bool known_network = false;
  bool any = false;
  for (SimulatedAdUnit* u : units_) {
    if (u->network != network) continue;
    // Noted before the kind is compared, so the error can tell an unknown network from one without
    // that kind. A network is known only through its registered units.
    known_network = true;
    if (kind != AdKindName(u->kind)) continue;
    u->SetFill(on);
    any = true;
  }
  if (!any && error) {
    *error = known_network ? "network " + network + " has no " + kind + " ads"
                           : "unknown network " + network + " (admob, applovin, ironsource, videonet)";
  }
  return any;
}

}  // namespace gy
