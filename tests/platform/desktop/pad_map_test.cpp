// The window's gamepad through SDL's own game-controller layer, with SDL's virtual pad
// standing in for a real one: plugged in during play it plays at once, its buttons and axes
// reach the game's Input through the pad map, pulled out it lets go of what it held, and a
// second pad plugged in afterwards plays without a restart. Also the focus ring drawn.
#include "platform/desktop/pad_map.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/desktop/desktop_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"

namespace gy::test {
namespace {

// What the game saw of the pad in the last frame.
class PadWatch final : public ComponentOf<PadWatch> {
 public:
  static constexpr std::string_view kClassName = "PadWatch";
  void OnFrame() override {
    const Input& in = engine().input();
    a = in.GetKey(KeyCode::PadA);
    back = back || in.GetKeyDown(KeyCode::Escape);
    stickRight = in.GetKey(KeyCode::PadStickRight);
    throttle = in.padAxis(PadAxis::RightTrigger);
    forward = in.leftStick().y;
  }
  bool a = false, back = false, stickRight = false;
  float throttle = 0, forward = 0;
};

// A virtual pad with SDL's standard layout, so the game-controller layer maps it.
int AttachPad() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "test pad";
  return SDL_JoystickAttachVirtualEx(&desc);
}

SDL_Joystick* Opened(int deviceIndex) { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex)); }

class PadMapTest : public DesktopTest {
 protected:
  void SetUp() override {
    // The offscreen window may never hold the keyboard's focus, and SDL drops a pad's presses
    // meant for a window without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    Open([this](Scene& s) { watch = &s.CreateObject("Watch").AddComponent<PadWatch>(); });
  }
  PadWatch* watch = nullptr;
};

TEST_F(PadMapTest, APadPluggedInDuringPlayPlaysAndPulledOutLetsGo) {
  Step(2);
  const int device = AttachPad();
  ASSERT_GE(device, 0) << SDL_GetError();
  Step(2);
  SDL_Joystick* pad = Opened(device);
  ASSERT_NE(pad, nullptr) << "the client took the pad plugged in";
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32000);  // pushed away
  Step(3);
  EXPECT_TRUE(watch->a);
  EXPECT_TRUE(watch->back) << "B is the back key";
  EXPECT_TRUE(watch->stickRight);
  EXPECT_FLOAT_EQ(watch->throttle, 1);
  EXPECT_GT(watch->forward, 0.95f) << "SDL's y grows towards the player; the game's away";

  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
  Step(3);
  EXPECT_FALSE(watch->a) << "a pad pulled out holds nothing";
  EXPECT_FALSE(watch->stickRight);
  EXPECT_EQ(watch->throttle, 0);
  EXPECT_EQ(watch->forward, 0);

  const int again = AttachPad();
  ASSERT_GE(again, 0) << SDL_GetError();
  Step(2);
  SDL_Joystick* next = Opened(again);
  ASSERT_NE(next, nullptr);
  SDL_JoystickSetVirtualButton(next, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  Step(3);
  EXPECT_TRUE(watch->a) << "the next pad plays without a restart";
  SDL_JoystickDetachVirtual(again);
  Step(2);
}

TEST(PadMapTableTest, SdlsReadingsBecomeTheGamesAxes) {
  const struct Case {
    PadAxis axis;
    Sint16 raw;
    float value;
  } cases[] = {
      {PadAxis::LeftX, 32767, 1},    {PadAxis::LeftX, -32768, -1}, {PadAxis::LeftY, -32768, 1},
      {PadAxis::RightY, 32767, -1},  {PadAxis::RightTrigger, 0, 0}, {PadAxis::LeftTrigger, 32767, 1},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(desktop::PadAxisValue(c.axis, c.raw), c.value) << static_cast<int>(c.axis);
  EXPECT_EQ(desktop::PadKey(SDL_CONTROLLER_BUTTON_START), KeyCode::PadStart);
  EXPECT_EQ(desktop::PadKey(SDL_CONTROLLER_BUTTON_GUIDE), std::nullopt) << "the system's button is not the game's";
  EXPECT_EQ(desktop::PadAxisOf(SDL_CONTROLLER_AXIS_TRIGGERLEFT), PadAxis::LeftTrigger);
}

// The ring is drawn round the focused button and nowhere once the focus is gone.
class FocusRingDrawTest : public DesktopTest {};

TEST_F(FocusRingDrawTest, TheRingIsDrawnRoundTheFocusedButton) {
  SceneObject* button = nullptr;
  Open([&](Scene& s) {
    s.CreateObject("Focus").AddComponent<FocusNavigator>();
    SceneObject& canvas = MakeCanvas(s);
    button = &MakeWidget(s, canvas, "Only", {500, 300, 200, 100});
    button->AddComponent<Image>().color = Color::Hex(0x2060C0);
    button->AddComponent<Button>();
  });
  Step(2);
  const Rect r = ScreenRectOf(*button);
  const int x = static_cast<int>(r.x + r.width / 2);
  const int ringY = static_cast<int>(r.y) - 1;  // just above the button, in the ring's light band
  const auto before = At(client->Capture(), x, ringY);
  PushKey(SDL_SCANCODE_TAB, true);
  Step();
  PushKey(SDL_SCANCODE_TAB, false);
  Step();
  ASSERT_NE(engine.FindComponent<FocusNavigator>()->Current(), nullptr);
  const auto ring = At(client->Capture(), x, ringY);
  EXPECT_GT(ring.r, 200) << "the ring's yellow, where the background was " << before.r << "," << before.g << "," << before.b;
  EXPECT_GT(ring.g, 180);
  EXPECT_LT(ring.b, 120);
  button->SetActive(false);
  Step();
  const auto gone = At(client->Capture(), x, ringY);
  EXPECT_EQ(gone.r, before.r);
  EXPECT_EQ(gone.g, before.g);
}

}  // namespace
}  // namespace gy::test
