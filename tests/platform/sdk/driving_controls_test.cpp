/*
 * Drives a truck through its on-screen controls, keys and gamepad, and checks what reaches the
 * VehicleController as throttle, steering and brake. Each case builds a Cab, which sets the
 * steering scheme, loads a small scene and builds the panel on a canvas. The test then feeds a
 * button, the wheel or the engine's input, runs frames so that the panel passes it on, and reads
 * the car. The scheme is a setting outside the engine, so it must be chosen before the panel is
 * built and is reset when the Cab goes.
 */
#include "platform/sdk/driving_controls.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine_fixture.h"
#include "platform/physics/physics.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"

namespace gy {
namespace {

using test::kFrame;

// A truck on the ground, handed to the player, and its driving controls built on a canvas
// with the given scheme chosen beforehand, as the menu does.
struct Cab {
  // The ground box is 1 high with its centre at -0.5, so its top lies at height 0. An upright
  // truck starts just above it at 0.05, and a turned one at 1.5, so that it does not begin inside
  // the ground.
  explicit Cab(MobileController scheme, Vector3 truckEuler = {0, 0, 0}) {
    VehicleControls::SetMobileController(scheme);
    test::LoadTestScene(engine, [&](Scene& s) {
      SceneObject& ground = s.CreateObject("Ground");
      ground.transform().SetPosition({0, -0.5f, 0});
      ground.AddComponent<BoxCollider>().size = {200, 1, 200};
      SceneObject& truck = s.CreateObject("Truck");
      truck.transform().SetPosition({0, truckEuler == Vector3(0) ? 0.05f : 1.5f, 0});
      truck.transform().SetEulerAngles(truckEuler);
      car = &truck.AddComponent<VehicleController>();
      SceneObject& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      panel = &DrivingControls::Build(canvas, *car);
    });
    // The player's inputs are handed over only after the scene and the panel are in place.
    car->canControl = true;
  }
  // The scheme would otherwise outlive this Cab and leak into the next test.
  ~Cab() { VehicleControls::Reset(); }

  // Searches by name from the panel first and then from each of its direct children, which reaches
  // widgets inside a group. Hidden widgets are found as well. An unknown name throws, so a
  // misspelt one fails clearly instead of giving a null.
  SceneObject& widget(std::string_view name) const {
    for (SceneObject* o : std::vector<SceneObject*>{&panel->object()}) {
      if (SceneObject* found = o->Find(name)) return *found;
      for (SceneObject* c : o->children()) {
        if (SceneObject* found = c->Find(name)) return *found;
      }
    }
    throw MissingReferenceError(std::string(name));
  }
  // Asks for the state in the hierarchy, so a widget inside a hidden group counts as not shown
  // even if it is active itself.
  bool shown(std::string_view name) const { return widget(name).activeInHierarchy(); }
  // Rounds to whole frames, so Frames(kFrame) is exactly one frame and float error in the division
  // cannot lose one.
  void Frames(float seconds) {
    for (int f = 0; f < static_cast<int>(std::lround(seconds / kFrame)); ++f) engine.Frame(kFrame);
  }

