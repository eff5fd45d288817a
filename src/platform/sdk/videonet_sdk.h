// VideoNetSdk: the simulated VideoNet ad service — initialisation with a game id (and a test
// mode), two zones that the service keeps loaded by itself ("video", a plain video, and
// "rewardedVideo"), and Show with a result callback: finished, skipped or failed.
//
// The service is supported on the phone platforms only. Initialisation completes after the
// network's load delay; the zones start loading then. The result callback runs on the main
// thread once the viewer has ended the ad and the game is back.
#pragma once

#include <functional>
#include <string>

#include "platform/sdk/ad_unit.h"

namespace gy {

class AdServices;

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class VideoNetSdk {
 public:
  static constexpr const char* kVideoZone = "video";
  static constexpr const char* kRewardedZone = "rewardedVideo";

  explicit VideoNetSdk(AdServices& hub);

  bool isSupported() const;
  bool isInitialized() const { return initialized_; }
  bool testMode() const { return test_mode_; }
  void Initialize(const std::string& gameId, bool testMode);
  bool IsReady(const std::string& zone) const;
  // A zone that is not ready reports failed.
  void Show(const std::string& zone, ShowOptions options);

 private:
  SimulatedAdUnit* Zone(const std::string& zone);
  const SimulatedAdUnit* Zone(const std::string& zone) const;

  AdServices& hub_;
  bool initializing_ = false;
  bool initialized_ = false;
  bool test_mode_ = false;
  SimulatedAdUnit video_;
  SimulatedAdUnit rewarded_;
  ShowOptions pending_;  // the options of the ad on screen
};

}  // namespace gy
