// MissionFlow: the rules a mission's HUD follows from its set-up to its end button, the same
// in the crane missions (UIManager) and the outdoor missions (OutDoorUIManager). Each HUD
// keeps its own names, panels and order of steps, and holds one flow:
//
//   flow_.SetUp(*this);                          // creation step: "LevelNo" read and clamped, once
//   flow_.level();                               // the level played: every per-level table, Next
//   if (flow_.Countdown({time, timeint, onetimecheckComFailed, *timer})) LevelFailedFunc();
//   if (!flow_.BeginCompletion()) return;        // LevelCompleteFunc
//   if (!flow_.FinishCompletion()) return;       // waitforcompletelevel: unlock and 250 coins
//   if (!flow_.Fail()) return;                   // LevelFailedFunc
//   flow_.Press<AdsLoader>(kReplay, {*nativeads, *Loading});  // an end button, by its row
//   flow_.LoadScene(kReplay.scene);              // the row's delayed call, 2 s later
//
// Outcome: running → completing (the 2 s celebration) → completed, or running → failed; each
// step happens once. A second completion, a failure once the completion has started and a
// completion after a failure do nothing. A countdown that runs out while the completion is
// under way stays at 0 and the completion halts it.
//
// The played level is "LevelNo" clamped to 1..21 when the mission is set up: a damaged save
// plays the nearest level and then behaves as that level does (22 or more: level 21, with no
// Next; 0 or less: level 1, which unlocks level 2), and the completion and Next never pass the
// ends of "coins", "UnlockLevel" and "LevelNo".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace gy {

class SceneObject;
class Text;

enum class MissionOutcome : std::uint8_t { Running, Completing, Completed, Failed };

// The HUD's own countdown fields and display, stepped by the flow.
struct CountdownFields {
  float& time;    // seconds left
  int& timeint;   // seconds left, truncated toward zero: what the displays show
  bool& halted;   // the HUD's onetimecheckComFailed
  Text& timer;    // the display; its parent carries the animator switched on below 10 s
};

// The steps of an end button between its click sound and its delayed call; each HUD runs
// them in its own order.
enum class EndStep : std::uint8_t {
  None,           // pads a row's step list
  SaveJob,        // "JObNo" ← the job the HUD hands over (the crane's controller's)
  NextLevel,      // "LevelNo" ← the level after the one played
  HideNativeAds,  // the ad panel that stood beside the outcome or pause panel
  ShowLoading,    // the loading cover
  Placement,      // the row's ad placement of the facade
  TimeScaleOne,   // so the 2 s delay runs out when pressed on the pause panel too
};

enum class EndScene : std::uint8_t {
  Reload,     // the HUD's own scene again
  MainMenu,   // "MainMenu"
  NextLevel,  // the scene of the level after the one played
  Garage,     // "garage_scene"
};

// The facade's game-over placements an end button may show.
enum class GameOverAd : std::uint8_t { HomeAds, RestartAds, NextAds };

// One end button: the HUD's operation, the placement it shows, its steps in order, its
// delayed call and the scene that call opens.
struct EndButton {
  std::string_view button;
  GameOverAd placement;
  std::array<EndStep, 6> steps;
  std::string_view delayedCall;
  EndScene scene;
};

// What an end button's steps act on.
struct EndObjects {
  SceneObject& nativeads;
  SceneObject& loading;
  std::optional<int> job;  // for EndStep::SaveJob
};

