// TimeReward: a fixed amount of cash each time a countdown of play time runs out.
//
// It counts seconds of unpaused play after every frame's updates and, every whole second,
// saves the local date and time under "Time" (and the count under "TimeRewardTime"). When
// the count reaches TimeToRewardInSeconds the reward button becomes usable and pulses, and
// any announcement still scheduled is cancelled. Collecting (the button) pays RewardAmmount
// into the key CashPlayerPrebName names, shows the reward panel, starts the count again and
// schedules a notification for 5 s after the next reward is due.
//
// When created, the count resumes from the seconds since the last save, roughly the time
// the app was away. A saved time ahead of the clock lengthens the wait, but by one full wait
// at most: a clock set back by days must not hold the reward back for days.
//
// Its object survives scene changes; the splash builds it once, with its own canvas.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/base/ref.h"

namespace gy {

class Button;
class SceneObject;
class Text;
class UIBubbleEffect;

class TimeReward : public ComponentOf<TimeReward> {
 public:
  static constexpr std::string_view kClassName = "TimeReward";
  static void DeclareOperations(Operations<TimeReward>& ops) {
    ops.Add("EnableRewardUI", &TimeReward::EnableRewardUI);
    ops.Add("CloseUI", &TimeReward::CloseUI);
    ops.Add("GiveReward", &TimeReward::GiveReward);
    ops.Add("EnableRewardButton", &TimeReward::EnableRewardButton);
    ops.Add("CreateNewNotification", &TimeReward::CreateNewNotification);
    ops.Add("CancelNotification", &TimeReward::CancelNotification);
  }

  static constexpr const char* kNotificationTitle = "Collect your time reward";
  static constexpr const char* kNotificationText = "Your Time Reward is ready, you can collect your reward.";

  // --- scene settings ------------------------------------------------------------------------
  float TimeToRewardInSeconds = 900;
  int RewardAmmount = 300;
  std::string CashPlayerPrebName = "Cash";
  Ref<SceneObject> RewardUI;
  Ref<Button> RewardButton;
  Ref<Text> RewardText;

  // --- state ---------------------------------------------------------------------------------
  float GameTime = 0;
  bool ButtonActive = false;
  int tempNumb = 1;

  void OnCreate() override;
  void OnAfterFrame() override;

  // Collects the reward (the reward button).
  void EnableRewardUI();
  void CloseUI();
  // Pays RewardAmmount and nothing else.
  void GiveReward();
  // Makes the button usable and pulsing; what is still scheduled is cancelled.
  void EnableRewardButton();
  // Announces the next reward, 5 s after it falls due.
  void CreateNewNotification();
  void CancelNotification();

 private:
  UIBubbleEffect& Bubble() const;
};

}  // namespace gy
