/*
 * Runs the menu's start-up, sound switches, dialogs, exit confirmation, coin display and choice of
 * control scheme. OnCreate publishes the instance and times the loading cover; OnStart then
 * prepares the saved state before anything is drawn from it. The preference store is the shared
 * state: button handlers write to it, and OnStart and OnFrame read it back, so settings survive a
 * scene change and the balance on screen follows the store.
 */
#include "menu/menu_manager.h"

#include <charconv>

#include "core/pref_keys.h"
#include "platform/core/instance.h"
#include "platform/sdk/vehicle_controls.h"
#include "services/ads_loader.h"

namespace gy {

// Accepts text only when the whole of it is one int: "12" gives 12, while "12a", an empty string
// or a number too large for int gives nullopt. A leading minus is accepted, so callers must check
// the range themselves.
std::optional<int> ParseDecimal(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// LoadingOff and waitfor3secexit are also requested by these names through CallLater, so renaming
// an entry means changing that call too.
void Menu_Manager::DeclareOperations(Operations<Menu_Manager>& ops) {
  ops.Add("MenusoundOFF", &Menu_Manager::MenusoundOFF);
  ops.Add("MenusoundOn", &Menu_Manager::MenusoundOn);
  ops.Add("GameSoundOFF", &Menu_Manager::GameSoundOFF);
  ops.Add("GameSoundON", &Menu_Manager::GameSoundON);
  ops.Add("ClickSound", &Menu_Manager::ClickSound);
  ops.Add("PrivacyPolicyAcceptbtn", &Menu_Manager::PrivacyPolicyAcceptbtn);
  ops.Add("RateUSBtn", &Menu_Manager::RateUSBtn);
  ops.Add("MoreGameBtn", &Menu_Manager::MoreGameBtn);
  ops.Add("Quityes", &Menu_Manager::Quityes);
  ops.Add("playbtnfunc", &Menu_Manager::playbtnfunc);
  ops.Add("ShowRewardedVideo", &Menu_Manager::ShowRewardedVideo);
  ops.Add("Coins_Reward", &Menu_Manager::Coins_Reward);
  ops.Add("Steering", &Menu_Manager::Steering);
  ops.Add("Gyro", &Menu_Manager::Gyro);
  ops.Add("button", &Menu_Manager::button);
  ops.Add("LoadingOff", &Menu_Manager::LoadingOff);
  ops.Add("waitfor3secexit", &Menu_Manager::waitfor3secexit);
  ops.Add("LevelBtnFunc", &Menu_Manager::LevelBtnFunc);
  ops.Add("hoverOff", &Menu_Manager::hoverOff);
  ops.Add("LevelBtnnext", &Menu_Manager::LevelBtnnext);
  ops.Add("LeftBtn", &Menu_Manager::LeftBtn);
  ops.Add("Rightbtn", &Menu_Manager::Rightbtn);
  ops.Add("BuyBtnFunc", &Menu_Manager::BuyBtnFunc);
  ops.Add("BuyConfirm", &Menu_Manager::BuyConfirm);
  ops.Add("Nocashwait", &Menu_Manager::Nocashwait);
  ops.Add("SelectionBtn", &Menu_Manager::SelectionBtn);
}

void Menu_Manager::OnCreate() {
  PublishInstance(instance, *this);
  CallLater("LoadingOff", kLoadingCoverSeconds);
}

void Menu_Manager::OnStart() {
  // A mission's pause sets time scale and volume to 0, so both are restored on entering the menu.
  engine().clock().timeScale = 1;
  engine().globalVolume = 1;
  // Must precede MarkHighestUnlockedLevel, which reads the unlocked level that the first run may
  // have to set up.
  StartFunctionCall();
  // Fetched before ApplySoundSettings, which sets mute on this source.
  clicksoundaudio = GetComponent<AudioSource>();
  ApplySoundSettings();
  MarkHighestUnlockedLevel();
  HideBoughtPricePanels();
  // The ads loader must have published its instance before this scene starts.
  AdsLoader::instance->HideBanner();
  engine().platform().SetNeverSleep(true);
}

void Menu_Manager::StartFunctionCall() {
  PreferenceStore& prefs = engine().prefs();
  // The dialog returns at each menu start until the accept button has stored its flag.
  if (!OneTimeDone(prefs, keys::Privacypolicycheck)) PrivacyPolicyDialog->SetActive(true);
  // A store that could not be read yet (locked by another program) only looks empty:
  // the first run's 3000 coins and level 1 would be committed over the player's progress.
  if (prefs.loaded()) ApplyFirstRun(prefs);
  // Comes after the first-run values because it compares each level with the stored unlock level.
  RemoveLockMarks();
}

void Menu_Manager::ApplySoundSettings() {
  const PreferenceStore& prefs = engine().prefs();
  // Only exactly 1 mutes; the buttons are left as the scene has them while the sound is on.
  const bool musicOff = FlagIsOne(prefs, keys::MenuSound);
  // The stored flag means "off": 1 is muted, so the button that turns sound back on is the one
  // shown.
  if (musicOff) {
    MenuSoundOff->SetActive(false);
    MenuSoundOn->SetActive(true);
  }
  // Assigned in both cases, so a mute left set in the scene is cleared when the sound is on.
  MenuMusic->mute = musicOff;
  // One flag governs both the click and the ocean sound.
  const bool effectsOff = FlagIsOne(prefs, keys::GameSound);
  if (effectsOff) {
    GameSoundOff->SetActive(false);
    GameSoundOn->SetActive(true);
  }
  clicksoundaudio->mute = effectsOff;
  oceansound->mute = effectsOff;
}

void Menu_Manager::OnFrame() {
  if (engine().input().GetKeyDown(KeyCode::Escape)) {
    // The first Escape arms the exit and starts a timer; a second press quits only while exitcheck
    // is still true, that is, within kExitArmSeconds.
    if (exitcheck) {
      engine().Quit();
    } else {
      exitcheck = true;
      CallLater("waitfor3secexit", kExitArmSeconds);
      engine().platform().ShowToast("Press Again to Exit", engine().clock().unscaledSeconds);
    }
  }
  // Polled every frame because the level panel may open at any time; OnlyOnce keeps the objective
  // from being typed again.
  TypeObjectiveOnce();
  // Read afresh every frame, so purchases and rewards need not notify these two labels.
  const std::string balance = std::to_string(keys::coins.Read(engine().prefs()));
  coins->text = balance;
  shoppanelearning->text = balance;
}

// --- sound -------------------------------------------------------------------------------------

void Menu_Manager::MenusoundOFF() {
  // Stores the choice for the next start and mutes at once, since ApplySoundSettings runs only in
  // OnStart.
  keys::MenuSound.Write(engine().prefs(), 1);
  MenuMusic->mute = true;
}

void Menu_Manager::MenusoundOn() {
  keys::MenuSound.Write(engine().prefs(), 0);
  MenuMusic->mute = false;
}

void Menu_Manager::GameSoundOFF() {
  keys::GameSound.Write(engine().prefs(), 1);
  clicksoundaudio->mute = true;
  oceansound->mute = true;
}

void Menu_Manager::GameSoundON() {
  keys::GameSound.Write(engine().prefs(), 0);
  clicksoundaudio->mute = false;
  oceansound->mute = false;
}

void Menu_Manager::ClickSound() { clicksoundaudio->Play(); }

// --- dialogs, links, quitting ------------------------------------------------------------------

void Menu_Manager::PrivacyPolicyAcceptbtn() {
  keys::Privacypolicycheck.Write(engine().prefs(), 1);
  PrivacyPolicyDialog->SetActive(false);
}

void Menu_Manager::RateUSBtn() { engine().platform().OpenURL(storeAppLink + engine().platform().packageIdentifier); }

void Menu_Manager::MoreGameBtn() { engine().platform().OpenURL(storeDeveloperPage + developerId + "&hl=en_US"); }

void Menu_Manager::Quityes() { engine().Quit(); }

void Menu_Manager::playbtnfunc() { AdsLoader::instance->MainMenu_Ads(); }

void Menu_Manager::LoadingOff() { Loading1->SetActive(false); }

// Disarms the exit, so the next Escape counts as a first press again.
void Menu_Manager::waitfor3secexit() { exitcheck = false; }

// --- coins -------------------------------------------------------------------------------------

void Menu_Manager::ShowRewardedVideo() {
  // Without a connection the player gets a message and no video is requested.
  if (engine().platform().internetReachability() == Reachability::None) {
    engine().platform().ShowToast("No Internet Connction", engine().clock().unscaledSeconds);
    return;
  }
  // The coins of a completed video are paid by the reward handler, not here.
  AdsLoader::instance->FreeCash();
}

// Changes only the stored balance; OnFrame brings the new amount to the labels.
void Menu_Manager::Coins_Reward() { AddCoins(engine().prefs(), kMenuCoinReward); }

// --- control scheme: lasts until the program ends, never saved ------------------------------------

namespace {
// The scheme is set on the VehicleControls class rather than on this menu object, so it does not
// depend on the menu staying loaded.
void SetScheme(Engine& engine, MobileController scheme) {
  VehicleControls::SetMobileController(scheme);
  engine.log().Infof("Menu_Manager: control scheme {}", MobileControllerName(scheme));
}
}  // namespace

void Menu_Manager::Steering() { SetScheme(engine(), MobileController::SteeringWheel); }
void Menu_Manager::Gyro() { SetScheme(engine(), MobileController::Gyro); }
void Menu_Manager::button() { SetScheme(engine(), MobileController::TouchScreen); }

}  // namespace gy
