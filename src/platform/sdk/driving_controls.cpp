/*
 * Merges hold buttons, keys, pad axes and the chosen steering scheme into one throttle, steer and
 * brake triple for the car. Button presses run named operations that only flip held flags; OnFrame
 * combines those flags with polled input and passes the result on. Build creates the widgets and
 * fills the panel's references, then ShowScheme activates the steering that matches the scheme.
 * OnEnable and OnDisable are a pair: what the first claims, the second gives back, along with
 * clearing all held state.
 */
#include "platform/sdk/driving_controls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace gy {
namespace {

constexpr float kWheelWidth = 360;

SceneObject& Widget(SceneObject& parent, std::string_view name, Vector2 anchor, Vector2 position, Vector2 size) {
  SceneObject& o = parent.scene()->CreateObject(std::string(name), &parent);
  o.AddComponent<RectTransform>().Anchored(anchor, position, size);
  return o;
}

void Label(SceneObject& o, std::string text, int size) {
  auto& t = o.AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.bold = true;
  t.color = Color::Hex(0x1B1B1B);
}

// A hold button: `down` and `up` are the panel's operations for the press and the release.
Button& HoldButton(SceneObject& parent, DrivingControls& panel, std::string_view name, Vector2 anchor,
                   Vector2 position, Vector2 size, std::string text, Color color, const char* down, const char* up,
                   int fontSize = 30) {
  SceneObject& o = Widget(parent, name, anchor, position, size);
  auto& b = o.AddComponent<Button>();
  b.normalColor = color;
  b.OnDown(panel, down);
  // A null `up` makes a button that acts on the press alone, as "RIGHT IT" does.
  if (up != nullptr) b.OnUp(panel, up);
  Label(o, std::move(text), fontSize);
  return b;
}

float Held(bool held) { return held ? 1.0f : 0.0f; }

}  // namespace

DrivingControls& DrivingControls::Build(SceneObject& canvas, VehicleController& car) {
  SceneObject& root = canvas.scene()->CreateObject("DrivingControls", &canvas);
  root.AddComponent<RectTransform>().Stretch();
  auto& panel = root.AddComponent<DrivingControls>();
  panel.vehicle = &car;

  const Color pedal = Color::Hex(0x5FB06A), brake = Color::Hex(0xE65C4F), steer = Color::Hex(0xF2A516);
  Button& go =
      HoldButton(root, panel, kThrottleButton, {1, 1}, {-40, -40}, {150, 200}, "GO", pedal, "ThrottleDown", "ThrottleUp");
  // The toasts' band, centred at the foot, reaches under the pedal on a canvas narrower than
  // this: there the pedal stands just above the band.
  constexpr float kBandReaches = 2 * (kMessageBand.width / 2 + 40 + 150);
  // The limit is the canvas width at which the centred band's right edge meets the pedal's left
  // edge: half the band plus the pedal's 40 margin and 150 width, doubled. A change to the pedal's
  // position or size has to be repeated in it.
  go.object().RequireComponent<RectTransform>().CompactBelow(kBandReaches, {1, 1}, {-40, -(720 - kMessageBand.y) - 4});
  HoldButton(root, panel, kBrakeButton, {1, 1}, {-210, -60}, {150, 140}, "BRAKE", brake, "BrakeDown", "BrakeUp");
  HoldButton(root, panel, kRightTheTruckButton, {1, 0.5f}, {-40, 0}, {150, 70}, "RIGHT IT", Color::Hex(0x8FA3B5),
             "RightTheTruck", nullptr, 24)
      .Keys({KeyCode::R, KeyCode::PadY});

  SceneObject& touch = Widget(root, "TouchSteering", {0, 1}, {40, -60}, {340, 160});  // above the toasts' band
  HoldButton(touch, panel, kLeftButton, {0, 1}, {0, 0}, {160, 160}, "<", steer, "LeftDown", "LeftUp");
  HoldButton(touch, panel, kRightButton, {1, 1}, {0, 0}, {160, 160}, ">", steer, "RightDown", "RightUp");
  panel.touchSteering = &touch;

  SceneObject& tilt = Widget(root, "TiltSteering", {0, 1}, {40, -60}, {340, 80});
  auto& hint = tilt.AddComponent<Text>();
  // On a dark plate of its own: white over the bare 3D view would not always read.
  auto& plate = tilt.AddComponent<Image>();
  plate.color = Color::Hex(0x0D1320, 0.9f);
  plate.raycastTarget = false;
  hint.text = "TILT TO STEER";
  hint.fontSize = 28;
  hint.bold = true;
  panel.tiltSteering = &tilt;

  SceneObject& wheelObject = Widget(root, kWheel, {0, 1}, {40, -60}, {kWheelWidth, 120});
  auto& slider = wheelObject.AddComponent<Slider>();
  slider.interactable = true;
  slider.SetValue(0.5f);
  // The track shows no fill: the knob is the wheel's rim, dragged sideways.
  slider.backgroundColor = slider.fillColor = Color::Hex(0x333A40);
  // The knob has to stay the wheel's first child, since ShowWheel moves child 0.
  SceneObject& knob = Widget(wheelObject, "Knob", {0.5f, 0.5f}, {0, 0}, {70, 120});
  auto& knobImage = knob.AddComponent<Image>();
  knobImage.color = steer;
  knobImage.raycastTarget = false;  // the drag belongs to the wheel
  panel.wheelSteering = &wheelObject;
  panel.wheel = &slider;

  // Comes last because ShowScheme skips references that are still empty.
  panel.ShowScheme();
  return panel;
}

