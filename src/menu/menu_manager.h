// Menu_Manager: the whole main menu — home panel, sound settings, privacy dialog, the back
// key, store links, control scheme and free coins (menu_manager.cpp), the level list
// (menu_level_list.cpp) and the vehicle store (menu_store.cpp).
//
// Every public field is a reference or value the "MainMenu" scene sets; the code only reads
// them. The public operations without arguments are what the menu's buttons bind to; which
// panel a button opens is the scene's own wiring. Everything the menu remembers lives in
// the preference store; the component's own state is the exit arm, the picked level and the
// vehicle on display.
//
// Scene start runs in this order: time scale and volume to 1; the privacy dialog and the
// first run (3000 coins, level 1); lock marks; click sound; music; effects; the highest
// unlocked level marked, picked and scrolled to; level list hidden; bought vehicles' price
// panels hidden; the banner hidden; the screen kept awake.
#pragma once

#include <optional>
#include <string>

#include "platform/render/animator.h"
#include "platform/render/audio_source.h"
#include "platform/core/engine.h"
#include "platform/base/list.h"
#include "platform/ui/text.h"

namespace gy {

class Menu_Manager : public ComponentOf<Menu_Manager> {
 public:
  static constexpr std::string_view kClassName = "Menu_Manager";
  static void DeclareOperations(Operations<Menu_Manager>& ops);

  static inline Ref<Menu_Manager> instance;

  // --- home (scene-set) ---------------------------------------------------------------------
  Ref<Text> coins;
  Ref<Text> shoppanelearning;
  Ref<SceneObject> MenuSoundOn, MenuSoundOff;  // MenuSoundOn is the one shown while music is off
  Ref<SceneObject> GameSoundOn, GameSoundOff;  // GameSoundOn is the one shown while effects are off
  Ref<AudioSource> MenuMusic;
  Ref<AudioSource> clicksoundaudio;  // taken from the menu's own object at scene start
  Ref<AudioSource> oceansound;
  Ref<SceneObject> PrivacyPolicyDialog;
  Ref<SceneObject> Loading1;

  // --- level list (scene-set) ---------------------------------------------------------------
  // One button per level, named by its number; child 1 label, child 2 lock mark, child 3
  // selection highlight; an Animator that pulses while enabled.
  List<Ref<SceneObject>> LevelBtn = List<Ref<SceneObject>>().Named("LevelBtn");
  List<Ref<SceneObject>> Images = List<Ref<SceneObject>>().Named("Images");
  Ref<SceneObject> levelcontest;  // the list's scrollbar
  Ref<SceneObject> Levelbtnnextbtn;
  Ref<SceneObject> LevelSelectionPanel;
  Ref<SceneObject> ObjectiveText1, ObjectiveText2;  // each carries a TypeWriterEffects
  bool OnlyOnce = true;
  Ref<SceneObject> Loading;

  // --- store (scene-set) --------------------------------------------------------------------
  List<Ref<SceneObject>> StoreObject = List<Ref<SceneObject>>().Named("StoreObject");
  // One per vehicle, named by its ownership key; child 1 is a text with the price.
  List<Ref<SceneObject>> InfoPanel = List<Ref<SceneObject>>().Named("InfoPanel");
  Ref<SceneObject> Lock, Buybtn, SelectBtn, NoCash, BuyConfirmationDialog;
  Ref<SceneObject> StoreLeftbtn, StoreRightbtn;

  // The store endpoints and the maker's developer id (settings "menu.store.*").
  std::string storeAppLink = "market://details?id=";
  std::string storeDeveloperPage = "https://play.google.com/store/apps/developer?id=";
  std::string developerId = "Velmora+Games";

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  // --- home buttons -------------------------------------------------------------------------
  void MenusoundOFF();
  void MenusoundOn();
  void GameSoundOFF();
  void GameSoundON();
  void ClickSound();
  void PrivacyPolicyAcceptbtn();
  void RateUSBtn();
  void MoreGameBtn();
  void Quityes();
  void playbtnfunc();
  void ShowRewardedVideo();
  void Coins_Reward();
  void Steering();
  void Gyro();
  void button();
  // Delayed calls.
  void LoadingOff();
  void waitfor3secexit();

  // --- level list ---------------------------------------------------------------------------
  void LevelBtnFunc();
  void hoverOff();
  void LevelBtnnext();

  // --- store --------------------------------------------------------------------------------
  void LeftBtn();
  void Rightbtn();
  void BuyBtnFunc();
  void BuyConfirm();
  void Nocashwait();
  void SelectionBtn();

  // Run-time state, for the driver and tests.
  bool exitArmed() const { return exitcheck; }
  int pickedLevel() const { return number; }
  int vehicleOnDisplay() const { return GunCounter; }

  static constexpr float kLoadingCoverSeconds = 2;
  static constexpr float kExitArmSeconds = 3;

 private:
  void StartFunctionCall();
  void ApplySoundSettings();
  // Level list.
  void RemoveLockMarks();
  void MarkHighestUnlockedLevel();
  void TypeObjectiveOnce();
  int MarkedLevel() const;  // "UnlockLevel" kept inside the list
  // Store.
  void HideBoughtPricePanels();
  int OwnershipKey(int vehicle) const;  // the preference named by InfoPanel[vehicle]
  void ShowVehicleOnDisplay();
  void HideAllInfoPanels();

  bool exitcheck = false;
  int number = 0;
  int GunCounter = 0;
  int price = 0;
};

// Level button children.
inline constexpr int kLevelLabelChild = 1;
inline constexpr int kLevelLockChild = 2;
inline constexpr int kLevelHighlightChild = 3;
inline constexpr int kInfoPanelPriceChild = 1;

// The whole text as a decimal integer (level button names, price texts), or nothing.
std::optional<int> ParseDecimal(std::string_view text);

// The scrollbar value that brings level `unlockLevel` into view; none where the list keeps
// the value its scene gave it (levels 1 to 3 and 16 on).
std::optional<float> LevelListScroll(int unlockLevel);

}  // namespace gy
