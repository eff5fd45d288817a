/*
 * Sign-ins and reports are queued as timed closures, which Tick hands to engine_.Post once the
 * engine's real time has reached them. Initialize must come before Activate, and a successful
 * Authenticate before a screen or a report, because those calls check the flags on entry. Refused
 * sign-ins and reports get false through Answer, which uses the same Post. Accepted reports change
 * best_ or achievements_ and write both out with Save; the constructor reads them back with Load.
 */
#include "platform/sdk/game_services.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/io/data_file.h"

namespace gy {

using Json = nlohmann::json;

const char* GameServicesScreenName(GameServicesScreen s) {
  switch (s) {
    case GameServicesScreen::Leaderboards: return "leaderboards";
    case GameServicesScreen::Achievements: return "achievements";
    case GameServicesScreen::None: break;
  }
  // None lands here, and so would a value outside the enum, so the result is never null.
  return "none";
}

GameServices& GameServices::Of(Engine& engine) {
  return engine.Attachment<GameServices>([&engine] {
    auto made = std::make_shared<GameServices>(engine);
    std::weak_ptr<GameServices> weak = made;
    // The ticker holds a weak pointer, so it neither keeps the service alive nor calls Tick on one
    // that is gone.
    engine.AddTicker([weak](double) {
      if (auto s = weak.lock()) s->Tick();
    }, "GameServices");
    return made;
  });
}

GameServices::GameServices(Engine& engine) : engine_(engine) {
  const Settings& s = engine.platform().settings;
  sign_in_delay_ = s.GetNumber("gameservices.signInDelay", 1);
  report_delay_ = s.GetNumber("gameservices.reportDelay", 0.5);
  total_steps_ = static_cast<int>(s.GetNumber("gameservices.achievementSteps", 10));
  player_ = s.GetString("gameservices.playerName", "Player");
  const std::string signIn = s.GetString("gameservices.signIn", "success");
  // An unknown word is logged and then treated as success, because only the exact text "failure"
  // turns sign-ins down. "gameservices.reports" below follows the same pattern.
  if (signIn != "success" && signIn != "failure") {
    engine.log().Warning("setting \"gameservices.signIn\" = \"" + signIn + "\" is not success or failure; using success");
  }
  sign_in_succeeds_ = signIn != "failure";
  const std::string reports = s.GetString("gameservices.reports", "accept");
  if (reports != "accept" && reports != "reject") {
    engine.log().Warning("setting \"gameservices.reports\" = \"" + reports + "\" is not accept or reject; using accept");
  }
  reports_accepted_ = reports != "reject";
  for (const char* key : {"game.leaderboardId"}) {
    if (auto id = s.Find(key); id && !id->empty()) leaderboard_ids_.push_back(*id);
  }
  for (const char* key : {"game.achievementId1", "game.achievementId2", "game.achievementId3"}) {
    if (auto id = s.Find(key); id && !id->empty()) achievement_ids_.push_back(*id);
  }
  // The list must be filled before Load, which only updates entries it can find here. Naming just
  // the id leaves the other fields at zero and locked.
  for (const std::string& id : achievement_ids_) achievements_.push_back({id});
  if (!engine.platform().dataDir.empty()) path_ = (std::filesystem::path(engine.platform().dataDir) / kFileName).string();
  Load();
}

void GameServices::Load() {
  // No data directory or no file yet is a fresh start, not an error.
  if (path_.empty() || !std::filesystem::exists(path_)) return;
  std::string text, why;
  if (!ReadDataFile(path_, text, &why)) {
    engine_.log().Error("GameServices: cannot read " + why);
    return;
  }
  // With false as the last argument a syntax error gives a discarded value instead of an
  // exception; the is_object test then sends it to the same handler as a missing or mistyped
  // field.
  const Json j = Json::parse(text, nullptr, false);
  try {
    if (!j.is_object()) throw std::runtime_error("not an object");
    for (const auto& [id, best] : j.at("leaderboards").items()) best_[id] = best.get<long long>();
    for (const auto& [id, a] : j.at("achievements").items()) {
      AchievementState state{id, a.at("progress").get<double>(), a.at("steps").get<int>(), a.at("unlocked").get<bool>()};
      // A stored achievement whose id is not in the settings is passed over, so the next Save
      // drops it from the file. Leaderboard scores are kept whatever their id.
      if (AchievementState* known = Find(id)) *known = state;
    }
  } catch (const std::exception& e) {
    engine_.log().Error(fmt::format("GameServices: {} is damaged ({}); it is kept as {}.corrupt", path_, e.what(), kFileName));
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".corrupt", ec);
    // The exception may come halfway through the file, so what was already read is undone: the
    // scores are emptied and each achievement keeps only its id.
    best_.clear();
    for (auto& a : achievements_) a = {a.id};
  }
}

