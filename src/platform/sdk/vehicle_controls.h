// The vehicle package's global settings: which on-screen control scheme the driving scenes
// use on a phone (touch buttons, gyroscope tilt or a steering wheel).
//
// The menu's control buttons set the scheme; the driving controls read it each time they are
// shown (driving_controls.h), so it holds for the next drive. The setting lives in the
// process, like the package's own global settings asset: it lasts until the program ends and
// is never written to the preference store, so a restart brings back the default, touch
// buttons.
#pragma once

#include <string_view>

namespace gy {

enum class MobileController { TouchScreen, Gyro, SteeringWheel };

class VehicleControls {
 public:
  static MobileController mobileController() { return scheme_; }
  static void SetMobileController(MobileController scheme) { scheme_ = scheme; }
  // Back to the package's default (what a fresh program starts with).
  static void Reset() { scheme_ = kDefault; }

  static constexpr MobileController kDefault = MobileController::TouchScreen;

 private:
  static inline MobileController scheme_ = kDefault;
};

// "touch", "gyro", "steering": the names the log uses.
std::string_view MobileControllerName(MobileController scheme);

}  // namespace gy
