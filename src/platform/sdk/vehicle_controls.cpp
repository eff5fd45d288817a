/*
 * Maps a control scheme to its fixed log name, with "touch" for a value outside the enum.
 */
#include "platform/sdk/vehicle_controls.h"

namespace gy {

std::string_view MobileControllerName(MobileController scheme) {
  switch (scheme) {
    case MobileController::TouchScreen: return "touch";
    case MobileController::Gyro: return "gyro";
    case MobileController::SteeringWheel: return "steering";
  }
  return "touch";
}

}  // namespace gy