// The operations both HUDs bind by the same names: the tutorial's close, the help panel, pause
// and resume, the click, the outcome steps and the three end buttons by their rows. Each HUD
// adds the delayed calls of its rows (their names differ) and what is its own.
template <class Hud>
void DeclareMissionOperations(Operations<Hud>& ops, const EndButton& replay, const EndButton& home,
                              const EndButton& next) {
  ops.Add("tutorialend", &Hud::tutorialend);
  ops.Add("HelpUp", &Hud::HelpUp);
  ops.Add("HelpDown", &Hud::HelpDown);
  ops.Add("Pausebtn", &Hud::Pausebtn);
  ops.Add("Resumebtn", &Hud::Resumebtn);
  ops.Add("ClickSound", &Hud::ClickSound);
  ops.Add("LevelCompleteFunc", &Hud::LevelCompleteFunc);
  ops.Add("LevelFailedFunc", &Hud::LevelFailedFunc);
  ops.Add("waitforcompletelevel", &Hud::waitforcompletelevel);
  ops.Add(std::string(replay.button), &Hud::Replaybtn);
  ops.Add(std::string(home.button), &Hud::HomeBTn);
  ops.Add(std::string(next.button), &Hud::Nextbtn);
}

class MissionFlow {
 public:
  static constexpr float kRedBelowSeconds = 10;
  static constexpr float kSceneChangeSeconds = 2;

  // The HUD's creation step: the played level read once; `hud` runs the delayed calls.
  void SetUp(Component& hud);

  int level() const { return level_; }
  // The level Next leads to, never past the last.
  int nextLevel() const;
  // Whether the completion panel offers Next: every level but the last.
  bool HasNext() const;
  MissionOutcome outcome() const { return outcome_; }
  bool running() const { return outcome_ == MissionOutcome::Running; }
  // Completing or completed.
  bool completionStarted() const {
    return outcome_ == MissionOutcome::Completing || outcome_ == MissionOutcome::Completed;
  }

  // --- countdown ---------------------------------------------------------------------------
  // Shows the seconds left as they are, before the first step (a tutorial may hold it).
  static void ShowTime(const CountdownFields& c);
  // One frame: red with the blinking parent from the first frame that starts below 10 s;
  // while the time is 0 or more it counts down by the scaled frame time and shows the
  // truncated value; on the frame after it went below 0 it halts and returns true, and the
  // HUD fails the mission. A completion under way lets it run out without failing.
  bool Countdown(const CountdownFields& c);
  // A tutorial's close button: the countdown runs again, unless the mission is over.
  void ResumeCountdown(bool& halted) const;

  // --- outcome -----------------------------------------------------------------------------
  // Running → completing; false (nothing to do) in any other state.
  bool BeginCompletion();
  // Completing → completed, with the unlock and the 250 coins for the played level; false
  // (nothing paid) unless a completion was under way.
  bool FinishCompletion();
  // Running → failed; false once the mission has an outcome or its completion has started.
  bool Fail();

  // --- end buttons -------------------------------------------------------------------------
  // Runs the button's steps and schedules its delayed call. `Facade` is the ads-and-services
  // facade, a parameter so the flow sits beneath the services: `Facade::Run(engine,
  // operation, name)` shows a placement.
  template <class Facade>
  void Press(const EndButton& button, const EndObjects& objects) {
    for (const EndStep step : button.steps) {
      if (step == EndStep::Placement) {
        ShowPlacement<Facade>(button.placement);
      } else {
        RunStep(step, objects, button.button);
      }
    }
    owner().CallLater(std::string(button.delayedCall), kSceneChangeSeconds);
  }
  void LoadScene(EndScene scene);

 private:
  template <class Facade>
  void ShowPlacement(GameOverAd ad) {
    Engine& e = owner().engine();
    switch (ad) {
      case GameOverAd::HomeAds: return Facade::Run(e, &Facade::GameOver_HomeAds, "GameOver_HomeAds");
      case GameOverAd::RestartAds: return Facade::Run(e, &Facade::GameOver_RestartAds, "GameOver_RestartAds");
      case GameOverAd::NextAds: return Facade::Run(e, &Facade::GameOver_NextAds, "GameOver_NextAds");
    }
  }
  Component& owner() const;
  void RunStep(EndStep step, const EndObjects& objects, std::string_view button);

  Component* owner_ = nullptr;
  int level_ = 1;
  MissionOutcome outcome_ = MissionOutcome::Running;
};

}  // namespace gy
