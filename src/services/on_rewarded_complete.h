// OnRewardedComplete: the one reward dispatcher. Every network's adapter calls GiveReward
// when a rewarded video has been watched to the end; it pays what the stored flags say is
// pending: the shop item in "adsstatusknown" (1 to 5), handed to the open RewardShop (the
// outdoor HUD's parts shop), or else 100 coins when "FreeCash" is 1, or nothing. A skipped
// or failed video never reaches it. A shop item pending while no shop is open (the visit
// that asked for it is over) is cleared and the video pays as any other. It also tells the
// ad screen what a video would pay now (WhatItPays, through AdServices::describeReward), so
// the video says what it is watched for.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/base/ref.h"

namespace gy {

class OnRewardedComplete : public ComponentOf<OnRewardedComplete> {
 public:
  static constexpr std::string_view kClassName = "OnRewardedComplete";
  static void DeclareOperations(Operations<OnRewardedComplete>& ops) {
    ops.Add("GiveReward", &OnRewardedComplete::GiveReward);
  }
  static inline Ref<OnRewardedComplete> instance;

  void OnCreate() override;
  void GiveReward();
  // What GiveReward would pay now, for the player: "+100 coins", the shop part's name
  // ("Alloy wheels"), or empty when nothing is pending (or the part was already bought).
  std::string WhatItPays();

 private:
  // Hands the shop item to the open shop; false when no shop is open to take it.
  bool PayShopItem(int item);
};

}  // namespace gy
