#include "crane/ui_manager.h"

#include <string>

#include "core/pref_keys.h"
#include "crane/player_controller.h"
#include "effects/typing.h"
#include "platform/core/engine.h"
#include "platform/core/instance.h"
#include "platform/render/animator.h"
#include "platform/render/audio_source.h"
#include "platform/ui/text.h"
#include "services/ads_loader.h"

namespace gy {

namespace {

// The end buttons: the game-over placement each shows (Replay the home one, Home the restart
// one), its steps after the click sound in this HUD's order, its delayed call and where it
// leads.
using enum EndStep;
using enum GameOverAd;
constexpr EndButton kReplay{"Replaybtn", HomeAds, {TimeScaleOne, HideNativeAds, ShowLoading, Placement}, "Delayreply",
                            EndScene::Reload};
constexpr EndButton kHome{"HomeBTn", RestartAds, {HideNativeAds, Placement, ShowLoading, TimeScaleOne}, "Delayhome",
                          EndScene::MainMenu};
constexpr EndButton kNext{"Nextbtn", NextAds, {SaveJob, NextLevel, HideNativeAds, ShowLoading, Placement, TimeScaleOne},
                          "Delaynext", EndScene::NextLevel};

}  // namespace

void UIManager::DeclareOperations(Operations<UIManager>& ops) {
  DeclareMissionOperations(ops, kReplay, kHome, kNext);
  ops.Add("HelpTextChanage", &UIManager::HelpTextChanage);
  ops.Add(std::string(kReplay.delayedCall), &UIManager::Delayreply);
  ops.Add(std::string(kHome.delayedCall), &UIManager::Delayhome);
  ops.Add(std::string(kNext.delayedCall), &UIManager::Delaynext);
}

void UIManager::OnCreate() {
  engine().clock().timeScale = 1;
  PublishInstance(instance, *this);
  flow_.SetUp(*this);
  // Before every scene-start step: the controller and the garage display read the level's
  // first job from here.
  keys::JObNo.Write(engine().prefs(), PerLevel(jobnumberLevel, flow_.level()));
}

void UIManager::OnStart() {
  Engine& e = engine();
  PreferenceStore& prefs = e.prefs();
  e.globalVolume = 1;
  if (keys::onetimegameplay.Read(prefs) == 0) {
    TPControlsTutorial->SetActive(true);
    onetimecheckComFailed = true;
    keys::onetimegameplay.Write(prefs, 1);
  }
  if (keys::onetimegameplay2.Read(prefs) == 0) {
    onetimecheckComFailed = true;
    CraneControlstutorial->SetActive(true);
    keys::onetimegameplay2.Write(prefs, 1);
  }
  checktxt = Helptext[Player_Controller::instance->JobNo];
  typingsound->Play();
  checktx->Typer(checktxt, kTypingStartDelay);
  time = PerLevel(LevelTime, flow_.level());
  // Shown before the countdown's first step, which a first mission's tutorials hold back.
  MissionFlow::ShowTime(countdown());
  clicksoundaudio->mute = keys::GameSound.Read(prefs) == 1;
  MenuMusic->mute = keys::MenuSound.Read(prefs) == 1;
  coinstxt->text = std::to_string(keys::coins.Read(prefs));
}

void UIManager::tutorialend() { flow_.ResumeCountdown(onetimecheckComFailed); }

void UIManager::OnFrame() {
  if (flow_.Countdown(countdown())) LevelFailedFunc();
}

void UIManager::HelpTextChanage() {
  // Once the mission has an outcome the panel has gone (a completion) or lies under the
  // failure panel, and the job after a level's last, which a close-up ending after either
  // asks for, may be past the campaign's last text.
  if (!flow_.running()) return;
  checktxt = Helptext[Player_Controller::instance->JobNo];
  checktx->Typer(checktxt, kTypingStartDelay);
  typingsound->Play();
  Help->GetChild(2).SetActive(false);
  Help->GetChild(1).SetActive(true);
  Help->RequireComponent<Animator>().SetBool("Help", false);
}

void UIManager::HelpUp() { Help->RequireComponent<Animator>().SetBool("Help", true); }
void UIManager::HelpDown() { Help->RequireComponent<Animator>().SetBool("Help", false); }

void UIManager::LevelCompleteFunc() {
  if (!flow_.BeginCompletion()) return;
  Help->SetActive(false);
  typingsound->SetEnabled(false);
  EpicParticle->SetActive(true);
  CallLater("waitforcompletelevel", kCelebrationSeconds);
}

void UIManager::waitforcompletelevel() {
  if (!flow_.FinishCompletion()) return;
  AdsLoader::Run(engine(), &AdsLoader::HideBanner, "HideBanner");
  Nativeads->SetActive(true);
  if (!flow_.HasNext()) levelnextbtn->SetActive(false);
  const int coins = keys::coins.Read(engine().prefs());
  LevelcomTimer->text = std::to_string(timeint);
  totalcoins->text = std::to_string(coins);
  LevelComplete->SetActive(true);
  onetimecheckComFailed = true;
}

void UIManager::LevelFailedFunc() {
  if (!flow_.Fail()) return;
  levelfailedcheck = true;
  Nativeads->SetActive(true);
  LevelFailed->SetActive(true);
}

void UIManager::ClickSound() { clicksoundaudio->Play(); }

void UIManager::Replaybtn() {
  ClickSound();
  flow_.Press<AdsLoader>(kReplay, {*Nativeads, *Loading, std::nullopt});
}

void UIManager::HomeBTn() {
  ClickSound();
  flow_.Press<AdsLoader>(kHome, {*Nativeads, *Loading, std::nullopt});
}

void UIManager::Nextbtn() {
  ClickSound();
  flow_.Press<AdsLoader>(kNext, {*Nativeads, *Loading, Player_Controller::instance->JobNo});
}

void UIManager::Pausebtn() {
  ClickSound();
  // Resumebtn restores both the volume and the time scale. The buttons that leave the scene
  // restore only the time scale, and OnStart sets the volume back to 1 when a mission begins.
  engine().globalVolume = 0;
  PausePanel->SetActive(true);
  AdsLoader::Run(engine(), &AdsLoader::Pause_HomeAds, "Pause_HomeAds");
  Nativeads->SetActive(true);
  AdsLoader::Run(engine(), &AdsLoader::HideBanner, "HideBanner");
  engine().clock().timeScale = 0;
}

void UIManager::Resumebtn() {
  ClickSound();
  engine().clock().timeScale = 1;
  engine().globalVolume = 1;
  Nativeads->SetActive(false);
  PausePanel->SetActive(false);
}

void UIManager::Delayreply() { flow_.LoadScene(kReplay.scene); }
void UIManager::Delayhome() { flow_.LoadScene(kHome.scene); }
void UIManager::Delaynext() { flow_.LoadScene(kNext.scene); }

}  // namespace gy
