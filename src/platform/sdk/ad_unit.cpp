/*
 * Moves one ad slot through idle, loading, loaded and showing. Load starts a timer in the hub and
 * Complete settles it; Show claims the screen, and Ended returns the unit to idle and may load
 * again. A generation counter ties each timer to the load that started it.
 */
#include "platform/sdk/ad_unit.h"

#include "platform/sdk/ad_services.h"

namespace gy {

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::Banner: return "banner";
  }
  return "interstitial";
}

const char* AdEndName(AdEnd end) {
  switch (end) {
    case AdEnd::Finished: return "finished";
    case AdEnd::Skipped: return "skipped";
    case AdEnd::Failed: return "failed";
    case AdEnd::Closed: return "closed";
  }
  return "finished";
}

SimulatedAdUnit::SimulatedAdUnit(AdServices& hub, std::string network_, AdKind kind_)
    : network(std::move(network_)), kind(kind_), hub_(hub) {
  // Registering also sets loadDelay and fill from the settings, so an owner's own values must be
  // assigned afterwards.
  hub_.Register(*this);
}

SimulatedAdUnit::~SimulatedAdUnit() { hub_.Unregister(*this); }

void SimulatedAdUnit::Load() {
  if (!hub_.supported()) return;
  requested_ = true;
  destroyed_ = false;
  if (state_ == State::Showing) reload_after_show_ = true;
  if (state_ != State::Idle) return;
  state_ = State::Loading;
  // If load 1 is destroyed and load 2 started, the counter has reached 3, so the first timer's 1
  // no longer matches and is ignored.
  const std::uint64_t generation = ++generation_;
  hub_.After(loadDelay, [this, generation] { Complete(generation); });
}

void SimulatedAdUnit::Complete(std::uint64_t generation) {
  if (generation != generation_ || state_ != State::Loading) return;
  // Fill is read when the delay ends, so a change made during loading counts.
  if (fill) {
    state_ = State::Loaded;
    if (on.loaded) on.loaded();
  } else {
    state_ = State::Idle;
    if (on.loadFailed) on.loadFailed("No fill");
  }
}

bool SimulatedAdUnit::Show() {
  if (!hub_.supported()) return false;
  if (kind == AdKind::Banner) {
    if (destroyed_) return false;
    // The wish to be visible is kept even when the result is false, so a banner still loading
    // appears once loaded.
    bannerShown_ = true;
    return state_ == State::Loaded;
  }
  // The state is tested first because Present takes the screen when it succeeds.
  if (state_ != State::Loaded || !hub_.Present(*this)) return false;
  state_ = State::Showing;
  return true;
}

void SimulatedAdUnit::Destroy() {
  destroyed_ = true;
  bannerShown_ = false;
  state_ = State::Idle;
  ++generation_;
}

void SimulatedAdUnit::SetFill(bool on_) {
  fill = on_;
  if (!fill && state_ == State::Loaded) {
    state_ = State::Idle;
    ++generation_;
    hub_.Deliver([this] {
      if (on.expired) on.expired();
    });
  } else if (fill && autoReload && requested_ && state_ == State::Idle) {
    Load();  // a network that keeps an ad cached fetches one as soon as it has fill again
  }
}

void SimulatedAdUnit::Ended(AdEnd end) {
  // Idle is set before the callbacks so that one of them may call Load; the reload below then
  // finds the unit loading and does nothing more.
  state_ = State::Idle;
  if (on.ended) on.ended(end);
  if (on.closed) on.closed();
  if (autoReload || reload_after_show_) {
    reload_after_show_ = false;
    Load();
  }
}

}  // namespace gy
