// OutDoorUIManager: the HUD, the parts shop and the outcome of an outdoor mission.
//
// Creation step: time scale 1, `instance` published, the coin counter filled. Scene start:
// the one-time driving tutorial (it holds the countdown until `tutorialend`), the first
// objective typed, the sound switches.
//
// The countdown, the outcome and the end buttons follow the mission flow beneath both HUDs
// (core/mission_flow.h), which also holds the level played, read once in the creation step.
// Every frame the 500 s countdown runs in game time (a pause freezes it): red with its
// parent's animator on below 10 s, the whole seconds shown (the limit too, while the first
// play's tutorial holds it), and on the frame after it went below 0 the failure panel. The
// truck parked at the garage calls LevelCompleteFunc: the celebration, and 2 s later the
// banner hidden, the next level unlocked when this was the highest, 250 coins and the
// completion panel with the seconds that were left. Once the completion has started, a
// countdown that runs out no longer fails the mission (it shows 0 and the completion
// follows), and once the mission has failed a later parking no longer completes it: a
// mission is never both failed and paid, nor paid twice.
//
// The shop sells five parts, 500 coins or one rewarded video each (BuyShop1..5,
// RewardBuyShop1..5); a video writes the part's number to "adsstatusknown" and the reward
// dispatcher hands the part over through buyshopreward1..5 when the video completes. A
// bought part's buy controls (child 2 of its `ShopBtn` entry) are hidden and it is never
// bought or charged again; the back button leaves only with all five bought. Parts are not
// saved: every visit of the scene starts with an empty shop.
//
// The end buttons (the table in out_door_ui_manager.cpp) show an ad placement and change
// scene 2 s later behind the loading cover: Replay reloads "OutdoorEnv", Home opens
// "MainMenu", Next raises "LevelNo" and opens "garage_scene" (after level 2 comes 3, after 13
// comes 14, both crane missions).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/mission_flow.h"
#include "platform/core/component.h"
#include "platform/base/list.h"
#include "platform/base/ref.h"
#include "platform/core/scene_object.h"

namespace gy {

class AudioSource;
class Text;
class Typing;

class OutDoorUIManager : public ComponentOf<OutDoorUIManager> {
 public:
  static constexpr std::string_view kClassName = "OutDoorUIManager";
  static void DeclareOperations(Operations<OutDoorUIManager>& ops);

  static constexpr int kParts = 5;
  static constexpr int kBuyControlsChild = 2;  // of a ShopBtn entry
  static constexpr int kHelpOldChild = 2;      // of Help: hidden by a new objective
  static constexpr int kHelpNewChild = 1;      // of Help: shown by it
  static constexpr float kStartSeconds = 500;
  static constexpr float kTypingStartDelay = 0.2f;
  static constexpr float kCelebrationSeconds = 2;
  static constexpr std::string_view kFirstObjective = "Drive your truck to the garage shop";
  static constexpr std::string_view kShopObjective = "purchase all the remaining parts for your vehicle";
  static constexpr std::string_view kBackToGarageHelp = "Drive your truck to the garage";
  static constexpr std::string_view kNoInternetToast = "No Internet Connction";

  static inline Ref<OutDoorUIManager> instance;

  // --- scene-set inputs ----------------------------------------------------------------------
  Ref<SceneObject> TPPanel;
  Ref<SceneObject> MainPanel;
  Ref<SceneObject> RccPanel;
  Ref<SceneObject> RccPaneltutorial;
  Ref<SceneObject> RccPanelbtn;
  Ref<SceneObject> ShopPanel;
  Ref<Text> Coins;
  Ref<Text> timer;  // its parent carries the animator switched on below 10 s
  Ref<Text> LevelcomTimer;
  Ref<Text> totalcoins;
  List<Ref<SceneObject>> ShopBtn = List<Ref<SceneObject>>().Named("ShopBtn");
  List<Ref<SceneObject>> Shopcorfirm = List<Ref<SceneObject>>().Named("Shopcorfirm");
  Ref<SceneObject> InsufficentCoins;
  Ref<SceneObject> purcheNotComp;
  Ref<SceneObject> LevelComplete;
  Ref<SceneObject> LevelFailed;
  Ref<SceneObject> Loading;
  Ref<SceneObject> PausePanel;
  Ref<AudioSource> clicksoundaudio;
  Ref<AudioSource> MenuMusic;
  Ref<SceneObject> Help;  // animator bool "Help" (true = open); a new objective hides child 2, shows child 1
  Ref<Text> HelpTxt;
  Ref<Text> shopcointxt;
  Ref<SceneObject> nativeads;
  Ref<Typing> checktx;
  Ref<SceneObject> EpicParticle;
  Ref<SceneObject> rcccanfor;  // the vehicle package's on-screen driving controls
  Ref<AudioSource> typingsound;

  // --- state ---------------------------------------------------------------------------------
  std::string checktxt;
  bool carControlIsOn = false;
  int butcounter = 0;
  float time = kStartSeconds;
  int timeint = 0;
  bool onetimecheckComFailed = false;

  // Whether shop part 1..5 was bought in this visit of the scene.
  bool bought(int part) const;
  // LevelCompleteFunc has started the completion / the countdown has failed the mission.
  bool completing() const { return flow_.completionStarted(); }
  bool failed() const { return flow_.outcome() == MissionOutcome::Failed; }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

  // --- called by the truck and the reward dispatcher -----------------------------------------
  void LevelCompleteFunc();
  // A new objective or help text: the help panel's child 2 hidden, child 1 shown, and the
  // panel collapsed.
  void CollapseHelp();
  void buyshopreward1() { GrantPart(1); }
  void buyshopreward2() { GrantPart(2); }
  void buyshopreward3() { GrantPart(3); }
  void buyshopreward4() { GrantPart(4); }
  void buyshopreward5() { GrantPart(5); }
  // buyshopreward1..5 by number; a number outside 1..5 raises.
  void buyshopreward(int part);

  // --- buttons ------------------------------------------------------------------------------
  void BuyShop1() { BuyWithCoins(1); }
  void BuyShop2() { BuyWithCoins(2); }
  void BuyShop3() { BuyWithCoins(3); }
  void BuyShop4() { BuyWithCoins(4); }
  void BuyShop5() { BuyWithCoins(5); }
  void RewardBuyShop1() { BuyWithVideo(1); }
  void RewardBuyShop2() { BuyWithVideo(2); }
  void RewardBuyShop3() { BuyWithVideo(3); }
  void RewardBuyShop4() { BuyWithVideo(4); }
  void RewardBuyShop5() { BuyWithVideo(5); }
  void BackBtn();
  void tutorialend();
  void Pausebtn();
  void Resumebtn();
  void Replaybtn();
  void HomeBTn();
  void Nextbtn();
  void HelpUp();
  void HelpDown();
  void ClickSound();

  // --- delayed calls and the countdown's end ---------------------------------------------------
  void waitforcompletelevel();
  void delayinreply();
  void delayinHome();
  void delayingarage();
  void LevelFailedFunc();

 private:
  void BuyWithCoins(int part);
  void BuyWithVideo(int part);
  // Steps shared by both purchases: the entry stops offering the part, the count grows and
  // the part's dialog closes.
  void GrantPart(int part);
  void ShowCoins(int coins);
  void SetHelpOpen(bool open);
  void SetMuted(AudioSource& source, bool muted);

  CountdownFields countdown() { return {time, timeint, onetimecheckComFailed, *timer}; }

  std::array<bool, kParts> bought_{};
  MissionFlow flow_;
};

}  // namespace gy
