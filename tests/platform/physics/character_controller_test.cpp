/*
 * Drives a CharacterController through a real engine and checks its walking, turning, wall
 * sliding, trigger contacts and repeatability. A Walk builds the scene in its constructor and
 * keeps pointers to the components the tests use. A test then sets an input and speed multiplier,
 * advances the engine by frames and reads back the position, yaw, animator "Speed" or contact
 * logs. The input persists between frames, so one SetMoveInput call can drive a whole run.
 * Expected distances follow from 5 m/s times the multiplier, in physics steps of 0.02 s.
 */
#include "platform/physics/character_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine_fixture.h"
#include "platform/physics/physics.h"
#include "platform/render/animator.h"

namespace gy {
namespace {

using test::kFrame;

// Notes "Enter:Other" / "Exit:Other" for every trigger contact its object hears.
class ContactLog : public ComponentOf<ContactLog> {
 public:
  static constexpr std::string_view kClassName = "ContactLog";
  std::vector<std::string> lines;
  // The other object's name is copied into the line, so the log can still be compared when that
  // object is no longer around.
  void OnTriggerBegin(Collider& other) override { lines.push_back("Enter:" + other.object().name()); }
  void OnTriggerEnd(Collider& other) override { lines.push_back("Exit:" + other.object().name()); }
};

// A floor, a walking character at the origin facing +z, and whatever walls or zones a test
// adds before the scene loads.
struct Walk {
  struct Box {
    std::string name;
    Vector3 center, size;
    bool trigger = false;
  };
  // Boxes are solid unless their trigger flag is set. A negative cameraYaw means no camera, which
  // leaves the controller's camera unset; 0 is a real yaw and does create one.
  explicit Walk(std::vector<Box> boxes = {}, float cameraYaw = -1) {
    test::LoadTestScene(engine, [&](Scene& s) {
      SceneObject& floor = s.CreateObject("Floor");
      // The floor is 1 m thick and centred at -0.5, which puts its top at y = 0, 1 cm below the
      // character's starting height.
      floor.transform().SetPosition({0, -0.5f, 0});
      floor.AddComponent<BoxCollider>().size = {100, 1, 100};
      for (const Box& b : boxes) {
        SceneObject& o = s.CreateObject(b.name);
        o.transform().SetPosition(b.center);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = b.size;
        box.isTrigger = b.trigger;
        // One pointer serves all boxes: with several triggers it keeps the log of the last, and
        // with none it stays null, so only tests that pass a trigger may read it.
        if (b.trigger) zoneLog = &o.AddComponent<ContactLog>();
      }
      SceneObject& body = s.CreateObject("Character");
      body.transform().SetPosition({0, 0.01f, 0});
      animator = &body.AddComponent<Animator>();
      walker = &body.AddComponent<CharacterController>();
      ownLog = &body.AddComponent<ContactLog>();
      if (cameraYaw >= 0) {
        SceneObject& cam = s.CreateObject("Camera");
        // The camera also looks 20° downwards. The cases still expect full horizontal speed and no
        // vertical movement, so only its yaw may steer the character.
        cam.transform().SetEulerAngles({20, cameraYaw, 0});
        walker->camera = &cam;
      }
    });
  }
  Vector3 position() const { return walker->transform().position(); }

