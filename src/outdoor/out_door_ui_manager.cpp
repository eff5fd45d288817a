/*
 * Drives an outdoor mission's on-screen panels: handlers registered by name react to buttons,
 * delayed calls and the countdown, and they show or hide objects that the scene has set. Both ways
 * of buying a part meet in GrantPart, which keeps `bought_` and `butcounter` in step, and BackBtn
 * reads that count to decide whether the player may leave the shop. The timer and the parking
 * truck compete for the outcome; both ask `flow_` first and give up when it refuses. OnCreate sets
 * up `flow_`, so it has to come before the handlers that rely on it.
 */
#include "outdoor/out_door_ui_manager.h"

#include <fmt/format.h>

#include "core/pref_keys.h"
#include "effects/typing.h"
#include "outdoor/out_door_manager.h"
#include "outdoor/outdoor_data.h"
#include "platform/core/engine.h"
#include "platform/core/instance.h"
#include "platform/render/animator.h"
#include "platform/render/audio_source.h"
#include "platform/ui/text.h"
#include "services/ads_loader.h"
#include "services/reward_shop.h"

namespace gy {
namespace {

// The end buttons as this HUD runs them, each after its click sound: the placement first but
// for Home (after the ad panel), and Next raising "LevelNo" before the cover.
using enum EndStep;
using enum GameOverAd;
// The delayed call's name ties a row to its method: DeclareOperations registers it, and the method
// then loads the scene held in the same row. The rows put the time scale back to 1 because the
// pause panel, where a button can be pressed, leaves it at 0.
constexpr EndButton kReplay{"Replaybtn", RestartAds, {Placement, HideNativeAds, ShowLoading, TimeScaleOne},
                            "delayinreply", EndScene::Reload};
constexpr EndButton kHome{"HomeBTn", HomeAds, {HideNativeAds, Placement, ShowLoading, TimeScaleOne},
                          "delayinHome", EndScene::MainMenu};
constexpr EndButton kNext{"Nextbtn", RestartAds, {Placement, HideNativeAds, NextLevel, ShowLoading, TimeScaleOne},
                          "delayingarage", EndScene::Garage};

// Parts are numbered from 1 but stored from 0. Part 0 would become index -1, which the cast to
// size_t turns into a huge number, so the shop methods check here before they subtract.
void CheckPart(int part) {
  if (part < 1 || part > OutDoorUIManager::kParts) {
    throw IndexOutOfRangeError(fmt::format("shop part {} does not exist (parts 1 to {})", part, OutDoorUIManager::kParts));
  }
}

}  // namespace

void OutDoorUIManager::DeclareOperations(Operations<OutDoorUIManager>& ops) {
  using U = OutDoorUIManager;
  DeclareMissionOperations(ops, kReplay, kHome, kNext);
  ops.Add("BuyShop1", &U::BuyShop1);
  ops.Add("BuyShop2", &U::BuyShop2);
  ops.Add("BuyShop3", &U::BuyShop3);
  ops.Add("BuyShop4", &U::BuyShop4);
  ops.Add("BuyShop5", &U::BuyShop5);
  ops.Add("RewardBuyShop1", &U::RewardBuyShop1);
  ops.Add("RewardBuyShop2", &U::RewardBuyShop2);
  ops.Add("RewardBuyShop3", &U::RewardBuyShop3);
  ops.Add("RewardBuyShop4", &U::RewardBuyShop4);
  ops.Add("RewardBuyShop5", &U::RewardBuyShop5);
  ops.Add("buyshopreward1", &U::buyshopreward1);
  ops.Add("buyshopreward2", &U::buyshopreward2);
  ops.Add("buyshopreward3", &U::buyshopreward3);
  ops.Add("buyshopreward4", &U::buyshopreward4);
  ops.Add("buyshopreward5", &U::buyshopreward5);
  ops.Add("BackBtn", &U::BackBtn);
  // These names come from the button table, so a delayed call renamed there stays matched to its
  // method.
  ops.Add(std::string(kReplay.delayedCall), &U::delayinreply);
  ops.Add(std::string(kHome.delayedCall), &U::delayinHome);
  ops.Add(std::string(kNext.delayedCall), &U::delayingarage);
}

void OutDoorUIManager::OnCreate() {
  engine().clock().timeScale = 1;
  // A pause left behind by an end button pressed on the pause panel would otherwise start
  // this visit without sound.
  engine().globalVolume = 1;
  PublishInstance(instance, *this);
  flow_.SetUp(*this);
  ShowCoins(keys::coins.Read(engine().prefs()));
  // The reward dispatcher hands a part paid by video to this visit's shop.
  static_assert(kParts == RewardShop::kItems && kParts == OutdoorData::kParts);
  const auto partName = [this](int part) {
    return OutdoorData::Of(engine()).parts.at(static_cast<std::size_t>(part - 1)).name;
  };
  // The callbacks capture this object and look up a part's name or state at the moment they are
  // asked.
  RewardShop::Open(engine(), {this, [this](int part) { return bought(part); }, partName,
                              [this](int part) { buyshopreward(part); }});
}

// Closing the shop drops the callbacks that hold `this`; a video ending after the scene has gone
// must not reach a destroyed HUD.
void OutDoorUIManager::OnDestroyed() { RewardShop::Close(engine(), *this); }

void OutDoorUIManager::OnStart() {
  PreferenceStore& prefs = engine().prefs();
  carControlIsOn = false;
  if (!OneTimeDone(prefs, keys::onetimegameplay1)) {
    onetimecheckComFailed = true;
    RccPaneltutorial->SetActive(true);
    // Written as the panel opens, not when it is finished, so a visit that ends before
    // `tutorialend` still counts the tutorial as shown.
    keys::onetimegameplay1.Write(prefs, 1);
  }
  checktxt = std::string(kFirstObjective);
  checktx->Typer(checktxt, kTypingStartDelay);
  typingsound->Play();
  // A stored 1 mutes the source, so both keys act as "sound off" switches.
  SetMuted(*clicksoundaudio, FlagIsOne(prefs, keys::GameSound));
  SetMuted(*MenuMusic, FlagIsOne(prefs, keys::MenuSound));
  // The limit shows from the start, also while the first play's tutorial holds the countdown.
  MissionFlow::ShowTime(countdown());
}

void OutDoorUIManager::SetMuted(AudioSource& source, bool muted) { source.mute = muted; }

void OutDoorUIManager::ShowCoins(int coins) { Coins->text = std::to_string(coins); }

void OutDoorUIManager::CollapseHelp() {
  Help->GetChild(kHelpOldChild).SetActive(false);
  Help->GetChild(kHelpNewChild).SetActive(true);
  SetHelpOpen(false);
}

void OutDoorUIManager::SetHelpOpen(bool open) { Help->RequireComponent<Animator>().SetBool("Help", open); }

bool OutDoorUIManager::bought(int part) const {
  CheckPart(part);
  return bought_[static_cast<std::size_t>(part - 1)];
}

// --- countdown ---------------------------------------------------------------------------------

void OutDoorUIManager::OnFrame() {
  if (flow_.Countdown(countdown())) LevelFailedFunc();
}

// The tutorial holds the countdown only until the mission has an outcome.
void OutDoorUIManager::tutorialend() { flow_.ResumeCountdown(onetimecheckComFailed); }

// --- shop --------------------------------------------------------------------------------------

void OutDoorUIManager::BuyWithCoins(int part) {
  CheckPart(part);
  // A part already bought (by coins or a video) is not on sale any more.
  if (bought(part)) return;
  PreferenceStore& prefs = engine().prefs();
  // A refused payment changes neither the counters nor the part. At 500 coins a part, a player
  // holding 700 passes, and both counters then show the 200 read back from the store.
  if (!SpendCoins(prefs, kShopPartPrice)) {
    InsufficentCoins->SetActive(true);
    return;
  }
  const int coins = keys::coins.Read(prefs);
  shopcointxt->text = std::to_string(coins);
  ShowCoins(coins);
  GrantPart(part);
}

void OutDoorUIManager::BuyWithVideo(int part) {
  CheckPart(part);
  if (bought(part)) return;
  // Checked before the part's number is written, so an attempt without a connection leaves no
  // pending reward behind.
  if (engine().platform().internetReachability() == Reachability::None) {
    engine().platform().ShowToast(std::string(kNoInternetToast), engine().clock().unscaledSeconds);
    return;
  }
  // Has to be stored before the ad starts, since this number tells the reward dispatcher which
  // part to hand over. The part itself stays unsold until the video completes.
  keys::adsstatusknown.Write(engine().prefs(), part);
  AdsLoader::Run(engine(), &AdsLoader::FreeCash, "FreeCash");
}

void OutDoorUIManager::buyshopreward(int part) {
  CheckPart(part);
  GrantPart(part);
}

void OutDoorUIManager::GrantPart(int part) {
  CheckPart(part);
  if (bought(part)) return;  // never counted twice: the back button needs exactly five
  const int i = part - 1;
  ShopBtn[i]->GetChild(kBuyControlsChild).SetActive(false);
  // The flag and the count change together, behind the early return above, so `butcounter` equals
  // the number of true flags. If part 3 is paid with coins while its video is pending, the later
  // reward finds it bought and the count stays the same.
  bought_[static_cast<std::size_t>(i)] = true;
  ++butcounter;
  Shopcorfirm[i]->SetActive(false);
}

void OutDoorUIManager::BackBtn() {
  HelpTxt->text = std::string(kBackToGarageHelp);
  CollapseHelp();
  if (butcounter == kParts) {
    OutDoorManager::instance->backbtnfunc();
  } else {
    purcheNotComp->SetActive(true);
  }
  const int level = flow_.level();
  if (level == 2) OutDoorManager::instance->Car1OBJ->SetActive(true);
  if (level == 13) OutDoorManager::instance->Car2OBJ->SetActive(true);
}

// --- outcome -----------------------------------------------------------------------------------

void OutDoorUIManager::LevelCompleteFunc() {
  // A second parking check, or one after the countdown failed the mission, changes nothing.
  if (!flow_.BeginCompletion()) return;
  Help->SetActive(false);
  rcccanfor->SetActive(false);
  EpicParticle->SetActive(true);
  typingsound->SetEnabled(false);
  // The second half of the completion is reached by name, so this string has to match the
  // registered operation.
  CallLater("waitforcompletelevel", kCelebrationSeconds);
  // The manager is optional here: without one the stage change is skipped and the completion still
  // follows.
  if (OutDoorManager::instance) OutDoorManager::instance->EnterStage(OutdoorStage::Complete);
}

void OutDoorUIManager::waitforcompletelevel() {
  if (!flow_.FinishCompletion()) return;
  AdsLoader::Run(engine(), &AdsLoader::HideBanner, "HideBanner");
  nativeads->SetActive(true);
  LevelcomTimer->text = std::to_string(timeint);
  // Read after FinishCompletion so that the total includes the mission's 250 coins: 300 before the
  // mission shows as 550.
  totalcoins->text = std::to_string(keys::coins.Read(engine().prefs()));
  LevelComplete->SetActive(true);
  // Raises the flag that held the countdown during the tutorial, so the time stays still behind
  // the panel.
  onetimecheckComFailed = true;
}

void OutDoorUIManager::LevelFailedFunc() {
  if (!flow_.Fail()) return;
  AdsLoader::Run(engine(), &AdsLoader::HideBanner, "HideBanner");
  nativeads->SetActive(true);
  LevelFailed->SetActive(true);
}

// --- pause and the end buttons -------------------------------------------------------------------

void OutDoorUIManager::Pausebtn() {
  ClickSound();
  // Remembers the driving controls only if they were visible, which also requires visible parents.
  // Resumebtn then restores just what the pause took away and does not bring up controls that were
  // already hidden.
  if (rcccanfor->activeInHierarchy()) {
    carControlIsOn = true;
    rcccanfor->SetActive(false);
  }
  AdsLoader::Run(engine(), &AdsLoader::Pause_HomeAds, "Pause_HomeAds");
  nativeads->SetActive(true);
  engine().globalVolume = 0;
  PausePanel->SetActive(true);
  engine().clock().timeScale = 0;
}

void OutDoorUIManager::Resumebtn() {
  ClickSound();
  if (carControlIsOn) {
    carControlIsOn = false;
    rcccanfor->SetActive(true);
  }
  nativeads->SetActive(false);
  engine().globalVolume = 1;
  engine().clock().timeScale = 1;
  PausePanel->SetActive(false);
}

void OutDoorUIManager::Replaybtn() {
  ClickSound();
  flow_.Press<AdsLoader>(kReplay, {*nativeads, *Loading, std::nullopt});
}

void OutDoorUIManager::HomeBTn() {
  ClickSound();
  flow_.Press<AdsLoader>(kHome, {*nativeads, *Loading, std::nullopt});
}

void OutDoorUIManager::Nextbtn() {
  ClickSound();
  flow_.Press<AdsLoader>(kNext, {*nativeads, *Loading, std::nullopt});
}

void OutDoorUIManager::delayinreply() { flow_.LoadScene(kReplay.scene); }

void OutDoorUIManager::delayinHome() { flow_.LoadScene(kHome.scene); }

void OutDoorUIManager::delayingarage() { flow_.LoadScene(kNext.scene); }

void OutDoorUIManager::HelpUp() { SetHelpOpen(true); }

void OutDoorUIManager::HelpDown() { SetHelpOpen(false); }

void OutDoorUIManager::ClickSound() { clicksoundaudio->Play(); }

}  // namespace gy