  Engine engine;
  // Neither pointer owns anything: both components belong to the scene inside engine.
  VehicleController* car = nullptr;
  DrivingControls* panel = nullptr;
};

TEST(DrivingControlsTest, ShowsThePedalsAndOnlyTheChosenSchemesSteering) {
  const struct { MobileController scheme; bool touch, tilt, wheel; } cases[] = {
      {MobileController::TouchScreen, true, false, false},
      {MobileController::Gyro, false, true, false},
      {MobileController::SteeringWheel, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(MobileControllerName(c.scheme)));
    // A new Cab for each case, because a panel takes its scheme when it is shown.
    Cab cab(c.scheme);
    cab.Frames(kFrame);
    EXPECT_EQ(cab.panel->scheme(), c.scheme);
    EXPECT_EQ(cab.shown("TouchSteering"), c.touch);
    EXPECT_EQ(cab.shown("TiltSteering"), c.tilt);
    EXPECT_EQ(cab.shown(DrivingControls::kWheel), c.wheel);
    for (std::string_view pedal : {DrivingControls::kThrottleButton, DrivingControls::kBrakeButton,
                                   DrivingControls::kRightTheTruckButton}) {
      EXPECT_TRUE(cab.shown(pedal)) << pedal;
    }
  }
}

TEST(DrivingControlsTest, EachSchemeFeedsTheTrucksInput) {
  enum class Act { Hold, Tilt, Wheel };
  const struct {
    const char* name;
    MobileController scheme;
    Act act;
    std::string_view button;
    // The tilt is scaled, not switched: 0.04 gives nothing, 0.5 and beyond give full lock. The
    // -0.275 case fits a dead zone of 0.05, as (0.275 - 0.05) / (0.5 - 0.05) = 0.5. The wheel runs
    // from 0 to 1 with its middle at 0.5, so 0.25 steers (0.25 - 0.5) * 2 = -0.5.
    float amount;  // tilt in g, or the wheel's value
    float throttle, steer;
  } cases[] = {
      {"touch: throttle", MobileController::TouchScreen, Act::Hold, DrivingControls::kThrottleButton, 0, 1, 0},
      {"touch: brake/reverse", MobileController::TouchScreen, Act::Hold, DrivingControls::kBrakeButton, 0, -1, 0},
      {"touch: left", MobileController::TouchScreen, Act::Hold, DrivingControls::kLeftButton, 0, 0, -1},
      {"touch: right", MobileController::TouchScreen, Act::Hold, DrivingControls::kRightButton, 0, 0, 1},
      {"touch: the tilt steers nothing", MobileController::TouchScreen, Act::Tilt, {}, 0.5f, 0, 0},
      {"gyro: throttle", MobileController::Gyro, Act::Hold, DrivingControls::kThrottleButton, 0, 1, 0},
      {"gyro: the left button is not there", MobileController::Gyro, Act::Hold, DrivingControls::kLeftButton, 0, 0, 0},
      {"gyro: tilted right fully", MobileController::Gyro, Act::Tilt, {}, 0.5f, 0, 1},
      {"gyro: tilted beyond full lock", MobileController::Gyro, Act::Tilt, {}, 0.9f, 0, 1},
      {"gyro: tilted half left", MobileController::Gyro, Act::Tilt, {}, -0.275f, 0, -0.5f},
      {"gyro: inside the dead zone", MobileController::Gyro, Act::Tilt, {}, 0.04f, 0, 0},
      {"wheel: brake/reverse", MobileController::SteeringWheel, Act::Hold, DrivingControls::kBrakeButton, 0, -1, 0},
      {"wheel: held a quarter left", MobileController::SteeringWheel, Act::Wheel, {}, 0.25f, 0, -0.5f},
      {"wheel: held fully right", MobileController::SteeringWheel, Act::Wheel, {}, 1, 0, 1},
      {"wheel: the tilt steers nothing", MobileController::SteeringWheel, Act::Tilt, {}, 0.5f, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Cab cab(c.scheme);
    cab.Frames(kFrame);
    switch (c.act) {
      // There is no matching release, so the button stays held through the frames below. Under
      // Gyro the left button still exists but is hidden, and pressing it must steer nothing.
      case Act::Hold: cab.widget(c.button).RequireComponent<Button>().PointerDown(); break;
      case Act::Tilt: cab.engine.input().SetAcceleration({c.amount, 0, -1}); break;
      case Act::Wheel:
        // Without held the wheel would turn back towards the middle during the frames below and
        // the steering would fall short.
        cab.panel->wheel->held = true;
        cab.panel->wheel->SetValue(c.amount);
        break;
    }
    cab.Frames(0.1f);
    EXPECT_NEAR(cab.car->throttleInput(), c.throttle, 1e-5f);
    EXPECT_NEAR(cab.car->steerInput(), c.steer, 1e-5f);
    // The brake pedal shows up as negative throttle, so the separate brake input stays 0 in all
    // these cases.
    EXPECT_EQ(cab.car->brakeInput(), 0);
  }
}

TEST(DrivingControlsTest, TheKeysDriveInEveryScheme) {
  // S and the down arrow reverse through negative throttle. Space is the one key here that reaches
  // the brake input.
  const struct { KeyCode key; float throttle, steer, brake; } keys[] = {
      {KeyCode::W, 1, 0, 0},          {KeyCode::UpArrow, 1, 0, 0},   {KeyCode::S, -1, 0, 0},
      {KeyCode::DownArrow, -1, 0, 0}, {KeyCode::A, 0, -1, 0},        {KeyCode::LeftArrow, 0, -1, 0},
      {KeyCode::D, 0, 1, 0},          {KeyCode::RightArrow, 0, 1, 0}, {KeyCode::Space, 0, 0, 1},
  };
  for (MobileController scheme : {MobileController::TouchScreen, MobileController::Gyro, MobileController::SteeringWheel}) {
    for (const auto& k : keys) {
      SCOPED_TRACE(std::string(MobileControllerName(scheme)) + ", key " + std::to_string(static_cast<int>(k.key)));
      Cab cab(scheme);
      cab.engine.input().QueueHold(k.key, true);
      cab.Frames(0.1f);
      // Keys are all or nothing, so the values are compared exactly, without the tolerance that
      // scaled inputs need.
      EXPECT_EQ(cab.car->throttleInput(), k.throttle);
      EXPECT_EQ(cab.car->steerInput(), k.steer);
      EXPECT_EQ(cab.car->brakeInput(), k.brake);
      // The release is queued like the press and needs frames before the car shows it.
      cab.engine.input().QueueHold(k.key, false);
      cab.Frames(0.1f);
      EXPECT_EQ(cab.car->throttleInput(), 0) << "released";
      EXPECT_EQ(cab.car->steerInput(), 0);
    }
  }
}

// A pad in every scheme: the triggers are the pedals as far as they are pulled, the left
// stick steers; hidden, the panel lets go of the arrows it claimed.
TEST(DrivingControlsTest, APadsTriggersAndStickDriveInEveryScheme) {
  // A half-way pull of 0.575 fits a dead zone of 0.15: (0.575 - 0.15) / (1 - 0.15) = 0.5. With
  // both triggers down the throttle is 1 - 1 = 0, and a stick at 0.1 is still at rest.
  const struct {
    const char* what;
    float gas, stop, stickX;
    float throttle, steer;
  } cases[] = {
      {"right trigger all the way", 1, 0, 0, 1, 0},
      {"right trigger half way past the dead zone", 0.575f, 0, 0, 0.5f, 0},
      {"left trigger brakes and reverses", 0, 1, 0, -1, 0},
      {"both: the car hears the difference", 1, 1, 0, 0, 0},
      {"the stick steers left", 0, 0, -1, 0, -1},
      {"a resting stick goes straight", 0, 0, 0.1f, 0, 0},
  };
  for (MobileController scheme : {MobileController::TouchScreen, MobileController::Gyro, MobileController::SteeringWheel}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(MobileControllerName(scheme)) + ", " + c.what);
      Cab cab(scheme);
      Input& in = cab.engine.input();
      in.SetPadAxis(PadAxis::RightTrigger, c.gas);
      in.SetPadAxis(PadAxis::LeftTrigger, c.stop);
      in.SetPadAxis(PadAxis::LeftX, c.stickX);
      cab.Frames(0.1f);
      EXPECT_NEAR(cab.car->throttleInput(), c.throttle, 1e-5f);
      EXPECT_NEAR(cab.car->steerInput(), c.steer, 1e-5f);
      EXPECT_TRUE(in.arrowsClaimed());
      // The claim on the arrows must end with the hiding itself, as no frame runs before the
      // check.
      cab.panel->object().SetActive(false);
      EXPECT_FALSE(in.arrowsClaimed());
    }
  }
}

TEST(DrivingControlsTest, TheThrottleButtonDrivesTheTruckAndHidingThePanelLetsGo) {
  Cab cab(MobileController::TouchScreen);
  Button& go = cab.widget(DrivingControls::kThrottleButton).RequireComponent<Button>();
  go.PointerDown();
  cab.Frames(2);
  // The unturned truck drives along positive z, so the position there tells that it really moved
  // and not just that the input was set.
  EXPECT_GT(cab.car->transform().position().z, 3) << "driven by the held button";

  // The panel hides (the player got out) with the button still held.
  cab.panel->object().SetActive(false);
  // One frame is enough for the car to lose the throttle, even though the button never got a
  // release.
  cab.Frames(kFrame);
  EXPECT_EQ(cab.car->throttleInput(), 0);
  // Taken just after the throttle is gone. Three seconds later the truck must be more than 1.5
  // slower, which a throttle still held would not allow.
  const float speed = cab.car->forwardSpeed();
  cab.Frames(3);
  EXPECT_LT(cab.car->forwardSpeed(), speed - 1.5f) << "coasting down, nothing held";

  // Shown again, the old press does not come back with it.
  cab.panel->object().SetActive(true);
  // No press is made after the panel comes back, so any throttle here would be left over from
  // before it was hidden.
  cab.Frames(0.5f);
  EXPECT_EQ(cab.car->throttleInput(), 0);
}

TEST(DrivingControlsTest, TheSchemeIsReadWhenThePanelIsShown) {
  Cab cab(MobileController::TouchScreen);
  cab.Frames(kFrame);
  VehicleControls::SetMobileController(MobileController::SteeringWheel);
  // Gives the shown panel a frame in which it could wrongly take up the new scheme.
  cab.Frames(kFrame);
  EXPECT_TRUE(cab.shown("TouchSteering")) << "a shown panel keeps its scheme";
  // Hiding and showing again makes the panel read the setting. The checks follow without a frame,
  // so the switch has to happen on activation.
  cab.panel->object().SetActive(false);
  cab.panel->object().SetActive(true);
  EXPECT_EQ(cab.panel->scheme(), MobileController::SteeringWheel);
  EXPECT_FALSE(cab.shown("TouchSteering"));
  EXPECT_TRUE(cab.shown(DrivingControls::kWheel));
}

// Two checks bound the speed of the return: after 0.1 s the wheel is still on its way from 0.9,
// and after 0.6 s in all it rests at 0.5. It must stop there without overshooting, as the steering
// is then compared with exactly 0.
TEST(DrivingControlsTest, ALetGoWheelTurnsBackToTheMiddle) {
  Cab cab(MobileController::SteeringWheel);
  Slider& wheel = *cab.panel->wheel;
  wheel.held = true;
  wheel.SetValue(0.9f);
  cab.Frames(1);
  EXPECT_FLOAT_EQ(wheel.value(), 0.9f) << "held, it stays turned";
  wheel.held = false;
  cab.Frames(0.1f);
  EXPECT_LT(wheel.value(), 0.9f);
  EXPECT_GT(wheel.value(), 0.5f);
  cab.Frames(0.5f);
  EXPECT_FLOAT_EQ(wheel.value(), 0.5f);
  EXPECT_EQ(cab.car->steerInput(), 0);
}

TEST(DrivingControlsTest, TheRightTheTruckButtonSetsATippedTruckBackOnItsWheels) {
  Cab cab(MobileController::TouchScreen, {0, 0, 90});
  // A negative time turns off the truck's own righting, which could otherwise set it up before the
  // button is tried.
  cab.car->rightAfterSeconds = -1;  // only the button rights it here
  // Rolled by 90 degrees and dropped from 1.5, the truck gets two seconds to land on its side. The
  // ASSERT makes sure there is something to put right.
  cab.Frames(2);
  ASSERT_TRUE(cab.car->tippedOver());
  cab.widget(DrivingControls::kRightTheTruckButton).RequireComponent<Button>().PointerDown();
  cab.Frames(1);
  EXPECT_FALSE(cab.car->tippedOver());
  // Being upright is not enough: within a second all four wheels must also be back on the ground.
  EXPECT_EQ(cab.car->groundedWheels(), 4);
}

}  // namespace
}  // namespace gy
