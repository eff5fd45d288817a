#include "app/autopilot/outdoor_autopilot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "app/driver/automation_driver.h"
#include "app/driver/driver_commands.h"
#include "app/autopilot/truck_driver.h"
#include "app/autopilot/screen_reading.h"
#include "app/autopilot/walker.h"
#include "core/pref_keys.h"
#include "outdoor/car_player.h"
#include "outdoor/check_point_handler.h"
#include "outdoor/out_door_manager.h"
#include "outdoor/out_door_player_sc.h"
#include "outdoor/out_door_ui_manager.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/sdk/ad_services.h"
#include "platform/sdk/driving_controls.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace gy {
namespace {

// A walk plans round what lies within this of the straight way there.
constexpr float kPlanMargin = 20;

// The drive: metres per second on the open road, the deceleration its slowing plans with
// (well inside what the brakes give), and the speed a turn of 90° is taken at.
constexpr float kCruise = 16;
constexpr float kPlannedDecel = 3.5f;
constexpr float kRightAngleSpeed = 5.5f;
// A point of the route counts as reached within this, and the steering's full lock comes at
// this many degrees off the way.
constexpr float kPointReach = 6;
constexpr float kFullLockDegrees = 20;
// Blocked: this long with a pedal down and the truck not moving; then it backs up this long,
// at most this many times.
constexpr int kBlockedFrames = 90;
constexpr int kBackUpFrames = 75;
constexpr int kMaxBackUps = 8;
// Tipped over this long, "right it" is pressed.
constexpr int kTippedFrames = 30;
// Frames a video purchase may take to show its ad, and to grant the part after it, and the
// tries of a part before it counts as not for sale.
constexpr int kVideoFrames = 180;
constexpr int kMaxPartTries = 3;

Vector2 Floor(Vector3 p) { return {p.x, p.z}; }

// Whether a point of the floor lies inside a zone's box, `margin` in from its sides.
bool InsideZone(const SceneObject& zone, Vector3 p, float margin) {
  const auto* box = zone.GetComponent<BoxCollider>();
  if (box == nullptr) return glm::length(Floor(p) - Floor(zone.transform().position())) < margin;
  const Vector3 local = zone.transform().InverseTransformPoint(p) - box->center;
  const Vector3 half = box->size / 2.0f - Vector3(margin, 0, margin);
  return std::abs(local.x) < half.x && std::abs(local.z) < half.z;
}

// The signed turn from heading `from` to `to`, degrees, right positive.
float TurnDegrees(float from, float to) { return std::remainder(to - from, 360.0f); }
float Bearing(Vector2 from, Vector2 to) { return glm::degrees(std::atan2(to.x - from.x, to.y - from.y)); }

// A whole number shown in a text, or nullopt.
std::optional<int> ShownNumber(const Ref<Text>& text) {
  const Text* t = text.get();
  if (t == nullptr) return std::nullopt;
  int v = 0;
  const char* end = t->text.data() + t->text.size();
  const auto [ptr, ec] = std::from_chars(t->text.data(), end, v);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

class OutdoorAutopilot final : public HudAutopilot {
 public:
  OutdoorAutopilot(AutomationDriver& driver, Engine& engine) : HudAutopilot(driver, engine) {}

  Step Act() override;
  void LetGo() override;
  std::string Where() const override;

 private:
  void CollectZones();
  SceneObject* ShownZone(std::string_view tag) const;
  // The zone the stage asks for, as the objective tells a player: the truck's door, the
  // shop's entrance, the truck at the shop; the shop's parking, the garage's.
  SceneObject* WalkingGoal(OutdoorStage stage) const;
  SceneObject* DrivingGoal(OutdoorStage stage) const;
  void Walk(OutDoorUIManager& hud);
  void Drive(DrivingControls& controls);
  void PlanRoute(const SceneObject& zone, Vector2 from);
  float SpeedFor(Vector2 at) const;
  void Shop(OutDoorUIManager& hud);
  void ReleaseHands();

  struct Zone {
    std::string_view tag;
    Ref<SceneObject> object;
  };
  std::vector<Zone> zones_;

  std::optional<TruckDriver> hands_;
  std::vector<Vector2> route_;  // the check points still ahead, then the parking's centre
  std::size_t next_ = 0;
  bool parked_ = false;
  int still_ = 0;
  int backingUp_ = 0;
  int backUps_ = 0;
  float backUpSteer_ = 0;
  float backUpThrottle_ = 0;
  int tipped_ = 0;

  int shopPart_ = 0;  // the part whose video is under way, 0 for none
  int videoFrames_ = 0;
  int partTries_[OutDoorUIManager::kParts] = {};
};

std::string OutdoorAutopilot::Where() const {
  const OutDoorManager* m = OutDoorManager::instance.get();
  std::string where = "stage ";
  if (m != nullptr) {
    where += fmt::format("{} ({})", static_cast<int>(m->stage()), OutdoorStageName(m->stage()));
  } else {
    where += "none";
  }
  where += ", " + GoalText();
  if (m != nullptr) {
    if (Shown(m->OriginalCar)) {
      where += ", the truck at " + PointText(m->OriginalCar->transform().position());
    } else if (Shown(m->TP)) {
      where += ", the character at " + PointText(m->TP->transform().position());
    }
  }
  return where;
}

void OutdoorAutopilot::CollectZones() {
  // Looked up once, hidden ones too: a search of the scene every frame costs more than the frame.
  static constexpr std::string_view kTags[] = {OutDoorPlayerSc::kCarPickTag, OutDoorPlayerSc::kShopEntranceTag,
                                               OutDoorPlayerSc::kCarPickShopTag, CarPlayer::kShopParkingTag,
                                               CarPlayer::kGarageParkingTag};
  zones_.clear();
  for (SceneObject* o : engine_.AllObjects()) {
    for (std::string_view tag : kTags) {
      if (o->CompareTag(tag) && o->GetComponent<Collider>() != nullptr) zones_.push_back({tag, o});
    }
  }
}

SceneObject* OutdoorAutopilot::ShownZone(std::string_view tag) const {
  for (const Zone& z : zones_) {
    if (z.tag == tag && Shown(z.object)) return z.object.get();
  }
  return nullptr;
}

SceneObject* OutdoorAutopilot::WalkingGoal(OutdoorStage stage) const {
  switch (stage) {
    case OutdoorStage::OnFootToTruck: return ShownZone(OutDoorPlayerSc::kCarPickTag);
    case OutdoorStage::OnFootToShop: return ShownZone(OutDoorPlayerSc::kShopEntranceTag);
    case OutdoorStage::OnFootBackToTruck: return ShownZone(OutDoorPlayerSc::kCarPickShopTag);
    default: return nullptr;
  }
}

SceneObject* OutdoorAutopilot::DrivingGoal(OutdoorStage stage) const {
  switch (stage) {
    case OutdoorStage::DrivingToShop: return ShownZone(CarPlayer::kShopParkingTag);
    case OutdoorStage::DrivingToGarage: return ShownZone(CarPlayer::kGarageParkingTag);
    default: return nullptr;
  }
}

void OutdoorAutopilot::ReleaseHands() {
  if (hands_) hands_->Release();
  ReleaseStick();
}

void OutdoorAutopilot::LetGo() { ReleaseHands(); }

MissionAutopilot::Step OutdoorAutopilot::Act() {
  OutDoorUIManager* hud = OutDoorUIManager::instance.get();
  OutDoorManager* manager = OutDoorManager::instance.get();
  if (hud == nullptr || manager == nullptr) return Starting("outdoor");
  if (TakeOver({&hud->TPPanel, &hud->RccPanel})) CollectZones();
  AdServices& ads = AdServices::Of(engine_);
  if (const std::optional<AdOnScreen> ad = ads.showing()) {
    // The video plays over everything: watched to its end, then closed.
    ReleaseHands();
    goal_ = nullptr;
    goalName_ = fmt::format("the end of a full-screen {} ad", ad->network);
    if (ad->canClose) ads.Close();
    return Step::Playing;
  }
  if (const std::optional<Step> end = EndOrPause({hud->LevelComplete, hud->LevelFailed, hud->PausePanel, hud->completing()})) {
    return *end;
  }
  if (Shown(hud->RccPaneltutorial)) {
    ReleaseHands();
    PressOperation(*hud->RccPaneltutorial, "tutorialend");
    return Step::Playing;
  }
  for (const Ref<SceneObject>* message : {&hud->InsufficentCoins, &hud->purcheNotComp}) {
    if (!Shown(*message)) continue;
    SceneObject* ok = FirstButtonUnder(**message);
    if (ok == nullptr) Stuck(fmt::format("'{}' is up with no button", (*message)->Path()));
    Press(*ok);
    return Step::Playing;
  }
  if (Shown(hud->ShopPanel)) {
    ReleaseHands();
    Shop(*hud);
    return Step::Playing;
  }
  DrivingControls* controls = hud->rcccanfor ? hud->rcccanfor->GetComponent<DrivingControls>() : nullptr;
  if (controls != nullptr && controls->isActiveAndEnabled() && Shown(manager->OriginalCar)) {
    ReleaseStick();
    Drive(*controls);
  } else if (Shown(hud->TPPanel)) {
    if (hands_) hands_->Release();
    Walk(*hud);
  } else {
    // A cut-scene: nothing to do but wait.
    ReleaseHands();
    goal_ = nullptr;
    goalName_ = "the end of the cut-scene";
  }
  return Step::Playing;
}

// --- on foot -----------------------------------------------------------------------------------

void OutdoorAutopilot::Walk(OutDoorUIManager& hud) {
  Walker& walker = Thumb(*hud.TPPanel);
  SceneObject* zone = WalkingGoal(OutDoorManager::instance->stage());
  if (zone == nullptr) {
    walker.Release();
    goal_ = nullptr;
    goalName_ = "the next zone";
    return;
  }
  if (goal_.get() != zone) goalName_ = fmt::format("the zone \"{}\"", zone->tag());
  WalkTo(*zone, kPlanMargin);
}

// --- at the wheel ------------------------------------------------------------------------------

void OutdoorAutopilot::PlanRoute(const SceneObject& zone, Vector2 from) {
  route_.clear();
  // A map without a route is driven straight to its parking.
  if (const CheckPointHandler* handler = CheckPointHandler::instance.get()) {
    for (const Ref<SceneObject>& point : handler->CheckPoints) {
      if (const SceneObject* p = point.get()) route_.push_back(Floor(p->transform().position()));
    }
  }
  // The route leads from the truck's start to the shop: back to the garage it runs backwards.
  if (zone.CompareTag(CarPlayer::kGarageParkingTag)) std::reverse(route_.begin(), route_.end());
  // Joined where the truck stands: at the nearest point, or the one after it once that one
  // lies behind.
  std::size_t first = 0;
  for (std::size_t i = 1; i < route_.size(); ++i) {
    if (glm::length(route_[i] - from) < glm::length(route_[first] - from)) first = i;
  }
  if (first + 1 < route_.size() && glm::length(route_[first + 1] - from) < glm::length(route_[first + 1] - route_[first])) {
    ++first;
  }
  const Vector2 goal = Floor(VolumeCentre(zone));
  // Nearer the parking than the route's points are: straight there.
  if (!route_.empty() && glm::length(goal - from) < glm::length(goal - route_[first])) first = route_.size();
  route_.erase(route_.begin(), route_.begin() + static_cast<std::ptrdiff_t>(std::min(first, route_.size())));
  route_.push_back(goal);
  next_ = 0;
  parked_ = false;
  still_ = backingUp_ = backUps_ = 0;
}

// The fastest the truck may go now so that it can still take every turn ahead at its speed
// and stop at the end.
float OutdoorAutopilot::SpeedFor(Vector2 at) const {
  float best = kCruise;
  float along = 0;
  Vector2 prev = at;
  for (std::size_t i = next_; i < route_.size(); ++i) {
    along += glm::length(route_[i] - prev);
    float v = 0;  // at the parking
    if (i + 1 < route_.size()) {
      const float turn = std::abs(TurnDegrees(Bearing(prev, route_[i]), Bearing(route_[i], route_[i + 1])));
      v = std::clamp(kCruise - (kCruise - kRightAngleSpeed) * turn / 90.0f, kRightAngleSpeed * 0.6f, kCruise);
    }
    const float reach = i + 1 < route_.size() ? kPointReach : 0.5f;
    best = std::min(best, std::sqrt(v * v + 2 * kPlannedDecel * std::max(0.0f, along - reach)));
    prev = route_[i];
  }
  return best;
}

void OutdoorAutopilot::Drive(DrivingControls& controls) {
  if (!hands_ || &hands_->controls() != &controls) {
    hands_.reset();
    hands_.emplace(driver_, engine_, controls);
  }
  const VehicleController& truck = hands_->truck();
  SceneObject* zone = DrivingGoal(OutDoorManager::instance->stage());
  const Vector3 position = truck.transform().position();
  const Vector2 at = Floor(position);
  if (zone == nullptr) {
    hands_->Release();
    goal_ = nullptr;
    goalName_ = "a parking zone";
    return;
  }
  if (goal_.get() != zone) {
    goal_ = zone;
    goalName_ = fmt::format("the parking \"{}\"", zone->tag());
    PlanRoute(*zone, at);
  }
  if (truck.tippedOver()) {
    hands_->Release();
    if (++tipped_ > kTippedFrames) {
      tipped_ = 0;
      try {
        hands_->RightTheTruck();
      } catch (const DriverError& e) {
        Stuck(std::string("the truck lies tipped over and cannot be righted: ") + e.what());
      }
    }
    return;
  }
  tipped_ = 0;
  const float speed = truck.forwardSpeed();
  // Parked: the fingers come off, and stay off while the truck stands in the zone.
  if ((parked_ && InsideZone(*zone, position, 0)) || (InsideZone(*zone, position, 0.8f) && std::abs(speed) < 0.4f)) {
    parked_ = true;
    hands_->Release();
    return;
  }
  parked_ = false;
  if (backingUp_ > 0) {
    --backingUp_;
    hands_->Hold(backUpThrottle_, backUpSteer_);
    return;
  }
  // On to the next point once it is near, or once the truck has passed it.
  while (next_ + 1 < route_.size()) {
    const Vector2 p = route_[next_], q = route_[next_ + 1];
    if (glm::length(p - at) > kPointReach && glm::dot(at - p, q - p) < 0) break;
    ++next_;
  }
  const Vector2 target = route_[next_];
  const bool last = next_ + 1 == route_.size();
  const float distance = glm::length(target - at);
  const float heading = HeadingDegrees(truck.object());
  const float off = TurnDegrees(heading, Bearing(at, target));

  float wanted = SpeedFor(at);
  float steer = std::clamp(off / kFullLockDegrees, -1.0f, 1.0f);
  if (std::abs(off) > 60) wanted = std::min(wanted, kRightAngleSpeed);
  if (last && std::abs(off) > 110 && distance < 12) {
    // The parking lies behind, close by: back into it, the rear steered toward it.
    const float rearOff = TurnDegrees(heading + 180, Bearing(at, target));
    wanted = -std::min(3.0f, std::sqrt(2 * kPlannedDecel * std::max(0.0f, distance - 0.5f)));
    steer = -std::clamp(rearOff / kFullLockDegrees, -1.0f, 1.0f);
  }
  const float throttle = std::clamp((wanted - speed) * 0.6f, -1.0f, 1.0f);
  // A pedal held down and the truck not moving: something is in the way. Back off, the
  // wheels turned the other way, and try again.
  if (std::abs(throttle) > 0.5f && std::abs(speed) < 0.3f) {
    if (++still_ > kBlockedFrames) {
      still_ = 0;
      if (++backUps_ > kMaxBackUps) Stuck("the truck is blocked");
      backingUp_ = kBackUpFrames;
      backUpThrottle_ = throttle > 0 ? -1.0f : 1.0f;
      backUpSteer_ = -steer;
    }
  } else {
    still_ = 0;
  }
  try {
    hands_->Hold(throttle, steer);
    Taken();
  } catch (const DriverError& e) {
    Refused("the driving controls cannot be reached", e.what());
  }
}

// --- in the shop -------------------------------------------------------------------------------

void OutdoorAutopilot::Shop(OutDoorUIManager& hud) {
  goal_ = nullptr;
  const std::size_t parts = std::min<std::size_t>(hud.ShopBtn.size(), OutDoorUIManager::kParts);
  // A confirmation is up: buy the part it asks about.
  for (std::size_t i = 0; i < std::min(parts, hud.Shopcorfirm.size()); ++i) {
    if (!Shown(hud.Shopcorfirm[i])) continue;
    goalName_ = fmt::format("part {} for coins", i + 1);
    PressOperation(*hud.Shopcorfirm[i], "BuyShop" + std::to_string(i + 1));
    return;
  }
  for (std::size_t i = 0; i < parts; ++i) {
    SceneObject& entry = *hud.ShopBtn[i];
    const int n = static_cast<int>(i) + 1;
    if (entry.childCount() <= OutDoorUIManager::kBuyControlsChild) Stuck(fmt::format("the shop's part {} has no buy controls", n));
    SceneObject& buy = entry.GetChild(OutDoorUIManager::kBuyControlsChild);
    if (!buy.activeInHierarchy()) continue;  // bought
    const std::string video = "RewardBuyShop" + std::to_string(n);
    if (shopPart_ == n) {
      // The video was asked for: its ad comes up, and the part follows once it is closed.
      if (++videoFrames_ <= kVideoFrames) return;
      shopPart_ = 0;
    }
    const std::optional<int> coins = ShownNumber(hud.shopcointxt);
    if (coins && *coins >= kShopPartPrice) {
      goalName_ = fmt::format("part {} for coins", n);
      for (SceneObject* b : buy.children()) {
        const Button* button = b->GetComponent<Button>();
        if (button != nullptr && !RunsOperation(button->onClick, video)) {
          Press(*b);
          return;
        }
      }
      Stuck(fmt::format("the shop's part {} has no coins button", n));
    }
    if (++partTries_[i] > kMaxPartTries) {
      Stuck(fmt::format("part {} is not bought: {} coins and no rewarded video came", n, coins ? *coins : -1));
    }
    goalName_ = fmt::format("part {} for a video", n);
    if (PressOperation(buy, video)) {
      shopPart_ = n;
      videoFrames_ = 0;
    }
    return;
  }
  goalName_ = "the shop's back button";
  PressOperation(*hud.ShopPanel, "BackBtn");
}

}  // namespace

MissionAutopilotKind OutdoorAutopilotKind() { return HudMissionKind<OutdoorAutopilot, OutDoorUIManager>("outdoor"); }

}  // namespace gy
