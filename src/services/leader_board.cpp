/*
 * Passes sign-in, score, achievement and screen requests to the engine's GameServices, which is
 * looked up on each call, so no session state is cached here. OnStart configures and initialises
 * the service before LogIn asks it to authenticate. The screen and report methods first check
 * IsLogin: screens turn into a sign-in attempt, while reports are dropped without being queued.
 */
#include "services/leader_board.h"

#include "core/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/base/ref.h"
#include "platform/sdk/game_services.h"

namespace gy {

GameServices& LeaderBoard::Platform() { return GameServices::Of(engine()); }

void LeaderBoard::OnStart() {
  const GameServicesConfig config;  // every option at its default
  GameServices& gs = Platform();
  gs.EnableDebugLog(true);
  gs.Initialize(config);
  gs.Activate();
  LogIn();
}

void LeaderBoard::LogIn() {
  Platform().Activate();
  // The answer comes later: through a Ref, so one that arrives after the component is gone
  // does nothing, and a failure in it is logged as this component's.
  Platform().Authenticate([self = Ref<LeaderBoard>(this)](bool success) {
    LeaderBoard* c = self.get();
    if (c == nullptr) return;
    c->engine().Guard(*c, "LogIn", [&] {
      if (success) {
        c->engine().log().Info("Login Sucess ");
        c->Platform().Activate();
      } else {
        c->engine().log().Info("Login failed ");
      }
      // Reached after success and failure alike, so preference changes are saved whatever the
      // answer was.
      c->engine().prefs().Save();
    });
  });
}

bool LeaderBoard::IsLogin() { return Platform().authenticated(); }

void LeaderBoard::OnShowLeaderBoardUI() {
  if (!IsLogin()) {
    // The answer may still be pending when LogIn returns, and its callback does not open the
    // screen.
    LogIn();
    return;
  }
  Platform().Activate();
  Platform().ShowLeaderboards();
}

void LeaderBoard::OnShowAchievementsUI() {
  if (!IsLogin()) {
    LogIn();
    return;
  }
  Platform().Activate();
  Platform().ShowAchievements();
}

void LeaderBoard::OnAddScoreToLeaderBorad(const std::string& LID, int score) {
  if (!IsLogin()) return;
  Platform().Activate();
  // The score is captured by value because the answer can arrive after this call has returned.
  Platform().ReportScore(score, LID, [self = Ref<LeaderBoard>(this), score](bool success) {
    LeaderBoard* c = self.get();
    if (c == nullptr) return;
    c->engine().log().Info((success ? "Update Score Success " : "Update Score Fail ") + std::to_string(score));
  });
}

void LeaderBoard::AchivementProgress(const std::string& achiveMentID, float progress) {
  if (!IsLogin()) return;
  Platform().Activate();
  // With an empty callback, a failed report leaves no log line here and is not retried.
  Platform().ReportProgress(achiveMentID, static_cast<double>(progress), {});
}

void LeaderBoard::AchivementIncrement(const std::string& achiveMentID, int incrementVal) {
  if (!IsLogin()) return;
  Platform().Activate();
  Platform().IncrementAchievement(achiveMentID, incrementVal, {});
}

void LeaderBoard::OnLogOut() {
  Platform().SignOut();
  // Written without checking IsLogin, so the stored flag becomes 0 even if nobody was signed in.
  keys::wasUserLogin.Write(engine().prefs(), 0);
  engine().prefs().Save();
}

}  // namespace gy