void DrivingControls::RightTheTruck() {
  if (VehicleController* car = vehicle.get()) car->Reset();
}

void DrivingControls::OnEnable() {
  engine().input().ClaimArrows(true);
  ShowScheme();
}

void DrivingControls::ShowScheme() {
  // The cached scheme drives both the visible widgets and SchemeSteer, so a choice changed while
  // the panel is up cannot split the two.
  scheme_ = VehicleControls::mobileController();
  if (SceneObject* o = touchSteering.get()) o->SetActive(scheme_ == MobileController::TouchScreen);
  if (SceneObject* o = tiltSteering.get()) o->SetActive(scheme_ == MobileController::Gyro);
  if (SceneObject* o = wheelSteering.get()) o->SetActive(scheme_ == MobileController::SteeringWheel);
}

void DrivingControls::OnDisable() {
  engine().input().ClaimArrows(false);
  // A flag left true would press its pedal again as soon as the panel is next shown.
  throttleHeld_ = brakeHeld_ = leftHeld_ = rightHeld_ = false;
  throttle_ = steer_ = brake_ = 0;
  if (Slider* w = wheel.get()) {
    w->held = false;
    w->SetValue(0.5f);
  }
  // OnFrame no longer overwrites the last input once the panel is hidden, so the zeros are sent
  // here.
  if (VehicleController* car = vehicle.get()) car->SetDriverInput(0, 0, 0);
}

// Call once per frame: the wheel case also moves a released wheel. The tilt result may exceed 1
// and is clamped in OnFrame.
float DrivingControls::SchemeSteer() {
  switch (scheme_) {
    case MobileController::TouchScreen:
      return Held(rightHeld_) - Held(leftHeld_);
    case MobileController::Gyro: {
      const float x = engine().input().acceleration().x;
      // The negated comparison also catches a NaN setting, and keeps the divisor below above zero.
      if (!std::isfinite(x) || std::abs(x) <= tiltDeadZone || !(tiltForFullLock > tiltDeadZone)) return 0;
      // Measured from the dead zone's edge, so steering grows from 0 without a jump. With the
      // defaults, a tilt of -0.275 gives -(0.225 / 0.45) = -0.5.
      return std::copysign((std::abs(x) - tiltDeadZone) / (tiltForFullLock - tiltDeadZone), x);
    }
    case MobileController::SteeringWheel: {
      Slider* w = wheel.get();
      if (w == nullptr) return 0;
      if (!w->held) {
        // Let go, the wheel turns back to the middle.
        const float back = wheelReturnSpeed * engine().clock().frameSeconds;
        // Clamping the remaining distance stops the wheel exactly at 0.5 instead of swinging past.
        // At speed 2 and a 0.02 s frame the step is 0.04: 0.9 becomes 0.86, and 0.52 becomes 0.5.
        // The speed must not be negative, as clamp needs its low bound first.
        w->SetValue(w->value() + std::clamp(0.5f - w->value(), -back, back));
      }
      return (w->value() - 0.5f) * 2;
    }
  }
  return 0;
}

void DrivingControls::ShowWheel() {
  Slider* w = wheel.get();
  if (w == nullptr || w->object().childCount() == 0) return;
  // The knob, the wheel's first child, sits where the wheel is turned to.
  auto* knob = w->object().GetChild(0).GetComponent<RectTransform>();
  const auto* track = w->object().GetComponent<RectTransform>();
  // Offset from the track's centre: value 0.75 on a 360 wide track puts the knob 90 to the right.
  if (knob != nullptr) knob->anchoredPosition.x = (w->value() - 0.5f) * (track != nullptr ? track->sizeDelta.x : kWheelWidth);
}

void DrivingControls::OnFrame() {
  const Input& in = engine().input();
  const bool forward = throttleHeld_ || in.GetKey(KeyCode::W) || in.GetKey(KeyCode::UpArrow);
  const bool back = brakeHeld_ || in.GetKey(KeyCode::S) || in.GetKey(KeyCode::DownArrow);
  const float keySteer = Held(in.GetKey(KeyCode::D) || in.GetKey(KeyCode::RightArrow)) -
                         Held(in.GetKey(KeyCode::A) || in.GetKey(KeyCode::LeftArrow));
  // A pad's triggers are the pedals, pressed as far as they are pulled; its left stick steers.
  const float gas = std::max(Held(forward), in.padAxis(PadAxis::RightTrigger));
  // The larger source wins rather than the sum, so a held key with a half-pulled trigger is still
  // 1.
  const float stop = std::max(Held(back), in.padAxis(PadAxis::LeftTrigger));
  // Braking and reversing travel as negative throttle; both pedals fully down cancel to 0.
  throttle_ = gas - stop;
  // Sources add up, so opposite ones cancel; the right button together with D makes 2, cut to 1.
  steer_ = std::clamp(SchemeSteer() + keySteer + in.padAxis(PadAxis::LeftX), -1.0f, 1.0f);
  brake_ = Held(in.GetKey(KeyCode::Space));
  // Follows SchemeSteer so that the knob shows this frame's wheel value.
  if (scheme_ == MobileController::SteeringWheel) ShowWheel();
  if (VehicleController* car = vehicle.get()) car->SetDriverInput(throttle_, steer_, brake_);
}

}  // namespace gy
