/*
 * Converts control schemes to short names and back; parsing compares against the naming function's
 * own output, so both directions agree.
 */
#include "platform/vehicle_controls.h"

namespace gy {

std::string_view MobileControllerName(MobileController scheme) {
  switch (scheme) {
    case MobileController::TouchScreen: return "touch";
    case MobileController::Gyro: return "gyro";
    case MobileController::SteeringWheel: return "steering";
  }
  return "touch";
}

std::optional<MobileController> ParseMobileController(std::string_view name) {
  // A scheme left out of this list parses as nullopt, like any unknown name.
  for (MobileController s : {MobileController::TouchScreen, MobileController::Gyro, MobileController::SteeringWheel}) {
    if (MobileControllerName(s) == name) return s;
  }
  return std::nullopt;
}

}  // namespace gy
