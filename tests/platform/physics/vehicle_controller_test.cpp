#include "platform/physics/vehicle_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine_fixture.h"
#include "platform/physics/physics.h"

namespace gy {
namespace {

using test::kFrame;

// Counts the trigger contacts its object hears.
class ZoneLog : public ComponentOf<ZoneLog> {
 public:
  static constexpr std::string_view kClassName = "ZoneLog";
  int entered = 0, left = 0;
  void OnTriggerBegin(Collider&) override { ++entered; }
  void OnTriggerEnd(Collider&) override { ++left; }
};

// A 1 km ground plane, a truck at the origin facing +z with four wheel models, and whatever
// walls or zones a test adds.
struct Yard {
  struct Box {
    std::string name;
    Vector3 center, size;
    bool trigger = false;
  };
  // The default start is 5 cm above the ground, so the truck still has to settle on its
  // suspension. The angles are in degrees.
  explicit Yard(std::vector<Box> boxes = {}, Vector3 start = {0, 0.05f, 0}, Vector3 euler = {0, 0, 0}) {
    test::LoadTestScene(engine, [&](Scene& s) {
      SceneObject& ground = s.CreateObject("Ground");
      // The box is 1 m thick about its centre, so lowering it by half of that puts its top at y =
      // 0, the height the tests measure against.
      ground.transform().SetPosition({0, -0.5f, 0});
      ground.AddComponent<BoxCollider>().size = {1000, 1, 1000};
      for (const Box& b : boxes) {
        SceneObject& o = s.CreateObject(b.name);
        o.transform().SetPosition(b.center);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = b.size;
        box.isTrigger = b.trigger;
        // With several triggers the last one's log is kept; without a trigger zone stays null, so
        // only a test that adds one may read it.
        if (b.trigger) zone = &o.AddComponent<ZoneLog>();
      }
      SceneObject& truck = s.CreateObject("Truck");
      truck.transform().SetPosition(start);
      truck.transform().SetEulerAngles(euler);
      // The order has to match the wheel indices of VehicleController, because the tests look
      // models up with VehicleController::FrontLeft and RearLeft.
      const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
      // The models are placed before the truck has its controller, so a default-built one supplies
      // the wheel centres that the real one will start with.
      const VehicleController defaults;
      for (int i = 0; i < 4; ++i) {
        SceneObject& w = s.CreateObject(names[i], &truck);
        w.transform().SetLocalPosition(defaults.wheelCenters[i]);
        // A wheel model lies on its side: its rest rotation must survive the spin and steer.
        w.transform().SetLocalEulerAngles({0, 0, 90});
        models[static_cast<std::size_t>(i)] = &w;
      }
      car = &truck.AddComponent<VehicleController>();
      for (int i = 0; i < 4; ++i) car->wheels[i] = models[static_cast<std::size_t>(i)];
    });
    // A test that wants a parked truck clears this again before its first Hold.
    car->canControl = true;
  }

