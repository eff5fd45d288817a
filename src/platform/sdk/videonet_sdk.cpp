/*
 * Runs two self-reloading ad zones through the ad hub and hands each ended ad's outcome to the
 * callback given to Show. Initialize must come first: its delayed step marks the service
 * initialized and loads both zones, and until then IsReady is false and Show cannot start an ad.
 * One options slot serves both zones, filled when an ad starts and emptied when it ends.
 */
#include "platform/sdk/videonet_sdk.h"

#include "platform/sdk/ad_services.h"
#include "platform/core/engine.h"

namespace gy {

namespace {
ShowResult ResultOf(AdEnd end) {
  switch (end) {
    case AdEnd::Finished: return ShowResult::Finished;
    case AdEnd::Failed: return ShowResult::Failed;
    // Closed shares the Skipped result, so a caller checking for Finished gets neither.
    case AdEnd::Skipped:
    case AdEnd::Closed: return ShowResult::Skipped;
  }
  return ShowResult::Failed;
}
}  // namespace

VideoNetSdk::VideoNetSdk(AdServices& hub)
    : hub_(hub), video_(hub, "videonet", AdKind::Interstitial), rewarded_(hub, "videonet", AdKind::Rewarded) {
  video_.id = kVideoZone;
  rewarded_.id = kRewardedZone;
  for (SimulatedAdUnit* zone : {&video_, &rewarded_}) {
    zone->autoReload = true;
    zone->on.ended = [this](AdEnd end) {
      // Taken first: the callback may show the next ad.
      ShowOptions options = std::move(pending_);
      pending_ = {};
      if (options.resultCallback) options.resultCallback(ResultOf(end));
    };
  }
}

bool VideoNetSdk::isSupported() const { return hub_.engine().platform().IsMobile(); }

void VideoNetSdk::Initialize(const std::string& gameId, bool testMode) {
  // The first accepted call wins: initializing_ is never cleared, so a later one cannot change the
  // test mode or load again.
  if (initializing_ || initialized_ || gameId.empty() || !isSupported()) return;
  initializing_ = true;
  test_mode_ = testMode;
  hub_.After(video_.loadDelay, [this] {
    initialized_ = true;
    video_.Load();
    rewarded_.Load();
  });
}

SimulatedAdUnit* VideoNetSdk::Zone(const std::string& zone) {
  if (zone == kVideoZone) return &video_;
  if (zone == kRewardedZone) return &rewarded_;
  return nullptr;
}

const SimulatedAdUnit* VideoNetSdk::Zone(const std::string& zone) const {
  return const_cast<VideoNetSdk*>(this)->Zone(zone);
}

bool VideoNetSdk::IsReady(const std::string& zone) const {
  const SimulatedAdUnit* unit = Zone(zone);
  return initialized_ && unit != nullptr && unit->IsLoaded();
}

void VideoNetSdk::Show(const std::string& zone, ShowOptions options) {
  SimulatedAdUnit* unit = Zone(zone);
  if (!isSupported()) return;
  if (!initialized_ || unit == nullptr || !unit->Show()) {
    hub_.Deliver([options = std::move(options)] {
      if (options.resultCallback) options.resultCallback(ShowResult::Failed);
    });
    return;
  }
  // Stored only after the unit accepts, so a refused Show leaves the options already pending in
  // place.
  pending_ = std::move(options);
}

}  // namespace gy
