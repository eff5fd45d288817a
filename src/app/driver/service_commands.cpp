/*
 * Lets a script read and drive the simulated phone's services: the wall clock, notifications,
 * analytics and game services. Each handler fetches its service from the engine when called,
 * checks its words, acts, and then fills the reply from the service's state. Score and achievement
 * reports are the exception in going through the AdsLoader, which must be live by then.
 * Registration also adds a screen cover, so that presses are refused while a game-services screen
 * is up.
 */
#include "app/driver/service_commands.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "app/driver/automation_driver.h"
#include "platform/core/engine.h"
#include "platform/sdk/analytics_service.h"
#include "platform/sdk/game_services.h"
#include "platform/sdk/notification_service.h"
#include "services/ads_loader.h"

namespace gy {

namespace {

using Args = DriverArgs;

// A year: far more than any script needs, small enough that the clock stays exact.
constexpr double kMaxAdvanceSeconds = 366.0 * 24 * 3600;

// Shared by both forms of `clock`, so a script reads the time after an advance just as it would
// from a plain query.
void ClockReply(WallClock& clock, DriverValue& reply) {
  reply.Set("now", clock.NowLocal());
  reply.Set("source", clock.source() == WallClock::Source::System ? "system" : "simulated");
  reply.Set("advanced", clock.advanced());
}

void ClockCommand(Engine& e, const Args& args, DriverValue& reply) {
  WallClock& clock = e.wallClock();
  if (args.empty()) {
    ClockReply(clock, reply);
    return;
  }
  const std::string& verb = args.Word(0, "advance");
  if (verb != "advance") throw args.Fail(fmt::format("unknown clock command '{}'", verb));
  // The arguments are read and counted before the clock is touched, so a malformed command leaves
  // the time as it was.
  const double seconds = args.Number(1, "SECONDS");
  args.NoMoreThan(2);
  // Both ends are allowed, and 0 leaves the time where it is. The top is 366 days, or 31,622,400
  // seconds, and is checked for each call, not for the sum of several.
  if (seconds < 0 || seconds > kMaxAdvanceSeconds) {
    throw args.Fail(fmt::format("SECONDS must be from 0 to {:.0f}", kMaxAdvanceSeconds));
  }
  clock.Advance(seconds);
  ClockReply(clock, reply);
}

void NotificationsCommand(Engine& e, const Args& args, DriverValue& reply) {
  args.NoMoreThan(0);
  NotificationService& service = NotificationService::Of(e);
  // Read once, so that every entry's `firesIn` is measured from the same moment. Both times are
  // floored before subtracting: now 100.9 and fire time 103.2 give 103 - 100 = 3, matching the
  // clock as shown, where flooring the difference would give 2. A fire time already past gives a
  // negative number.
  const double now = e.wallClock().Now();
  DriverValue list = DriverValue::Array();
  for (const StoredNotification& n : service.notifications()) {
    DriverValue v = DriverValue::Object();
    v.Set("channel", n.channel);
    v.Set("id", n.id);
    v.Set("title", n.content.title);
    v.Set("fireTime", WallClock::FormatLocal(n.content.fireTime));
    // Whole seconds, as the fire time is shown.
    v.Set("firesIn", static_cast<long long>(std::floor(n.content.fireTime) - std::floor(now)));
    v.Set("status", NotificationStatusName(n.status));
    list.Push(std::move(v));
  }
  reply.Set("notifications", std::move(list));
  // Banners are listed apart from the notifications, by title alone.
  DriverValue banners = DriverValue::Array();
  for (const NotificationBanner& b : service.banners()) banners.Push(DriverValue(b.title));
  reply.Set("banners", std::move(banners));
}

// Keeps the order it is given; used for both the recent events and the queue.
DriverValue EventsValue(const std::vector<AnalyticsEvent>& events) {
  DriverValue list = DriverValue::Array();
  for (const AnalyticsEvent& ev : events) {
    DriverValue v = DriverValue::Object();
    v.Set("time", ev.time);
    v.Set("kind", ev.kind);
    v.Set("name", ev.name);
    list.Push(std::move(v));
  }
  return list;
}

// The two forms differ in effect: `analytics queue` looks at the events still waiting, while plain
// `analytics` takes the recent ones, so a second plain call reports only what was logged in
// between.
void AnalyticsCommand(Engine& e, const Args& args, DriverValue& reply) {
  AnalyticsService& analytics = AnalyticsService::Of(e);
  if (!args.empty()) {
    const std::string& verb = args.Word(0, "queue");
    args.NoMoreThan(1);
    if (verb != "queue") throw args.Fail(fmt::format("unknown analytics command '{}'", verb));
    reply.Set("queue", EventsValue(analytics.Queued()));
    reply.Set("queued", static_cast<long long>(analytics.QueuedCount()));
    return;
  }
  reply.Set("events", EventsValue(analytics.TakeRecent()));
  reply.Set("queued", static_cast<long long>(analytics.QueuedCount()));
  reply.Set("sent", static_cast<long long>(analytics.sent()));
}

// Fills the reply for `gameservices` without a verb. Each leaderboard is an object with its id and
// its entries, in the order the service gives them.
void GameServicesValue(GameServices& gs, DriverValue& reply) {
  reply.Set("signedIn", gs.authenticated());
  reply.Set("player", gs.playerName());
  reply.Set("screen", GameServicesScreenName(gs.screen()));
  DriverValue boards = DriverValue::Array();
  for (const std::string& id : gs.leaderboardIds()) {
    DriverValue board = DriverValue::Object();
    board.Set("id", id);
    DriverValue entries = DriverValue::Array();
    for (const LeaderboardEntry& e : gs.Leaderboard(id)) {
      DriverValue v = DriverValue::Object();
      v.Set("player", e.player);
      v.Set("score", e.score);
      entries.Push(std::move(v));
    }
    board.Set("entries", std::move(entries));
    boards.Push(std::move(board));
  }
  reply.Set("leaderboards", std::move(boards));
  DriverValue achievements = DriverValue::Array();
  for (const AchievementState& a : gs.Achievements()) {
    DriverValue v = DriverValue::Object();
    v.Set("id", a.id);
    v.Set("progress", a.progress);
    v.Set("steps", a.steps);
    v.Set("unlocked", a.unlocked);
    achievements.Push(std::move(v));
  }
  reply.Set("achievements", std::move(achievements));
}

// Turns a missing AdsLoader into a driver error the script can read, instead of a null
// dereference. It is looked up at each use, since the instance may not exist yet when the commands
// are registered.
AdsLoader& Facade() {
  AdsLoader* facade = AdsLoader::instance.get();
  if (facade == nullptr) throw DriverError("no AdsLoader is live (the splash makes it)");
  return *facade;
}

// `signin` and `close` act on the service itself and return early; the other verbs share the ID
// read below them and end by reporting whether the player is signed in.
void GameServicesCommand(Engine& e, const Args& args, DriverValue& reply) {
  GameServices& gs = GameServices::Of(e);
  if (args.empty()) {
    GameServicesValue(gs, reply);
    return;
  }
  const std::string& verb = args.Word(0, "signin|close|score|progress|increment");
  if (verb == "signin") {
    args.NoMoreThan(2);
    const bool success = args.Either(1, "success", "failure");
    // This only stores the answer to give; it doesn't start a sign-in.
    gs.SetSignInAnswer(success);
    reply.Set("signIn", success ? "success" : "failure");
    return;
  }
  if (verb == "close") {
    args.NoMoreThan(1);
    // The name is copied before closing, because afterwards the service no longer has that screen
    // to name.
    const std::string was = GameServicesScreenName(gs.screen());
    if (!gs.CloseScreen()) throw DriverError("no game-services screen is up");
    reply.Set("closed", was);
    return;
  }
  // The reports go through the facade, as a scene's wiring would call them.
  const std::string& id = args.Word(1, "ID");
  if (verb == "score") {
    // The range is that of a 32-bit int, so the cast below can't change the score.
    const long long score = args.Integer(2, "SCORE", INT32_MIN, INT32_MAX);
    args.NoMoreThan(3);
    Facade().PostScoreToLeaderboard(id, static_cast<int>(score));
    reply.Set("reported", fmt::format("score {} to {}", score, id));
  } else if (verb == "progress") {
    // Taken as a double and narrowed to float for the facade; the reply repeats the number as the
    // script gave it.
    const double percent = args.Number(2, "PERCENT");
    args.NoMoreThan(3);
    Facade().PostAchievementProgress(id, static_cast<float>(percent));
    reply.Set("reported", fmt::format("progress {} of {}", percent, id));
  } else if (verb == "increment") {
    // Steps start at 1, so an increment of zero or less is refused before it reaches the facade.
    const long long steps = args.Integer(2, "STEPS", 1, INT32_MAX);
    args.NoMoreThan(3);
    Facade().PostAchievementIncrement(id, static_cast<int>(steps));
    reply.Set("reported", fmt::format("{} steps of {}", steps, id));
  } else {
    throw args.Fail(fmt::format("unknown gameservices command '{}'", verb));
  }
  // `reported` says only that the call was made. The sign-in state is added to help a script judge
  // a report that left no trace.
  reply.Set("signedIn", gs.authenticated());
}

}  // namespace

// The lambdas hold the engine by reference, so it must outlive the driver's use of these commands
// and of the cover.
void AddServiceCommands(AutomationDriver& driver, Engine& engine) {
  driver.AddCommand(
      "clock", [&engine](const Args& args, DriverValue& reply) { ClockCommand(engine, args, reply); },
      "clock | clock advance SECONDS");
  driver.AddCommand(
      "notifications", [&engine](const Args& args, DriverValue& reply) { NotificationsCommand(engine, args, reply); },
      "notifications");
  driver.AddCommand(
      "analytics", [&engine](const Args& args, DriverValue& reply) { AnalyticsCommand(engine, args, reply); },
      "analytics | analytics queue");
  // A game-services screen is a full-screen activity: it takes every press while it is up.
  driver.AddScreenCover([&engine]() -> std::string {
    // Asked anew at each check, so the cover goes as soon as the screen is closed.
    const GameServicesScreen screen = GameServices::Of(engine).screen();
    // An empty string means nothing covers the window; any other text names what does.
    if (screen == GameServicesScreen::None) return {};
    return fmt::format("the game services' {} screen", GameServicesScreenName(screen));
  });
  driver.AddCommand(
      "gameservices", [&engine](const Args& args, DriverValue& reply) { GameServicesCommand(engine, args, reply); },
      "gameservices | gameservices signin success|failure | gameservices close | "
      "gameservices score|progress|increment ID VALUE");
}

}  // namespace gy
