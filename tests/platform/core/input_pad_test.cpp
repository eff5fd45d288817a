// The gamepad as the game's Input sees it: buttons as held keys (B also the back key), the
// right stick as keys past half its travel, the axes with their dead zone, and a pad pulled
// out letting go of everything.
#include "platform/core/input.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace gy {
namespace {

TEST(InputPadTest, ButtonsAreHeldKeysAndBIsTheBackKey) {
  Input in;
  EXPECT_TRUE(in.QueuePadButton(KeyCode::PadB, true));
  EXPECT_FALSE(in.QueuePadButton(KeyCode::Escape, true)) << "not a pad button";
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyDown(KeyCode::PadB));
  EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
  in.BeginFrame();
  // The back key is a tap; the button stays held until it comes up.
  EXPECT_TRUE(in.GetKeyUp(KeyCode::Escape));
  EXPECT_TRUE(in.GetKey(KeyCode::PadB));
  EXPECT_FALSE(in.GetKeyDown(KeyCode::PadB));
  in.QueuePadButton(KeyCode::PadB, false);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyUp(KeyCode::PadB));
  EXPECT_FALSE(in.GetKey(KeyCode::Escape));
}

TEST(InputPadTest, AxesCutTheDeadZoneAndClampWhatTheyAreGiven) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct Case {
    PadAxis axis;
    float given, read;
  } cases[] = {
      {PadAxis::LeftX, 0.1f, 0},         {PadAxis::LeftX, -0.15f, 0},
      {PadAxis::LeftX, 1, 1},            {PadAxis::LeftX, -1, -1},
      {PadAxis::LeftX, 0.575f, 0.5f},    {PadAxis::RightY, -0.575f, -0.5f},
      {PadAxis::LeftY, 3, 1},            {PadAxis::LeftTrigger, -0.5f, 0},
      {PadAxis::RightTrigger, 2, 1},     {PadAxis::RightX, nan, 0},
  };
  for (const Case& c : cases) {
    Input in;
    in.SetPadAxis(c.axis, c.given);
    EXPECT_NEAR(in.padAxis(c.axis), c.read, 1e-5f) << static_cast<int>(c.axis) << " given " << c.given;
  }
}

TEST(InputPadTest, TheLeftStickKeepsItsDirectionPastTheDeadZone) {
  Input in;
  in.SetPadAxis(PadAxis::LeftX, 0.1f);
  in.SetPadAxis(PadAxis::LeftY, 0.1f);
  EXPECT_EQ(in.leftStick(), Vector2(0, 0)) << "inside the dead zone round the centre";
  // A full push on a slant: each axis alone would lose more of the smaller one.
  in.SetPadAxis(PadAxis::LeftX, -0.6f);
  in.SetPadAxis(PadAxis::LeftY, 0.8f);
  const Vector2 v = in.leftStick();
  EXPECT_NEAR(std::hypot(v.x, v.y), 1, 1e-5f);
  EXPECT_NEAR(v.y / v.x, 0.8f / -0.6f, 1e-5f);
}

TEST(InputPadTest, TheRightStickHoldsItsKeysPastHalfItsTravel) {
  Input in;
  const struct Step {
    float x, y;
    KeyCode down;  // goes down this frame, or PadA for none
    KeyCode up;    // comes up this frame, or PadA for none
  } steps[] = {
      {0.4f, 0, KeyCode::PadA, KeyCode::PadA},
      {0.6f, 0, KeyCode::PadStickRight, KeyCode::PadA},
      {0.9f, 0, KeyCode::PadA, KeyCode::PadA},  // still held: not a new press
      {0, 0.7f, KeyCode::PadStickUp, KeyCode::PadStickRight},
      {0, -0.7f, KeyCode::PadStickDown, KeyCode::PadStickUp},
      {-0.7f, 0, KeyCode::PadStickLeft, KeyCode::PadStickDown},
  };
  for (const Step& s : steps) {
    in.SetPadAxis(PadAxis::RightX, s.x);
    in.SetPadAxis(PadAxis::RightY, s.y);
    in.BeginFrame();
    SCOPED_TRACE(testing::Message() << s.x << ", " << s.y);
    const std::set<KeyCode> down = s.down == KeyCode::PadA ? std::set<KeyCode>{} : std::set<KeyCode>{s.down};
    const std::set<KeyCode> up = s.up == KeyCode::PadA ? std::set<KeyCode>{} : std::set<KeyCode>{s.up};
    EXPECT_EQ(in.keysDown(), down);
    EXPECT_EQ(in.keysUp(), up);
  }
  EXPECT_TRUE(in.GetKey(KeyCode::PadStickLeft));
}

TEST(InputPadTest, APadPulledOutLetsGoOfWhatItHeldAndNothingElse) {
  Input in;
  in.QueuePadButton(KeyCode::PadA, true);
  in.QueuePadButton(KeyCode::PadRightShoulder, true);
  in.QueueHold(KeyCode::W, true);
  in.SetPadAxis(PadAxis::RightX, 1);
  in.SetPadAxis(PadAxis::RightTrigger, 1);
  in.BeginFrame();
  ASSERT_TRUE(in.GetKey(KeyCode::PadStickRight));
  in.PadRemoved();
  EXPECT_EQ(in.padAxis(PadAxis::RightTrigger), 0) << "the axes rest at once";
  in.BeginFrame();
  EXPECT_EQ(in.keysUp(), (std::set<KeyCode>{KeyCode::PadA, KeyCode::PadRightShoulder, KeyCode::PadStickRight}));
  EXPECT_TRUE(in.GetKey(KeyCode::W)) << "the keyboard's keys stay held";
  // A press sent just before the pad went is never held.
  in.QueuePadButton(KeyCode::PadY, true);
  in.PadRemoved();
  in.BeginFrame();
  EXPECT_FALSE(in.GetKey(KeyCode::PadY));
  // A pad plugged in again plays at once.
  in.QueuePadButton(KeyCode::PadA, true);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyDown(KeyCode::PadA));
}

TEST(InputPadTest, ArrowClaimsAreCountedAndNeverGoBelowNone) {
  Input in;
  in.ClaimArrows(true);
  in.ClaimArrows(true);
  in.ClaimArrows(false);
  EXPECT_TRUE(in.arrowsClaimed());
  in.ClaimArrows(false);
  in.ClaimArrows(false);
  EXPECT_FALSE(in.arrowsClaimed());
  in.ClaimArrows(true);
  EXPECT_TRUE(in.arrowsClaimed()) << "an extra release earlier does not swallow a later claim";
}

}  // namespace
}  // namespace gy
