#include "services/time_reward.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "core/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ads_loader.h"
#include "services/ui_bubble_effect.h"

namespace gy {

UIBubbleEffect& TimeReward::Bubble() const { return RewardButton->object().RequireComponent<UIBubbleEffect>(); }

void TimeReward::OnCreate() {
  engine().KeepAcrossScenes(object());
  RewardButton->interactable = false;

  WallClock& clock = engine().wallClock();
  const double now = clock.Now();
  const std::string saved = keys::Time.Read(engine().prefs(), WallClock::FormatLocal(now));
  const auto then = WallClock::ParseLocal(saved);
  if (!then) {
    engine().log().Warning(fmt::format("TimeReward: the saved time \"{}\" cannot be read; the count starts at 0", saved));
    GameTime = 0;
    return;
  }
  // Whole seconds on both sides, as the save keeps them.
  double elapsed = std::floor(now) - *then;
  // A clock set back (or a save from a clock that ran ahead) lengthens the wait, by one full
  // wait at most.
  if (elapsed < -TimeToRewardInSeconds) {
    engine().log().Warning(fmt::format("TimeReward: the saved time {} is {:.0f} s ahead of the clock; the wait grows by {:.0f} s only",
                                       saved, -elapsed, TimeToRewardInSeconds));
    elapsed = -TimeToRewardInSeconds;
  }
  GameTime = static_cast<float>(elapsed);
}

void TimeReward::OnAfterFrame() {
  if (ButtonActive) return;
  GameTime += engine().clock().frameSeconds;  // scaled: paused play adds nothing
  if (static_cast<float>(tempNumb) < std::trunc(GameTime)) {
    ++tempNumb;
    keys::TimeRewardTime.Write(engine().prefs(), GameTime);
    keys::Time.Write(engine().prefs(), engine().wallClock().NowLocal());
  }
  if (GameTime >= TimeToRewardInSeconds) {
    ButtonActive = true;  // first: a failure below must not enable it again every frame
    EnableRewardButton();
  }
}

void TimeReward::EnableRewardButton() {
  RewardButton->interactable = true;
  Bubble().StartEffect();
  AdsLoader::instance->CancelNotification();
}

void TimeReward::EnableRewardUI() {
  RewardUI->SetActive(true);
  GiveReward();
  RewardText->text = fmt::format("You got {} time reward.", RewardAmmount);
  GameTime = 0;
  tempNumb = 1;
  ButtonActive = false;
  CreateNewNotification();
  RewardButton->interactable = false;
  Bubble().StopEffect();
}

void TimeReward::CloseUI() { RewardUI->SetActive(false); }

void TimeReward::GiveReward() {
  PreferenceStore& prefs = engine().prefs();
  // Widened, then held within the key's 32 bits: a huge balance stays at its ceiling.
  const std::int64_t sum = std::int64_t{prefs.GetInt(CashPlayerPrebName, 0)} + RewardAmmount;
  prefs.SetInt(CashPlayerPrebName, static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX)));
}

void TimeReward::CreateNewNotification() {
  const double minutes = (static_cast<double>(TimeToRewardInSeconds) - GameTime + 5.0) / 60.0;
  AdsLoader::instance->SendSimpleNotification(kNotificationTitle, kNotificationText, minutes);
}

void TimeReward::CancelNotification() { AdsLoader::instance->CancelNotification(); }

}  // namespace gy
