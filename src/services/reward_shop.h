// RewardShop: the shop a rewarded video can pay a part into, as the reward dispatcher sees
// it. A mission that sells parts for videos (the outdoor HUD's parts shop) opens its shop
// here when it is created and closes it when it is destroyed; OnRewardedComplete pays a
// pending item through it and asks it what the item is, so the services never reach into a
// mission. One shop per engine; while none is open, a pending item has nowhere to go.
//
//   RewardShop::Open(engine(), {this, [this](int i) { return bought(i); }, ..., ...});
//   RewardShop::Close(engine(), *this);
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/base/ref.h"

namespace gy {

class Engine;

struct RewardShop {
  // "adsstatusknown" 1 to 5 names the item a video pays (buyshopreward1..5).
  static constexpr int kItems = 5;

  Ref<Component> owner;                        // a failing pay is its error line; gone: closed
  std::function<bool(int item)> bought;        // handed over already in this visit
  std::function<std::string(int item)> name;   // what the video is watched for ("Alloy wheels")
  std::function<void(int item)> pay;           // hands item 1..kItems over

  static void Open(Engine& engine, RewardShop shop);
  // Closes the shop `owner` opened; one opened since by another component stays open.
  static void Close(Engine& engine, const Component& owner);
  // The open shop, or null when none is open or its owner is gone.
  static const RewardShop* Of(Engine& engine);
};

}  // namespace gy
