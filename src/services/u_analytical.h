// UAnalytical: the analytics component. It sends the analytics service's standard
// game-start event when it is created, custom events named by a text (the facade's event
// operations compose them), and at quit an event with its own play time. That play time
// counts the frames' game time after every frame's updates, so pauses do not count.
//
// It shares the facade's object (the splash builds it there) and survives scene changes.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace gy {

class UAnalytical : public ComponentOf<UAnalytical> {
 public:
  static constexpr std::string_view kClassName = "UAnalytical";
  static void DeclareOperations(Operations<UAnalytical>& ops) {
    ops.Add("GameQuitLogEvent", &UAnalytical::GameQuitLogEvent);
  }

  float TotalGamePlayTime = 0;

  void OnCreate() override;
  void OnAfterFrame() override;
  void OnAppQuit() override;

  // One custom event named Message, with no parameters.
  void LogEvent(const std::string& Message);
  void GameQuitLogEvent();
  // "H:M:S" of a play time in seconds, in single precision, each part cut toward zero and
  // without leading zeros; hours are not wrapped into days (90061 s: "25:1:1").
  static std::string ConvertToTime(float Seconds);
};

}  // namespace gy
