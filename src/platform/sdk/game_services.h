// GameServices: the simulated phone's game-services platform — a configuration, the SDK's
// debug log, initialisation and activation as the social platform, sign-in of the local
// player, the leaderboard and achievement screens, score and achievement reports, sign-out.
//
// One per engine, made on first use: `GameServices& gs = GameServices::Of(engine);`. It answers
// as the real one does, later and on the main thread: a sign-in after "gameservices.signInDelay"
// seconds of real time with success or failure ("gameservices.signIn"), a report after
// "gameservices.reportDelay" with success, or rejection when "gameservices.reports" is
// "reject" (or the id is not one of the game's). Scores and achievements are kept by
// identifier in "gameservices.json" in the data directory: the best score per leaderboard,
// and per achievement its progress in percent, its steps and whether it is unlocked.
//
// A screen is a full-screen activity of the platform: while it is up the game is in the
// background (the engine paused, as under a full-screen ad) until the player closes it (the
// window's overlay, the back key there, or the driver's `gameservices close`).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gy {

class Engine;

struct GameServicesConfig {
  bool enableSavedGames = false;
  bool requestEmail = false;
  bool requestServerAuthCode = false;
};

enum class GameServicesScreen { None, Leaderboards, Achievements };
const char* GameServicesScreenName(GameServicesScreen s);  // "none", "leaderboards", "achievements"

struct LeaderboardEntry {
  std::string leaderboard;
  std::string player;
  long long score = 0;
};

struct AchievementState {
  std::string id;
  double progress = 0;  // percent
  int steps = 0;
  bool unlocked = false;
};

class GameServices {
 public:
  static constexpr const char* kFileName = "gameservices.json";

  static GameServices& Of(Engine& engine);
  explicit GameServices(Engine& engine);

  // --- set-up -------------------------------------------------------------------------------
  void EnableDebugLog(bool on) { debug_log_ = on; }
  void Initialize(const GameServicesConfig& config);
  // Makes the platform the active social platform (again).
  void Activate();
  bool initialized() const { return initialized_; }
  bool active() const { return active_; }

  // --- the local player ---------------------------------------------------------------------
  // Asks the player to sign in; `answer(success)` runs on the main thread once it is known.
  // A sign-in already asked for is answered once for every caller.
  void Authenticate(std::function<void(bool)> answer);
  bool authenticated() const { return authenticated_; }
  const std::string& playerName() const { return player_; }
  void SignOut();

  // --- screens ------------------------------------------------------------------------------
  // Nothing happens unless the platform is initialised, active and the player signed in.
  void ShowLeaderboards();
  void ShowAchievements();
  GameServicesScreen screen() const { return screen_; }
  // Closes the screen on top; false when none is up.
  bool CloseScreen();

  // --- reports: answered later; nothing is sent while signed out ----------------------------
  void ReportScore(long long score, const std::string& leaderboard, std::function<void(bool)> answer);
  void ReportProgress(const std::string& achievement, double progress, std::function<void(bool)> answer);
  void IncrementAchievement(const std::string& achievement, int steps, std::function<void(bool)> answer);

  // --- what the screens list ------------------------------------------------------------------
  const std::vector<std::string>& leaderboardIds() const { return leaderboard_ids_; }
  const std::vector<std::string>& achievementIds() const { return achievement_ids_; }
  std::vector<LeaderboardEntry> Leaderboard(const std::string& id) const;
  std::vector<AchievementState> Achievements() const;
  int achievementSteps() const { return total_steps_; }

  // For the simulated answers (the driver's `gameservices signin success|failure`).
  void SetSignInAnswer(bool success) { sign_in_succeeds_ = success; }

  void Tick();

 private:
  struct Timer {
    double due;
    std::function<void()> fn;
  };
  void After(double seconds, std::function<void()> fn);
  void Debug(const std::string& line);
  bool Ready(const char* what);
  void Load();
  void Save();
  AchievementState* Find(const std::string& id);
  void Answer(std::function<void(bool)> answer, bool ok);

  Engine& engine_;
  std::string path_;
  bool debug_log_ = false;
  bool initialized_ = false;
  bool active_ = false;
  bool authenticated_ = false;
  bool signing_in_ = false;
  bool sign_in_succeeds_ = true;
  bool reports_accepted_ = true;
  double sign_in_delay_ = 1;
  double report_delay_ = 0.5;
  int total_steps_ = 10;
  std::string player_;
  std::vector<std::function<void(bool)>> sign_in_waiting_;
  GameServicesScreen screen_ = GameServicesScreen::None;
  std::vector<std::string> leaderboard_ids_;
  std::vector<std::string> achievement_ids_;
  std::map<std::string, long long> best_;  // leaderboard id → the local player's best
  std::vector<AchievementState> achievements_;
  std::vector<Timer> timers_;
};

}  // namespace gy