void GameServices::Save() {
  if (path_.empty()) return;
  Json j;
  j["leaderboards"] = Json::object();
  for (const auto& [id, best] : best_) j["leaderboards"][id] = best;
  j["achievements"] = Json::object();
  for (const auto& a : achievements_) {
    j["achievements"][a.id] = {{"progress", a.progress}, {"steps", a.steps}, {"unlocked", a.unlocked}};
  }
  // The text goes to a temporary file that then replaces the real one, so a failed write leaves
  // the last good file in place. The inner block closes the stream before the rename.
  const std::string temp = path_ + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << j.dump(1) << '\n';
    if (!out.flush()) {
      engine_.log().Error("GameServices: cannot write " + temp);
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path_, ec);
  if (ec) engine_.log().Error("GameServices: cannot write " + path_ + ": " + ec.message());
}

void GameServices::Debug(const std::string& line) {
  if (debug_log_) engine_.log().Info("GameServices: " + line);
}

void GameServices::After(double seconds, std::function<void()> fn) {
  timers_.push_back({engine_.clock().realSeconds + std::max(0.0, seconds), std::move(fn)});
}

void GameServices::Tick() {
  const double now = engine_.clock().realSeconds;
  std::vector<Timer> due;
  std::vector<Timer> later;
  // The timers are split and the later ones put back before anything is posted, so a closure that
  // calls After adds to the settled list. The 1e-9 absorbs rounding in the sum of clock and delay.
  for (auto& t : timers_) (t.due <= now + 1e-9 ? due : later).push_back(std::move(t));
  timers_ = std::move(later);
  // Answers go out in the order they fell due (stable: in the order asked for, on a tie).
  std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
  for (auto& t : due) engine_.Post(std::move(t.fn));
}

void GameServices::Initialize(const GameServicesConfig& config) {
  initialized_ = true;
  Debug(fmt::format("initialised (saved games {}, email {}, server auth code {})", config.enableSavedGames,
                    config.requestEmail, config.requestServerAuthCode));
}

void GameServices::Activate() {
  if (!initialized_) {
    engine_.log().Warning("GameServices: activated before it was initialised; nothing reaches it");
    return;
  }
  active_ = true;
}

// Callers test this before authenticated_, so a skipped set-up step logs a warning naming the
// call, while merely being signed out is refused without one.
bool GameServices::Ready(const char* what) {
  if (initialized_ && active_) return true;
  engine_.log().Warning(fmt::format("GameServices: {} before the platform was initialised and activated", what));
  return false;
}

void GameServices::Authenticate(std::function<void(bool)> answer) {
  if (!Ready("sign-in")) {
    Answer(std::move(answer), false);
    return;
  }
  if (authenticated_) {
    Answer(std::move(answer), true);
    return;
  }
  // Callers that arrive during a sign-in only join this list; the first one starts the single
  // timer whose closure answers them all.
  sign_in_waiting_.push_back(std::move(answer));
  if (signing_in_) return;
  signing_in_ = true;
  Debug("signing in");
  After(sign_in_delay_, [this] {
    signing_in_ = false;
    // The outcome is read when the timer fires, so a SetSignInAnswer made during the wait still
    // counts.
    authenticated_ = sign_in_succeeds_;
    Debug(authenticated_ ? "signed in as " + player_ : "sign-in failed");
    // The list is taken out, and signing_in_ is already false, before the callbacks run. One that
    // calls Authenticate again after a failure therefore starts a new attempt on a fresh list, not
    // on the one being walked.
    auto waiting = std::move(sign_in_waiting_);
    sign_in_waiting_.clear();
    for (auto& w : waiting) {
      if (w) w(authenticated_);
    }
  });
}

void GameServices::Answer(std::function<void(bool)> answer, bool ok) {
  // Calling an empty std::function would throw, so a caller that wants no answer is dropped here.
  if (!answer) return;
  engine_.Post([answer = std::move(answer), ok] { answer(ok); });
}

void GameServices::SignOut() {
  authenticated_ = false;
  Debug("signed out");
}

void GameServices::ShowLeaderboards() {
  if (!Ready("leaderboard screen") || !authenticated_ || screen_ != GameServicesScreen::None) return;
  // The screen is recorded at once while the pause goes through Post, so a second Show call in
  // between already finds a screen up and does nothing.
  screen_ = GameServicesScreen::Leaderboards;
  engine_.Post([this] { engine_.SetAppPaused(true); });
}

