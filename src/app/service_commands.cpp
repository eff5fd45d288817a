/*
 * Registers driver commands that show and steer the engine's simulated services: the wall clock,
 * local notifications and analytics. AddServiceCommands binds each command name to a small lambda
 * that passes the engine, the typed words and the reply on to a handler. A handler checks its
 * words, throws the error made by args.Fail when one is wrong, and otherwise fills the reply with
 * named values.
 */
#include "app/service_commands.h"

#include <cmath>

#include <fmt/format.h>

#include "app/automation_driver.h"
#include "platform/core/engine.h"
#include "platform/sdk/analytics_service.h"
#include "platform/sdk/notification_service.h"

namespace gy {

namespace {

using Args = DriverArgs;

// A year: far more than any script needs, small enough that the clock stays exact.
constexpr double kMaxAdvanceSeconds = 366.0 * 24 * 3600;

void ClockReply(WallClock& clock, DriverValue& reply) {
  reply.Set("now", clock.NowLocal());
  reply.Set("source", clock.source() == WallClock::Source::System ? "system" : "simulated");
  reply.Set("advanced", clock.advanced());
}

// Without words this only reports the time. With words, every check comes before Advance, so a
// refused command leaves the clock where it was.
void ClockCommand(Engine& e, const Args& args, DriverValue& reply) {
  WallClock& clock = e.wallClock();
  if (args.empty()) {
    ClockReply(clock, reply);
    return;
  }
  const std::string& verb = args.Word(0, "advance");
  if (verb != "advance") throw args.Fail(fmt::format("unknown clock command '{}'", verb));
  const double seconds = args.Number(1, "SECONDS");
  args.NoMoreThan(2);
  // Both ends are allowed: 0 moves nothing, and the top is 366 × 24 × 3600 = 31622400 seconds.
  if (seconds < 0 || seconds > kMaxAdvanceSeconds) {
    throw args.Fail(fmt::format("SECONDS must be from 0 to {:.0f}", kMaxAdvanceSeconds));
  }
  // The clock moves before the reply is filled, so the reply shows the new time.
  clock.Advance(seconds);
  ClockReply(clock, reply);
}

void NotificationsCommand(Engine& e, const Args& args, DriverValue& reply) {
  args.NoMoreThan(0);
  NotificationService& service = NotificationService::Of(e);
  // Read once, so every firesIn in the list counts from the same moment. Both times are floored
  // before subtracting: now 100.9 and a fire time of 103.2 give 103 - 100 = 3, where flooring the
  // difference would give 2. A fire time already past gives a negative number.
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
  DriverValue banners = DriverValue::Array();
  for (const NotificationBanner& b : service.banners()) banners.Push(DriverValue(b.title));
  reply.Set("banners", std::move(banners));
}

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

// The queue form returns before TakeRecent is reached, so looking at the queue never touches the
// recent events. Both forms report the queued count.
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

}  // namespace

// The lambdas keep a reference to the engine, so the engine must outlive every use of these
// commands.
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
}

}  // namespace gy
