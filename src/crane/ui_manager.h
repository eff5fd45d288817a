// UIManager: the HUD and the outcome of a crane mission.
//
// Creation step: time scale 1, `instance` published, and the level's first job written to
// "JObNo" (from `jobnumberLevel`), so the controller and the garage display read it at their
// scene start. Scene start: the one-time tutorials of the walking and crane controls (either
// holds the countdown until `tutorialend`), the help text of the controller's job typed, the
// level's time limit, the sound switches and the coin counter.
//
// The countdown, the outcome and the end buttons follow the mission flow beneath both HUDs
// (core/mission_flow.h), which also holds the level played, read once in the creation step:
// every per-level table here and in the controller, Next's visibility and what Next writes
// use it. Every frame the countdown runs in game time (a pause freezes it): red with its
// parent's animator on below 10 s, the whole seconds shown, and on the frame after it went
// below 0 the failure panel. Completion (LevelCompleteFunc) shows the celebration and 2 s
// later pays 250 coins, unlocks the next level when this was the highest, and shows the
// completion panel. Each outcome happens once: a second completion pays nothing, a
// completion after a failure does nothing, and a countdown that runs out once the
// completion has started goes on to 0 and the completion follows. Once the mission has an
// outcome no new help text is typed.
//
// The end buttons (the table in ui_manager.cpp) show an ad placement and change scene 2 s
// later behind the loading cover: Replay reloads, Home opens "MainMenu", Next writes the
// controller's job and the next level and opens "OutdoorEnv" for levels 2 and 13 or reloads
// "garage_scene". Pause sets time scale and volume to 0 until Resume or an end button.
#pragma once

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

class UIManager : public ComponentOf<UIManager> {
 public:
  static constexpr std::string_view kClassName = "UIManager";
  static void DeclareOperations(Operations<UIManager>& ops);

  static constexpr float kTypingStartDelay = 0.2f;
  static constexpr float kCelebrationSeconds = 2;

  static inline Ref<UIManager> instance;

  // --- scene-set inputs ----------------------------------------------------------------------
  Ref<SceneObject> TPControls;
  Ref<SceneObject> CraneControls;
  Ref<SceneObject> TPControlsTutorial;
  Ref<SceneObject> CraneControlstutorial;
  Ref<SceneObject> pickpointSmallObjBtn;
  Ref<SceneObject> pickpointBigObjBtn;
  Ref<SceneObject> DropPointObjBtn;
  Ref<SceneObject> CranePointObjBtn;
  Ref<SceneObject> Help;  // animator bool "Help" (true = up); children 1 and 2 swap on a new text
  List<std::string> Helptext = List<std::string>().Named("Helptext");  // per job
  Ref<SceneObject> Loading;
  Ref<SceneObject> LevelComplete;
  Ref<SceneObject> LevelFailed;
  Ref<SceneObject> levelnextbtn;
  Ref<Text> totalcoins;
  Ref<AudioSource> clicksoundaudio;
  Ref<AudioSource> MenuMusic;
  Ref<AudioSource> typingsound;
  Ref<SceneObject> PausePanel;
  Ref<Text> timer;  // its parent carries the animator switched on below 10 s
  List<float> LevelTime = List<float>().Named("LevelTime");  // per level: seconds
  Ref<Text> LevelcomTimer;
  List<int> jobnumberLevel = List<int>().Named("jobnumberLevel");  // per level: its first job
  Ref<Text> coinstxt;
  Ref<SceneObject> Nativeads;
  Ref<SceneObject> EpicParticle;
  Ref<Typing> checktx;

  // --- state ---------------------------------------------------------------------------------
  std::string checktxt;
  bool levelfailedcheck = false;
  float time = 0;
  int timeint = 0;
  bool onetimecheckComFailed = false;

  // True once LevelCompleteFunc has started the completion.
  bool completing() const { return flow_.completionStarted(); }
  // The level being played: "LevelNo" as read and clamped when the mission was set up.
  int playedLevel() const { return flow_.level(); }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  // --- called by the controller ---------------------------------------------------------------
  void LevelCompleteFunc();
  void HelpTextChanage();

  // --- buttons ------------------------------------------------------------------------------
  void tutorialend();
  void HelpUp();
  void HelpDown();
  void Replaybtn();
  void HomeBTn();
  void Nextbtn();
  void Pausebtn();
  void Resumebtn();
  void ClickSound();

  // --- delayed calls and the countdown's end ---------------------------------------------------
  void waitforcompletelevel();
  void Delayreply();
  void Delayhome();
  void Delaynext();
  void LevelFailedFunc();

 private:
  CountdownFields countdown() { return {time, timeint, onetimecheckComFailed, *timer}; }

  MissionFlow flow_;
};

}  // namespace gy
