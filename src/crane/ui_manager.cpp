/*
 * Drives the mission's HUD: the countdown, the help text, the completion and failure panels, and
 * the buttons that leave the scene. Creation stores the level's first job number, the controller
 * loads it at its start, and only then does the start here read that job's help text. Three flags
 * steer the ending: onetimecheckComFailed holds the countdown, completing_ keeps a finished
 * mission from failing, and levelfailedcheck keeps a failed one from completing. Scene changes
 * happen in two steps, with the button showing the loading panel and a delayed call loading the
 * scene.
 */
#include "crane/ui_manager.h"

#include <cmath>
#include <string>

#include "core/pref_keys.h"
#include "core/scene_names.h"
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

constexpr Color kTimerRed{1, 0, 0, 1};

}  // namespace

// The delayed calls of this class use names registered here: waitforcompletelevel, Delayreply,
// Delayhome and Delaynext. A renamed entry needs the same change in its CallLater.
void UIManager::DeclareOperations(Operations<UIManager>& ops) {
  ops.Add("tutorialend", &UIManager::tutorialend);
  ops.Add("HelpUp", &UIManager::HelpUp);
  ops.Add("HelpDown", &UIManager::HelpDown);
  ops.Add("Replaybtn", &UIManager::Replaybtn);
  ops.Add("HomeBTn", &UIManager::HomeBTn);
  ops.Add("Nextbtn", &UIManager::Nextbtn);
  ops.Add("Pausebtn", &UIManager::Pausebtn);
  ops.Add("Resumebtn", &UIManager::Resumebtn);
  ops.Add("ClickSound", &UIManager::ClickSound);
  ops.Add("LevelCompleteFunc", &UIManager::LevelCompleteFunc);
  ops.Add("HelpTextChanage", &UIManager::HelpTextChanage);
  ops.Add("waitforcompletelevel", &UIManager::waitforcompletelevel);
  ops.Add("Delayreply", &UIManager::Delayreply);
  ops.Add("Delayhome", &UIManager::Delayhome);
  ops.Add("Delaynext", &UIManager::Delaynext);
  ops.Add("LevelFailedFunc", &UIManager::LevelFailedFunc);
}

void UIManager::OnCreate() {
  // Pausebtn sets the scale to 0 on the engine's clock, so a new mission sets it running again.
  engine().clock().timeScale = 1;
  PublishInstance(instance, *this);
  // Before every scene-start step: the controller and the garage display read the level's
  // first job from here.
  PreferenceStore& prefs = engine().prefs();
  // Replaces whatever number was stored before, including the one Nextbtn writes, so a replayed
  // level starts again at its own first job.
  keys::JObNo.Write(prefs, PerLevel(jobnumberLevel, PlayedLevel(prefs)));
}

void UIManager::OnStart() {
  Engine& e = engine();
  PreferenceStore& prefs = e.prefs();
  e.globalVolume = 1;
  if (keys::onetimegameplay.Read(prefs) == 0) {
    TPControlsTutorial->SetActive(true);
    // Holds the countdown until tutorialend. Both tutorials raise the same flag, so a single
    // tutorialend releases it even when both were shown.
    onetimecheckComFailed = true;
    keys::onetimegameplay.Write(prefs, 1);
  }
  if (keys::onetimegameplay2.Read(prefs) == 0) {
    onetimecheckComFailed = true;
    CraneControlstutorial->SetActive(true);
    keys::onetimegameplay2.Write(prefs, 1);
  }
  // Relies on Player_Controller having started first; otherwise its JobNo would not yet be loaded
  // from the preferences.
  checktxt = Helptext[Player_Controller::instance->JobNo];
  typingsound->Play();
  checktx->Typer(checktxt, kTypingStartDelay);
  time = PerLevel(LevelTime, PlayedLevel(prefs));
  // Shown before the countdown's first step, which a first mission's tutorials hold back.
  timer->text = std::to_string(static_cast<int>(std::trunc(time)));
  // A stored 1 means muted for both sound settings.
  clicksoundaudio->mute = keys::GameSound.Read(prefs) == 1;
  MenuMusic->mute = keys::MenuSound.Read(prefs) == 1;
  coinstxt->text = std::to_string(keys::coins.Read(prefs));
}

void UIManager::tutorialend() { onetimecheckComFailed = false; }

void UIManager::OnFrame() {
  // Besides the tutorials, the completion panel and a failure also raise this flag, which freezes
  // the displayed time.
  if (onetimecheckComFailed) return;
  if (time < kRedBelowSeconds) {
    timer->color = kTimerRed;
    timer->object().parent()->RequireComponent<Animator>().SetEnabled(true);
  }
  // The last step may go below zero: 0.01 s left and a frame of 0.02 s give −0.01, which truncates
  // to a displayed 0. The failure then follows on the next frame.
  if (time >= 0) {
    time -= engine().clock().frameSeconds;
    timeint = static_cast<int>(std::trunc(time));
    timer->text = std::to_string(timeint);
  } else if (!completing_) {
    // A completion already under way wins: the countdown may run out during the
    // celebration, but a mission that is being paid is not failed as well.
    onetimecheckComFailed = true;
    LevelFailedFunc();
  }
}