  // Holds the input for `seconds`, fed every frame as the driving controls do.
  void Hold(float throttle, float steer, float brake, float seconds) {
    // Rounded, because seconds / kFrame can fall just below a whole number and a plain cast would
    // then lose a frame. Passing kFrame itself runs exactly one frame.
    for (int f = 0; f < static_cast<int>(std::lround(seconds / kFrame)); ++f) {
      car->SetDriverInput(throttle, steer, brake);
      engine.Frame(kFrame);
      // Sampled after each frame, since a dip, a lifted wheel or a tip in mid-run may be gone by
      // the end. Once set, tipped stays set.
      lowest = std::min(lowest, position().y);
      fastest = std::max(fastest, car->forwardSpeed());
      fewestGrounded = std::min(fewestGrounded, car->groundedWheels());
      if (car->tippedOver()) tipped = true;
    }
  }
  Vector3 position() const { return car->transform().position(); }
  float yaw() const {
    // The heading is taken from the forward vector laid flat on the ground, so a little pitch or
    // roll does not disturb it. atan2(x, z) gives 0 for +z and 90 for +x, so right turns are
    // positive, and the value wraps at ±180.
    const Vector3 f = car->transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  Rigidbody& body() const { return car->object().RequireComponent<Rigidbody>(); }

  Engine engine;
  VehicleController* car = nullptr;
  std::array<SceneObject*, 4> models{};
  ZoneLog* zone = nullptr;
  // Each starts beyond the wrong end of its range, so the first sampled frame replaces both.
  float lowest = 1e9f, fastest = -1e9f;
  int fewestGrounded = 4;
  bool tipped = false;
};

TEST(VehicleControllerTest, DrivesForwardUpToItsTopSpeedWithTheWheelsTurning) {
  Yard yard;
  yard.Hold(0, 0, 0, 1);  // settles on its suspension
  EXPECT_EQ(yard.car->groundedWheels(), 4);
  EXPECT_NEAR(yard.position().z, 0, 0.05f) << "a truck left alone stands";
  // Settling may have lifted a wheel for a frame, so the count starts afresh and covers the drive
  // alone.
  yard.fewestGrounded = 4;
  const float spinBefore = yard.car->wheelPose(VehicleController::RearLeft).spinDegrees;
  const Quaternion modelBefore = yard.models[0]->transform().localRotation();

  yard.Hold(1, 0, 0, 3);
  EXPECT_GT(yard.position().z, 15) << "full throttle for 3 s";
  EXPECT_EQ(yard.fewestGrounded, 4) << "no wheel left the ground on the way";
  EXPECT_NEAR(yard.position().x, 0, 0.2f) << "straight ahead";
  EXPECT_GT(yard.car->forwardSpeed(), 8);
  EXPECT_EQ(yard.car->groundedWheels(), 4);
  EXPECT_NE(yard.car->wheelPose(VehicleController::RearLeft).spinDegrees, spinBefore);
  EXPECT_NE(yard.models[0]->transform().localRotation(), modelBefore) << "the wheel models follow the spin";
  // The model's axle stays across the truck: its rest rotation (lying on its side) is kept.
  EXPECT_NEAR(std::abs((yard.models[0]->transform().localRotation() * kUp).x), 1, 1e-3f);

  // With the 3 s before, this makes 15 s of full throttle. The upper bound looks at the peak over
  // the whole test, the lower one at the speed in the end, so a truck that overshoots and one that
  // never arrives both fail.
  yard.Hold(1, 0, 0, 12);
  EXPECT_LE(yard.fastest, yard.car->topSpeed + 0.3f) << "the engine eases off at the top speed";
  EXPECT_GT(yard.car->forwardSpeed(), yard.car->topSpeed - 1.5f);
  EXPECT_FALSE(yard.tipped);
}

TEST(VehicleControllerTest, SteersRightAndLeftNarrowingWithSpeed) {
  // Measured values are multiplied by yawSign, so one comparison serves both sides: a yaw of −35
  // on the left turn counts as 35.
  const struct { const char* name; float steer; float yawSign; } cases[] = {
      {"right", 1, 1},
      {"left", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Yard yard;
    yard.Hold(1, 0, 0, 1);
    yard.Hold(0.5f, c.steer, 0, 2);
    EXPECT_GT(yard.yaw() * c.yawSign, 20) << "turned";
    EXPECT_GT(yard.position().x * c.yawSign, 0.5f) << "moved to that side";
    EXPECT_NEAR(yard.car->wheelPose(VehicleController::FrontLeft).steerDegrees, yard.car->steerAngle(), 1e-4f);
    EXPECT_EQ(yard.car->wheelPose(VehicleController::RearLeft).steerDegrees, 0);
    EXPECT_GT(yard.car->steerAngle() * c.yawSign, 0);
    // The front wheel model turns with its wheel (its axle, lying on its side, swings round),
    // the rear one does not.
    const Vector3 frontAxle = yard.models[VehicleController::FrontLeft]->transform().localRotation() * kUp;
    // The 90° rest roll turns the model's own up axis to −x, so kUp run through the local rotation
    // is the axle. Spin about the axle leaves it where it is, which makes its z a sign of steering
    // alone.
    const Vector3 rearAxle = yard.models[VehicleController::RearLeft]->transform().localRotation() * kUp;
    // At rest the axle is −x; steered by θ it is (−cos θ, 0, sin θ).
    EXPECT_NEAR(glm::degrees(std::atan2(frontAxle.z, -frontAxle.x)), yard.car->steerAngle(), 0.01f);
    EXPECT_NEAR(rearAxle.z, 0, 1e-4f);
  }
  // A controller outside any scene will do, as SteerLimit needs only the settings and a speed. The
  // limit falls from maxSteerAngle at a standstill to highSpeedSteerAngle at the top speed and
  // stays there beyond it. The negative case shows that the size of the speed counts, not its
  // direction.
  VehicleController car;
  EXPECT_EQ(car.SteerLimit(0), car.maxSteerAngle);
  EXPECT_EQ(car.SteerLimit(car.topSpeed), car.highSpeedSteerAngle);
  EXPECT_EQ(car.SteerLimit(-2 * car.topSpeed), car.highSpeedSteerAngle);
  EXPECT_LT(car.SteerLimit(car.topSpeed / 2), car.maxSteerAngle);
}

TEST(VehicleControllerTest, FullLockAtTopSpeedKeepsItOnItsWheels) {
  Yard yard;
  yard.Hold(1, 0, 0, 9);
  // Stops the test if the truck is slow, since full lock proves little below the top speed.
  ASSERT_GT(yard.car->forwardSpeed(), yard.car->topSpeed - 1.5f);
  yard.Hold(1, 1, 0, 4);
  // Going straight from one lock to the other throws the truck's weight across, which is harder on
  // it than either turn alone.
  yard.Hold(1, -1, 0, 4);
  EXPECT_FALSE(yard.tipped);
  EXPECT_GE(yard.lowest, -0.2f);
}

TEST(VehicleControllerTest, TheBrakeReversePedalBrakesFirstThenReverses) {
  Yard yard;
  yard.Hold(1, 0, 0, 3);
  const float moving = yard.car->forwardSpeed();
  const float z = yard.position().z;
  // Half a second is long enough to lose more than 2 m/s and short enough that the truck has not
  // yet stopped and backed past z.
  yard.Hold(-1, 0, 0, 0.5f);
  EXPECT_LT(yard.car->forwardSpeed(), moving - 2) << "braking";
  EXPECT_GT(yard.position().z, z) << "still rolling on, not thrown backwards";
  yard.Hold(-1, 0, 0, 8);
  EXPECT_LT(yard.car->forwardSpeed(), -3) << "then reversing";
  // reverseTopSpeed is a positive size while forwardSpeed is negative in reverse, hence the minus
  // sign and the lower bound.
  EXPECT_GE(yard.car->forwardSpeed(), -yard.car->reverseTopSpeed - 0.3f);

  // The brake pedal holds it against the throttle.
  Yard held;
  held.Hold(1, 0, 1, 2);
  EXPECT_NEAR(held.position().z, 0, 0.05f);
}

TEST(VehicleControllerTest, SwitchedOffItBrakesToAHaltAndIgnoresInput) {
  Yard yard;
  yard.Hold(1, 0.3f, 0, 4);
  ASSERT_GT(yard.car->forwardSpeed(), 10);
  yard.car->canControl = false;
  yard.Hold(1, 1, 0, 3);  // the driver's input goes on, and is ignored
  EXPECT_NEAR(yard.car->forwardSpeed(), 0, 0.05f) << "halted";
  // Hold passed a throttle of 1 on each of those frames, so a 0 here shows that the controller did
  // not take it.
  EXPECT_EQ(yard.car->throttleInput(), 0);
  const Vector3 stopped = yard.position();
  yard.Hold(1, 1, 0, 2);
  EXPECT_NEAR(glm::length(yard.position() - stopped), 0, 0.02f) << "stays halted";
  EXPECT_NEAR(yard.car->steerAngle(), 0, 1e-3f) << "the wheels come straight";

  // Switched on again, it drives at once.
  yard.car->canControl = true;
  yard.Hold(1, 0, 0, 1);
  EXPECT_GT(glm::length(yard.position() - stopped), 1);

  Yard parked;
  // Cleared before the first frame, so this truck has never run under control, unlike the one
  // above that had to brake first.
  parked.car->canControl = false;
  parked.Hold(1, 0, 0, 2);
  EXPECT_NEAR(parked.position().z, 0, 0.05f) << "never handed over: never moves";
}

TEST(VehicleControllerTest, HiddenItKeepsItsPlaceAndComesBackThereAtRest) {
  Yard yard;
  yard.Hold(1, 0.2f, 0, 3);
  const Vector3 place = yard.position();
  const Quaternion facing = yard.car->transform().rotation();
  ASSERT_EQ(yard.engine.physics().vehicleCount(), 1);
  yard.car->object().SetActive(false);
  for (int f = 0; f < 180; ++f) yard.engine.Frame(kFrame);
  EXPECT_EQ(yard.engine.physics().vehicleCount(), 0) << "not simulated";
  // Exact equality and no tolerance: with no vehicle simulated, nothing should have touched the
  // transform.
  EXPECT_EQ(yard.position(), place);
  EXPECT_EQ(yard.car->transform().rotation(), facing);

  yard.car->object().SetActive(true);
  // Short on purpose, so that a speed kept from before would still show. At 10 m/s the truck would
  // cover 1 m in this time, ten times what the place check allows.
  yard.Hold(0, 0, 0, 0.1f);
  EXPECT_EQ(yard.engine.physics().vehicleCount(), 1);
  EXPECT_LT(glm::length(yard.position() - place), 0.1f) << "where it was hidden";
  EXPECT_LT(std::abs(yard.car->forwardSpeed()), 0.5f) << "at rest, not at the speed it was hidden with";
  yard.Hold(1, 0, 0, 1);
  EXPECT_GT(glm::length(yard.position() - place), 1) << "and drives on";
}

TEST(VehicleControllerTest, NeverSinksThroughTheGroundAndIgnoresZonesUnderItsWheels) {
  // Dropped from 3 m, then driven in circles over a trigger zone for a long while.
  Yard yard({{"Zone", {0, 0.5f, 20}, {30, 1, 30}, true}}, {0, 3, 0});
  yard.Hold(0, 0, 0, 2);
  EXPECT_EQ(yard.car->groundedWheels(), 4);
  EXPECT_GE(yard.lowest, -0.5f) << "the landing compresses the springs, no more";
  // The landing was allowed to dip to −0.5. Starting over lets the driving part be held to the
  // tighter −0.15.
  yard.lowest = 1e9f;
  // The zone reaches from z = 5 to z = 35, so this run from the origin has to carry the truck into
  // it.
  yard.Hold(1, 0, 0, 2);
  EXPECT_GT(yard.zone->entered, 0) << "the zone hears the truck";
  for (int lap = 0; lap < 4; ++lap) {
    // Even laps hold full left lock and odd ones full right.
    yard.Hold(0.6f, lap % 2 ? 1.0f : -1.0f, 0, 3);
    EXPECT_EQ(yard.car->groundedWheels(), 4) << "a zone is not ground to stand on, lap " << lap;
  }
  EXPECT_GE(yard.lowest, -0.15f);
  EXPECT_FALSE(yard.tipped);
}

TEST(VehicleControllerTest, ATopSpeedRunNeverPassesThroughAWall) {
  const struct { const char* name; float thickness; } cases[] = {{"a thin wall", 0.1f}, {"a wall", 0.4f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The wall is centred on z = 110, so its near face is at 109.95 for the thin one and 109.8 for
    // the other. The distance gives the truck room to reach its top speed first.
    Yard yard({{"Wall", {0, 2, 110}, {40, 4, c.thickness}}});
    float furthest = 0;
    for (int f = 0; f < static_cast<int>(8 / kFrame); ++f) {
      // One frame per Hold, so the position is read after each of them; a truck that went into the
      // wall and was pushed back out would otherwise leave no trace.
      yard.Hold(1, 0, 0, kFrame);
      furthest = std::max(furthest, yard.position().z);
    }
    EXPECT_GT(yard.fastest, yard.car->topSpeed - 1.5f) << "it met the wall at top speed";
    // Adding 2.1 m goes from the truck's origin to its front. The origin may therefore reach z =
    // 108.4 in passing, but has to end below 107.9.
    EXPECT_LT(furthest + 2.1f, 110.5f) << "its front never got far into the wall";
    EXPECT_LT(yard.position().z + 2.1f, 110) << "it stays before the wall";
    EXPECT_GE(yard.lowest, -0.2f);
  }
}

TEST(VehicleControllerTest, AFallOntoAThinRoofLandsOnIt) {
  // 80 m down it meets the roof at 40 m/s: a step carries it twice its half height, which a
  // contact alone would push on through the roof; the substeps keep it on top.
  Yard yard({{"Roof", {0, 20, 0}, {30, 0.1f, 30}}}, {0, 100, 0});
  // Speeding up evenly from 0 to 40 m/s, the truck averages 20 m/s and needs about 4 s for the 80
  // m, which leaves some 2 s to settle.
  yard.Hold(0, 0, 0, 6);
  EXPECT_NEAR(yard.position().y, 20, 0.3f);
  EXPECT_EQ(yard.car->groundedWheels(), 4);
}

TEST(VehicleControllerTest, ATippedOverTruckIsSetBackOnItsWheels) {
  // On its roof: it rights itself after lying still for rightAfterSeconds.
  Yard roof({}, {0, 2.5f, 0}, {0, 30, 180});
  // Enough to drop and come to lie, but too short for the self-righting, which the next line must
  // find still to come.
  roof.Hold(0, 0, 0, 1.5f);
  ASSERT_TRUE(roof.car->tippedOver());
  // The wait follows the setting, with a second more for the truck to be set back and settle.
  roof.Hold(0, 0, 0, roof.car->rightAfterSeconds + 1);
  EXPECT_FALSE(roof.car->tippedOver());
  EXPECT_EQ(roof.car->groundedWheels(), 4);
  EXPECT_NEAR(roof.yaw(), 30, 1) << "facing the way it faced";
  roof.Hold(1, 0, 0, 1);
  EXPECT_GT(roof.car->forwardSpeed(), 2) << "and drives on";

  // On its side: the operation a button binds rights it at once, where it lies.
  Yard side({}, {5, 1.5f, 5}, {0, 0, 90});
  side.car->rightAfterSeconds = -1;  // no self-righting here
  side.Hold(0, 0, 0, 2);
  ASSERT_TRUE(side.car->tippedOver());
  const Vector3 lying = side.position();
  side.car->CallOperation("Reset");
  side.Hold(0, 0, 0, 1);
  EXPECT_FALSE(side.car->tippedOver());
  EXPECT_EQ(side.car->groundedWheels(), 4);
  // Height is left out: righting the truck changes it, and only a shift along the ground would
  // count as moving it.
  EXPECT_LT(glm::length(Vector3{side.position().x - lying.x, 0, side.position().z - lying.z}), 1.5f);
  // Keeps watching for a while, in case the truck stands up only to topple again.
  side.Hold(0, 0, 0, 5);
  EXPECT_FALSE(side.car->tippedOver());
}

// Perched on a crate, on its wheels but carried by none: righted by itself after a while, or by
// the operation at once, it is set down clear of the crate, on the road where the scene has
// one (facing along it, the way nearer its heading), else beside where it was.
TEST(VehicleControllerTest, ATruckHeldUpOnACrateIsSetDownClearOfIt) {
  const struct {
    const char* name;
    bool withRoad;
    bool byItself;
  } cases[] = {{"by itself, no road", false, true}, {"by the button, no road", false, false}, {"onto the road", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Yard yard({{"Crate", {0, 0.75f, 0}, {1.5f, 1.5f, 1.5f}}}, {0, 1.6f, 0}, {0, 10, 0});
    if (c.withRoad) yard.car->roads.push_back({{20, 0, 0}, 6, 40, 90});  // along x, from 0 to 40
    if (!c.byItself) yard.car->rightAfterSeconds = yard.car->stuckAfterSeconds = -1;
    yard.Hold(0, 0, 0, 1);
    ASSERT_LT(yard.car->groundedWheels(), 3) << "perched";
    ASSERT_TRUE(yard.car->heldUp());
    if (c.byItself) yard.Hold(0, 0, 0, yard.car->rightAfterSeconds + 0.5f);
    else yard.car->CallOperation("Reset");
    yard.Hold(0, 0, 0, 1);
    EXPECT_EQ(yard.car->groundedWheels(), 4);
    EXPECT_FALSE(yard.car->heldUp());
    const Transform& t = yard.car->transform();
    EXPECT_FALSE(yard.engine.physics().BoxOverlapsSolid(t.TransformPoint({0, 0.95f, 0}), {1, 0.5f, 2.2f}, t.rotation(),
                                                        &yard.body()))
        << "clear of the crate";
    if (c.withRoad) {
      EXPECT_NEAR(yard.yaw(), 90, 1) << "along the road";
      EXPECT_NEAR(yard.position().z, 0, 0.5f);
      EXPECT_GT(yard.position().x, 2.5f);
      EXPECT_LT(yard.position().x, 8);
    } else {
      EXPECT_NEAR(yard.yaw(), 10, 1) << "facing the way it faced";
      EXPECT_LT(glm::length(yard.position()), 6) << "beside where it was";
    }
    yard.Hold(1, 0, 0, 1);
    EXPECT_GT(yard.car->forwardSpeed(), 2) << "and drives on";
  }
}

TEST(VehicleControllerTest, SameInputsGiveTheSamePoses) {
  auto run = [] {
    Yard yard({{"Wall", {3, 1, 40}, {4, 2, 1}}});
    yard.Hold(1, 0, 0, 2);
    yard.Hold(1, 0.6f, 0, 1.5f);
    yard.Hold(-1, -1, 0, 2);
    yard.car->Reset();
    yard.Hold(1, 0.1f, 0, 4);
    std::vector<float> out;
    const Vector3 p = yard.position();
    const Quaternion q = yard.car->transform().rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    for (int i = 0; i < 4; ++i) {
      const auto& w = yard.car->wheelPose(i);
      out.insert(out.end(), {w.localPosition.y, w.spinDegrees, w.steerDegrees});
    }
    return out;
  };
  EXPECT_EQ(run(), run());
}

TEST(VehicleControllerTest, AWheelOutsideTheFourRaisesAndAWrongWheelCountIsMended) {
  VehicleController car;
  EXPECT_THROW(car.wheelPose(4), IndexOutOfRangeError);
  EXPECT_THROW(car.wheelPose(-1), IndexOutOfRangeError);
  EXPECT_THROW(car.wheels[4], IndexOutOfRangeError);

  // A scene that listed five wheel models and two centres: one error line each, and the
  // truck drives on four wheels.
  Engine engine;
  VehicleController* truck = nullptr;
  test::LoadTestScene(engine, [&](Scene& s) {
    SceneObject& ground = s.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {100, 1, 100};
    truck = &s.CreateObject("Truck").AddComponent<VehicleController>();
    // The list already has its four slots, so this makes five. Those four stay without a model,
    // and the truck is still expected to drive.
    truck->wheels.push_back(&s.CreateObject("Spare"));
    truck->wheelCenters.items().resize(2);
  });
  // Comparing the whole list pins the wording and the order, and shows that nothing else was
  // reported.
  EXPECT_EQ(test::Errors(engine.log()),
            (std::vector<std::string>{"VehicleController on 'Truck': wheelCenters has 2 entries for 4 wheels",
                                      "VehicleController on 'Truck': wheels has 5 entries for 4 wheels"}));
  truck->canControl = true;
  for (int f = 0; f < 120; ++f) {
    truck->SetDriverInput(1, 0, 0);
    engine.Frame(kFrame);
  }
  // Four grounded wheels show that the two missing centres were filled in.
  EXPECT_EQ(truck->groundedWheels(), 4);
  EXPECT_GT(truck->transform().position().z, 2);
}

}  // namespace
}  // namespace gy