  Engine engine;
  CharacterController* walker = nullptr;
  Animator* animator = nullptr;
  ContactLog* ownLog = nullptr;
  ContactLog* zoneLog = nullptr;
};

TEST(CharacterControllerTest, WalksAtBaseSpeedTimesMultiplierAlongTheCameraYaw) {
  // Scales a unit diagonal to its share per axis: input {3, 3} is cut to length 1, so at 2 m/s
  // each axis gets about 1.41 m/s.
  const float s = 1 / std::sqrt(2.0f);
  struct Case {
    const char* name;
    Vector2 input;
    float cameraYaw;  // -1: no camera
    float multiplier;
    Vector3 perSecond;
  } cases[] = {
      {"forward, no camera, the start multiplier", {0, 1}, -1, 0.4f, {0, 0, 2}},
      {"carrying a small part", {0, 1}, -1, 0.3f, {0, 0, 1.5f}},
      {"carrying a big part", {0, 1}, -1, 0.2f, {0, 0, 1}},
      {"forward is the camera's yaw", {0, 1}, 90, 0.4f, {2, 0, 0}},
      {"right of a camera looking back", {1, 0}, 180, 0.4f, {-2, 0, 0}},
      {"a long diagonal is cut to length 1", {3, 3}, -1, 0.4f, {2 * s, 0, 2 * s}},
      {"half a stick, half the speed", {0, -0.5f}, -1, 0.4f, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh engine and starts at the origin, so the distance moved is simply the
    // end position less the 1 cm starting height.
    Walk walk({}, c.cameraYaw);
    walk.walker->moveSpeedMultiplier = c.multiplier;
    walk.walker->SetMoveInput(c.input);
    walk.engine.RunFrames(120, kFrame);  // 2 s of game time, 100 physics steps
    const Vector3 moved = walk.position() - Vector3(0, 0.01f, 0);
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(moved[axis], 2 * c.perSecond[axis], 1e-3f) << c.name;
    // The animator receives the speed in metres per second, not the stick's deflection: half a
    // stick at multiplier 0.4 gives 0.5 × 5 × 0.4 = 1.
    EXPECT_NEAR(walk.animator->GetFloat("Speed"), glm::length(c.perSecond), 1e-3f) << c.name;
  }
}

TEST(CharacterControllerTest, StandsWithoutInputAndWhilePaused) {
  Walk walk;
  walk.engine.RunFrames(30, kFrame);
  // The comparison is exact: an idle character must neither settle onto the floor from its 1 cm
  // gap nor drift.
  EXPECT_EQ(walk.position(), Vector3(0, 0.01f, 0));
  EXPECT_EQ(walk.animator->GetFloat("Speed"), 0.0f);

  walk.walker->SetMoveInput({0, 1});
  walk.engine.clock().timeScale = 0;
  walk.engine.RunFrames(30, kFrame);
  EXPECT_EQ(walk.position(), Vector3(0, 0.01f, 0));
  // One NaN component discards the whole input; keeping the valid 1 would still set the character
  // walking.
  walk.walker->SetMoveInput({NAN, 1});
  EXPECT_EQ(walk.walker->moveInput(), Vector2(0, 0));
}

TEST(CharacterControllerTest, TurnsTheShorterWayToFaceTheDirectionOfTravel) {
  Walk walk;
  auto yaw = [&] { return walk.walker->transform().eulerAngles().y; };
  walk.walker->SetMoveInput({1, 0});  // to the right: +x, a quarter turn clockwise
  walk.engine.Frame(0.02f);           // one physics step: 720°/s × 0.02 s
  EXPECT_NEAR(yaw(), 14.4f, 1e-3f);
  // 75.6° remain, which is six steps at 14.4° with the last one cut short. Ten frames hold about
  // eight steps, so this also checks that the turn stops at 90° without overshooting.
  walk.engine.RunFrames(10, kFrame);
  EXPECT_NEAR(yaw(), 90, 1e-3f);
  EXPECT_NEAR(walk.walker->transform().forward().x, 1, 1e-5f);

  // This direction has a yaw of about 269.4°, 179.4° clockwise from 90° but 180.6° the other way.
  // The small backward part avoids a tie at exactly 180°, where either way would be equally short.
  walk.walker->SetMoveInput({-1, -0.01f});  // almost straight back: turns on through south
  walk.engine.Frame(0.02f);
  EXPECT_NEAR(yaw(), 104.4f, 1e-2f);
  walk.walker->turnSpeed = 0;  // turns at once
  walk.walker->SetMoveInput({0, 1});
  walk.engine.Frame(0.02f);
  EXPECT_NEAR(yaw(), 0, 1e-3f);
}

TEST(CharacterControllerTest, StopsAtWallsAndSlidesAlongThemWithoutTunnelling) {
  // A 5 cm wall whose near face is at z = 3; the capsule's radius is 0.3 m.
  const Walk::Box wall{"Wall", {0, 1, 3.025f}, {20, 2, 0.05f}};
  // At multiplier 10 the character covers 50 × 0.02 = 1 m per step, twenty times the wall's
  // thickness, so testing for overlap only at the end of a step could miss the wall.
  struct Case {
    const char* name;
    float multiplier;
    float frame;
    Vector2 input;
  } cases[] = {
      {"walking", 0.4f, kFrame, {0, 1}},
      {"at full speed and the longest frame", 1.0f, 1.0f / 3, {0, 1}},
      {"ten times faster: a metre per step", 10.0f, 1.0f / 3, {0, 1}},
  };
  for (const Case& c : cases) {
    Walk walk({wall});
    walk.walker->moveSpeedMultiplier = c.multiplier;
    walk.walker->SetMoveInput(c.input);
    // The maximum over all frames is kept because the final position alone would hide a character
    // that went into the wall and was pushed back out.
    float furthest = 0;
    for (float t = 0; t < 4; t += c.frame) {  // 4 s: long enough to reach the wall walking
      walk.engine.Frame(c.frame);
      furthest = std::max(furthest, walk.position().z);
    }
    EXPECT_LE(furthest + 0.3f, 3.0f + 1e-3f) << c.name;
    EXPECT_GT(walk.position().z + 0.3f, 3.0f - 0.05f) << c.name;  // and it got there
    // Although the input still pushes forward, "Speed" must drop to almost zero: it reflects the
    // movement achieved, not the one requested.
    EXPECT_LT(walk.animator->GetFloat("Speed"), 0.01f) << c.name;
  }

  // Pushed diagonally into the wall it goes on along it at the speed across.
  Walk walk({wall});
  // This input has length 1, giving 1.2 m/s across and 1.6 m/s forward. The centre can advance 2.7
  // m before the capsule touches, which takes about 1.7 s and leaves over a second of sliding.
  walk.walker->SetMoveInput({0.6f, 0.8f});
  walk.engine.RunFrames(180, kFrame);  // 3 s: at the wall after 1.7 m forward
  EXPECT_LE(walk.position().z + 0.3f, 3.0f + 1e-3f);
  // The full 3.6 m sideways is expected, less 5 cm, so neither reaching the wall nor rubbing along
  // it may slow the sideways part.
  EXPECT_GT(walk.position().x, 0.6f * 2 * 3 - 0.05f);
  EXPECT_NEAR(walk.walker->velocity().x, 1.2f, 0.02f);
}

TEST(CharacterControllerTest, TriggerVolumesReportTheCharacterComingAndGoing) {
  // A 2 m pick-point zone from z = 2 to 4; the character walks through it and on.
  Walk walk({{"PickZone", {0, 1, 3}, {2, 2, 2}, true}});
  walk.walker->SetMoveInput({0, 1});
  std::vector<float> enteredAt, leftAt;
  for (int i = 0; i < 240; ++i) {
    // Comparing the log's length before and after each frame ties a contact to the position at
    // which it was reported.
    const std::size_t before = walk.zoneLog->lines.size();
    walk.engine.Frame(kFrame);
    if (walk.zoneLog->lines.size() > before) {
      (walk.zoneLog->lines.back().starts_with("Enter") ? enteredAt : leftAt).push_back(walk.position().z);
    }
  }
  // Exactly one pair per side: staying inside must not repeat the entry, and the zone must not
  // block the character as a solid box would.
  EXPECT_EQ(walk.zoneLog->lines, (std::vector<std::string>{"Enter:Character", "Exit:Character"}));
  EXPECT_EQ(walk.ownLog->lines, (std::vector<std::string>{"Enter:PickZone", "Exit:PickZone"}));
  // These checks abort the test on failure, since the lines below index the first element.
  ASSERT_EQ(enteredAt.size(), 1u);
  ASSERT_EQ(leftAt.size(), 1u);
  // Contacts are noticed only on physics steps, and at 2 m/s a step covers 4 cm, hence the 5 cm
  // tolerance around 1.7 and 4.3.
  EXPECT_NEAR(enteredAt[0], 2 - 0.3f, 0.05f);  // the capsule's front touches the zone
  EXPECT_NEAR(leftAt[0], 4 + 0.3f, 0.05f);     // its back leaves it
}

TEST(CharacterControllerTest, SameInputsGiveTheSamePositions) {
  auto play = [] {
    Walk walk({{"Wall", {1, 1, 2}, {3, 2, 0.2f}}, {"Post", {-1.5f, 1, 1}, {0.4f, 2, 0.4f}}}, 30);
    std::vector<Vector3> track;
    const Vector2 inputs[] = {{0, 1}, {-1, 0.2f}, {0.7f, 0.7f}, {0, -1}, {1, 0}};
    for (int i = 0; i < 300; ++i) {
      // The direction changes every 37 frames and wraps round after five, so the 300 frames cover
      // nine stretches, the first four directions being used twice.
      walk.walker->SetMoveInput(inputs[(i / 37) % 5]);
      walk.walker->moveSpeedMultiplier = i < 150 ? 0.4f : 0.2f;
      // Frames of 1/60 s and 1/45 s lie on either side of the 0.02 s step, so the number of steps
      // per frame varies during the run.
      walk.engine.Frame(i % 3 == 0 ? kFrame : 1.0f / 45);
      track.push_back(walk.position());
      track.push_back(walk.walker->transform().eulerAngles());
    }
    return track;
  };
  const std::vector<Vector3> first = play();
  // Each call builds its own engine, and the floats are compared without tolerance, so even a
  // rounding difference between the two runs fails.
  EXPECT_EQ(first, play());
  EXPECT_NE(first.front(), first.back());
}

}  // namespace
}  // namespace gy