void GameServices::ShowAchievements() {
  if (!Ready("achievements screen") || !authenticated_ || screen_ != GameServicesScreen::None) return;
  screen_ = GameServicesScreen::Achievements;
  engine_.Post([this] { engine_.SetAppPaused(true); });
}

bool GameServices::CloseScreen() {
  if (screen_ == GameServicesScreen::None) return false;
  screen_ = GameServicesScreen::None;
  engine_.Post([this] { engine_.SetAppPaused(false); });
  return true;
}

// Gives a pointer into achievements_, or null for an id outside the settings. The vector does not
// grow after construction, so the pointer is not invalidated by later reports.
AchievementState* GameServices::Find(const std::string& id) {
  for (auto& a : achievements_) {
    if (a.id == id) return &a;
  }
  return nullptr;
}

void GameServices::ReportScore(long long score, const std::string& leaderboard, std::function<void(bool)> answer) {
  if (!Ready("score report") || !authenticated_) {
    Answer(std::move(answer), false);
    return;
  }
  const bool known = std::find(leaderboard_ids_.begin(), leaderboard_ids_.end(), leaderboard) != leaderboard_ids_.end();
  // Sign-in is tested again when the delay is over, so signing out in between turns the report
  // down. The id list is fixed after construction, so `known` can be settled beforehand.
  After(report_delay_, [this, score, leaderboard, known, answer = std::move(answer)] {
    const bool ok = reports_accepted_ && known && authenticated_;
    if (ok) {
      // The first score is stored as it is, even a negative one; later ones can only raise it.
      // 1200 followed by 900 stays 1200.
      auto [it, fresh] = best_.try_emplace(leaderboard, score);
      if (!fresh) it->second = std::max(it->second, score);
      Save();
    }
    Debug(fmt::format("score {} to {}: {}", score, leaderboard, ok ? "taken" : "rejected"));
    if (answer) answer(ok);
  });
}

void GameServices::ReportProgress(const std::string& achievement, double progress, std::function<void(bool)> answer) {
  if (!Ready("achievement report") || !authenticated_) {
    Answer(std::move(answer), false);
    return;
  }
  After(report_delay_, [this, achievement, progress, answer = std::move(answer)] {
    AchievementState* a = Find(achievement);
    // Infinity would otherwise count as 100 and unlock, and NaN would be answered as taken without
    // changing anything, so both are rejected.
    const bool ok = reports_accepted_ && a != nullptr && authenticated_ && std::isfinite(progress);
    if (ok) {
      // Progress only grows; 100 % and more unlocks.
      a->progress = std::clamp(std::max(a->progress, progress), 0.0, 100.0);
      // This tests the raw argument and keeps an earlier unlock: 120 stores 100 and unlocks, and a
      // later 30 changes neither.
      a->unlocked = a->unlocked || progress >= 100.0;
      Save();
    }
    Debug(fmt::format("progress {} of {}: {}", progress, achievement, ok ? "taken" : "rejected"));
    if (answer) answer(ok);
  });
}

void GameServices::IncrementAchievement(const std::string& achievement, int steps, std::function<void(bool)> answer) {
  if (!Ready("achievement increment") || !authenticated_) {
    Answer(std::move(answer), false);
    return;
  }
  After(report_delay_, [this, achievement, steps, answer = std::move(answer)] {
    AchievementState* a = Find(achievement);
    const bool ok = reports_accepted_ && a != nullptr && authenticated_ && steps > 0;
    if (ok) {
      // The sum is made in long long so that a large `steps` cannot overflow int before the cap.
      // With a total of 10, 8 steps plus 5 gives 13, capped to 10.
      a->steps = static_cast<int>(std::min<long long>(total_steps_, static_cast<long long>(a->steps) + steps));
      // 3 steps of 10 give 30 percent, unless ReportProgress already put it higher. The inner max
      // avoids dividing by zero when the setting is 0.
      a->progress = std::max(a->progress, 100.0 * a->steps / std::max(1, total_steps_));
      a->unlocked = a->unlocked || a->steps >= total_steps_;
      Save();
    }
    Debug(fmt::format("{} steps of {}: {}", steps, achievement, ok ? "taken" : "rejected"));
    if (answer) answer(ok);
  });
}

// Only the local player has scores here, so the list holds one entry, or none while no score has
// been taken for this id.
std::vector<LeaderboardEntry> GameServices::Leaderboard(const std::string& id) const {
  std::vector<LeaderboardEntry> out;
  if (auto it = best_.find(id); it != best_.end()) out.push_back({id, player_, it->second});
  return out;
}

std::vector<AchievementState> GameServices::Achievements() const { return achievements_; }

}  // namespace gy
