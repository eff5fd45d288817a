/*
 * Adds up game time in a float, frame by frame, and turns it into text when the quit event is
 * sent. Sending does not reset the total, so a later event reports the whole time again.
 */
#include "services/u_analytical.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/sdk/analytics_service.h"

namespace gy {

void UAnalytical::OnCreate() { AnalyticsService::Of(engine()).LogGameStart(); }

void UAnalytical::OnAfterFrame() { TotalGamePlayTime += engine().clock().frameSeconds; }

void UAnalytical::OnAppQuit() { GameQuitLogEvent(); }

void UAnalytical::LogEvent(const std::string& Message) { AnalyticsService::Of(engine()).LogEvent(Message); }

void UAnalytical::GameQuitLogEvent() { LogEvent("GameQuit_GameplayTime: " + ConvertToTime(TotalGamePlayTime)); }

std::string UAnalytical::ConvertToTime(float Seconds) {
  // Held where every part fits a 64-bit integer; a play time is never near either end.
  if (!std::isfinite(Seconds)) Seconds = 0;
  Seconds = std::clamp(Seconds, -1e15f, 1e15f);
  // 3725.9 s gives 1 hour, rest 125.9, 2 minutes, then 5 seconds: "1:2:5". A negative time keeps
  // its sign in the parts, so -61 s gives "0:-1:-1".
  const float hours = std::trunc(Seconds / 3600.0f);
  const float rest = Seconds - hours * 3600.0f;
  const float minutes = std::trunc(rest / 60.0f);
  const float seconds = std::trunc(rest - minutes * 60.0f);
  return fmt::format("{}:{}:{}", static_cast<long long>(hours), static_cast<long long>(minutes),
                     static_cast<long long>(seconds));
}

}  // namespace gy
