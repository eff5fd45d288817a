// LeaderBoard: the game's side of the game services. When its scene starts it sets the
// platform up (a default configuration, the SDK's debug log, initialise, activate) and signs
// the player in. It opens the leaderboard and achievement screens (signed out: it signs in
// instead and shows nothing, so the player asks again), reports scores and achievement
// progress or steps (signed out: nothing is sent, nothing said) and signs out.
//
// It shares the facade's object (the splash builds it there), so it lives through every
// scene and its scene-start steps run once. The facade forwards its five game-services
// operations here.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace gy {

class GameServices;

class LeaderBoard : public ComponentOf<LeaderBoard> {
 public:
  static constexpr std::string_view kClassName = "LeaderBoard";
  static void DeclareOperations(Operations<LeaderBoard>& ops) {
    ops.Add("LogIn", &LeaderBoard::LogIn);
    ops.Add("OnShowLeaderBoardUI", &LeaderBoard::OnShowLeaderBoardUI);
    ops.Add("OnShowAchievementsUI", &LeaderBoard::OnShowAchievementsUI);
    ops.Add("OnLogOut", &LeaderBoard::OnLogOut);
  }

  void OnStart() override;

  void LogIn();
  void OnShowLeaderBoardUI();
  void OnAddScoreToLeaderBorad(const std::string& LID, int score);
  void OnShowAchievementsUI();
  void AchivementProgress(const std::string& achiveMentID, float progress);
  void AchivementIncrement(const std::string& achiveMentID, int incrementVal);
  bool IsLogin();
  void OnLogOut();

 private:
  GameServices& Platform();
};

}  // namespace gy