void UIManager::HelpTextChanage() {
  // The last close-up of a level completes it before asking for the next help text: the
  // panel has gone with the completion, and the job after the campaign's last has no text.
  if (completing_) return;
  // JobNo was advanced before this call, so this is the text of the job that comes next.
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
  // The time can run out during the last close-up; the level has then failed already, and
  // finishing the job neither pays nor unlocks.
  if (levelfailedcheck) return;
  // Must be set before waitforActionCam goes on to HelpTextChanage, and it keeps OnFrame from
  // failing the level during the celebration.
  completing_ = true;
  Help->SetActive(false);
  typingsound->SetEnabled(false);
  EpicParticle->SetActive(true);
  CallLater("waitforcompletelevel", kCelebrationSeconds);
}

// Pays and records the completion after the celebration, not at the last drop. The countdown has
// kept running until now, so the time shown on the panel is what is left at this moment.
void UIManager::waitforcompletelevel() {
  Engine& e = engine();
  PreferenceStore& prefs = e.prefs();
  AdsLoader::Run(engine(), &AdsLoader::HideBanner, "HideBanner");
  Nativeads->SetActive(true);
  const int level = keys::LevelNo.Read(prefs);
  const int unlocked = keys::UnlockLevel.Read(prefs);
  // Only finishing the newest unlocked level opens another: with 8 unlocked, completing level 8
  // stores 9, while replaying level 3 leaves 8. The coins below are paid in both cases.
  if (level >= unlocked) keys::UnlockLevel.Write(prefs, unlocked + 1);
  // After the last level there is nothing for Nextbtn to advance to.
  if (level == kLastLevel) levelnextbtn->SetActive(false);
  const int coins = keys::coins.Read(prefs) + kCompletionCoins;
  keys::coins.Write(prefs, coins);
  LevelcomTimer->text = std::to_string(timeint);
  totalcoins->text = std::to_string(coins);
  LevelComplete->SetActive(true);
  // Stops the countdown behind the panel; until here only completing_ kept it from failing the
  // level.
  onetimecheckComFailed = true;
}

void UIManager::LevelFailedFunc() {
  // LevelCompleteFunc checks this flag, so a close-up still running cannot complete the level
  // afterwards.
  levelfailedcheck = true;
  Nativeads->SetActive(true);
  LevelFailed->SetActive(true);
}

void UIManager::ClickSound() { clicksoundaudio->Play(); }

void UIManager::Replaybtn() {
  ClickSound();
  engine().clock().timeScale = 1;
  Nativeads->SetActive(false);
  Loading->SetActive(true);
  AdsLoader::Run(engine(), &AdsLoader::GameOver_HomeAds, "GameOver_HomeAds");
  CallLater("Delayreply", kSceneChangeSeconds);
}

void UIManager::HomeBTn() {
  ClickSound();
  Nativeads->SetActive(false);
  AdsLoader::Run(engine(), &AdsLoader::GameOver_RestartAds, "GameOver_RestartAds");
  Loading->SetActive(true);
  engine().clock().timeScale = 1;
  CallLater("Delayhome", kSceneChangeSeconds);
}

void UIManager::Nextbtn() {
  ClickSound();
  PreferenceStore& prefs = engine().prefs();
  // JobNo has already moved past this level's last job, because each finished job advanced it.
  keys::JObNo.Write(prefs, Player_Controller::instance->JobNo);
  // Stored before Delaynext runs, which reads the new number to choose the scene: after level 4 it
  // finds 5.
  keys::LevelNo.Write(prefs, keys::LevelNo.Read(prefs) + 1);
  Nativeads->SetActive(false);
  Loading->SetActive(true);
  AdsLoader::Run(engine(), &AdsLoader::GameOver_NextAds, "GameOver_NextAds");
  engine().clock().timeScale = 1;
  CallLater("Delaynext", kSceneChangeSeconds);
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

// LevelNo is unchanged, so loading the active scene again builds the same level from its first
// job.
void UIManager::Delayreply() { engine().scenes().LoadScene(engine().scenes().GetActiveScene()->name()); }
void UIManager::Delayhome() { engine().scenes().LoadScene(kMainMenuScene); }

// A level that is not outdoor uses the active scene again; LevelHandler then picks the template
// for the level number Nextbtn stored.
void UIManager::Delaynext() {
  const int level = keys::LevelNo.Read(engine().prefs());
  if (IsOutdoorLevel(level)) engine().scenes().LoadScene(kOutdoorScene);
  else engine().scenes().LoadScene(engine().scenes().GetActiveScene()->name());
}

}  // namespace gy
