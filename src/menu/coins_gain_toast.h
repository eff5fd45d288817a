// CoinsGainToast: says so when the coin balance grows while the menu is up, such as the 100
// coins a watched free-coins video pays, which otherwise only change the counter's digits.
#pragma once

#include <string_view>

#include "platform/core/component.h"

namespace gy {

class CoinsGainToast final : public ComponentOf<CoinsGainToast> {
 public:
  static constexpr std::string_view kClassName = "CoinsGainToast";
  // After the menu's scene start, which sets a first run's coins: those are no gain.
  static constexpr int kExecutionOrder = 10;

  void OnStart() override;
  void OnFrame() override;

 private:
  int last_ = 0;
};

}  // namespace gy
