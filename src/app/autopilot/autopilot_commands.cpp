/*
 * Adds commands that play the game through its shown controls: a walk to a point, a held drive and
 * a whole mission, beside the camera and guide commands. Each of the three handlers here reads its
 * arguments before it touches a control, then alternates one decision with one frame until its
 * goal, its frame limit or a quit request stops it. The walk and the drive report where they ended
 * even when cut short, while a mission that does not complete is an error.
 */
#include "app/autopilot/autopilot_commands.h"

#include <string>

#include <fmt/format.h>

#include "app/driver/automation_driver.h"
#include "app/driver/camera_commands.h"
#include "app/autopilot/crane_autopilot.h"
#include "app/driver/driver_commands.h"
#include "app/autopilot/mission_autopilot.h"
#include "app/autopilot/outdoor_autopilot.h"
#include "app/autopilot/screen_reading.h"
#include "app/autopilot/truck_driver.h"
#include "app/autopilot/walker.h"
#include "app/driver/guide_commands.h"
#include "crane/walking_controls.h"
#include "platform/core/engine.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/sdk/driving_controls.h"
#include "platform/ui/button.h"

namespace gy {
namespace {

// A walk ends this near its point: the character's capsule is 0.3 m across its middle.
constexpr float kArrivedWithin = 0.3f;
// Applies when `autopilot` is given no SECONDS; at 60 frames a second it comes to 36,000 frames.
constexpr double kDefaultAutopilotSeconds = 600;

// Serves the error messages, so it must give a printable name even when no scene is active.
std::string ActiveSceneName(Engine& e) {
  const Scene* s = e.scenes().GetActiveScene();
  return s != nullptr ? s->name() : std::string("none");
}

// Seconds of play as frames, bounded as `step` is.
long long FramesFor(const AutomationDriver& d, const DriverArgs& args, double seconds) {
  // Zero passes: a walk or drive of 0 s runs no frame and just reports the present position.
  if (seconds < 0) throw args.Fail("SECONDS must not be negative");
  return d.FramesIn(seconds, args);
}

// Running out of time is not an error here: the reply then says `arrived` false, and the caller
// decides.
void Walk(AutomationDriver& d, Engine& e, const DriverArgs& args, DriverValue& reply) {
  const Vector2 point(static_cast<float>(args.Number(0, "X")), static_cast<float>(args.Number(1, "Z")));
  const long long limit = FramesFor(d, args, args.Number(2, "SECONDS"));
  args.NoMoreThan(3);
  WalkingControls* controls = ShownWalkingControls(e);
  if (controls == nullptr) {
    throw DriverError(fmt::format("no walking controls are shown (the active scene is '{}')", ActiveSceneName(e)));
  }
  // The stick lies among the panel's buttons: what covers them keeps a thumb off it too.
  if (SceneObject* pad = FirstButtonUnder(controls->object())) {
    // Called only for its exception, which is thrown again with the walk named as what failed.
    try {
      PressableButton(d, e, *pad);
    } catch (const DriverError& why) {
      throw DriverError(fmt::format("the walking controls cannot be reached: {}", why.what()));
    }
  }
  Walker walker(*controls);
  // Measured in X and Z only: for the point (3, 4), a walker at (3, 3.8) is 0.2 m off and has
  // arrived.
  const auto arrived = [&] { return glm::length(point - walker.floor()) <= kArrivedWithin; };
  long long ran = 0;
  // The thumb stays on the stick while the controls are up: a close-up that hides them
  // ends the walk where it is.
  while (ran < limit && !arrived() && ShownWalkingControls(e) == controls) {
    walker.PushToward(point);
    ran += d.RunFrames(1);
    if (d.quitRequested()) break;
  }
  // The stick is let go only through the same controls that were pushed, and only while they are
  // still shown.
  if (ShownWalkingControls(e) == controls) walker.Release();
  reply.Set("frames", ran);
  reply.Set("position", walker.position());
  reply.Set("arrived", arrived());
}

// A pedal or the steering, −1 to 1.
float Travel(const DriverArgs& args, std::size_t i, std::string_view what) {
  // A value out of range is refused, not clamped: 1.5 fails, and the message quotes the word as
  // given.
  const double v = args.Number(i, what);
  if (v < -1 || v > 1) throw args.Fail(fmt::format("{} must lie between -1 and 1, got {}", what, args.Word(i, what)));
  return static_cast<float>(v);
}

void Drive(AutomationDriver& d, Engine& e, const DriverArgs& args, DriverValue& reply) {
  const float throttle = Travel(args, 0, "THROTTLE");
  const float steer = Travel(args, 1, "STEER");
  const long long limit = FramesFor(d, args, args.Number(2, "SECONDS"));
  args.NoMoreThan(3);
  DrivingControls* controls = ShownDrivingControls(e);
  if (controls == nullptr) {
    throw DriverError(fmt::format("no driving controls are shown (the active scene is '{}')", ActiveSceneName(e)));
  }
  TruckDriver hands(d, e, *controls);
  long long ran = 0;
  try {
    // The fingers stay on while the controls are up: the parking that takes them away (the
    // driver getting out) ends the drive where it is.
    while (ran < limit && controls->isActiveAndEnabled()) {
      // Holding is renewed before every frame, so controls that become unreachable midway raise
      // the error caught below.
      hands.Hold(throttle, steer);
      ran += d.RunFrames(1);
      if (d.quitRequested()) break;
    }
  } catch (const DriverError& why) {
    throw DriverError(fmt::format("the driving controls cannot be reached: {}", why.what()));
  }
  hands.Release();
  // No frame runs after the release, so these figures describe the truck at the end of the held
  // drive, before any coasting.
  const VehicleController& truck = hands.truck();
  reply.Set("frames", ran);
  reply.Set("position", truck.transform().position());
  reply.Set("speed", truck.forwardSpeed());
  reply.Set("heading", HeadingDegrees(truck.object()));
}

void Autopilot(AutomationDriver& d, Engine& e, const DriverArgs& args, DriverValue& reply) {
  const long long limit = FramesFor(d, args, args.size() > 0 ? args.Number(0, "SECONDS") : kDefaultAutopilotSeconds);
  args.NoMoreThan(1);
  const MissionAutopilotKind* kind = nullptr;
  // The first kind that accepts the running scene wins, so the order of the table matters.
  for (const MissionAutopilotKind& k : MissionAutopilotKinds()) {
    if (k.runs(e)) {
      kind = &k;
      break;
    }
  }
  if (kind == nullptr) {
    throw DriverError(fmt::format("no mission it can play is running (the active scene is '{}')", ActiveSceneName(e)));
  }
  std::unique_ptr<MissionAutopilot> pilot = kind->make(d, e);
  long long ran = 0;
  try {
    while (true) {
      // Acting comes before the limit check, so a mission finished by the last allowed frame still
      // counts: with a limit of 2 it acts three times around two frames.
      if (pilot->Act() == MissionAutopilot::Step::Completed) break;
      if (ran >= limit) throw DriverError(fmt::format("not finished after {} frames: {}", ran, pilot->Where()));
      ran += d.RunFrames(1);
      if (d.quitRequested()) throw DriverError("the game quit during the mission");
    }
  } catch (...) {
    // Whatever the failure, the pilot's hold on the controls is dropped before the same exception
    // goes on to the caller.
    pilot->LetGo();
    throw;
  }
  reply.Set("mission", kind->name);
  reply.Set("frames", ran);
  // The autoplay benchmark searches the reply for this outcome, so the two must change together.
  reply.Set("outcome", "completed");
}

}  // namespace

// Built on the first call and shared from then on; a new kind of mission becomes playable by
// joining this list.
const std::vector<MissionAutopilotKind>& MissionAutopilotKinds() {
  static const std::vector<MissionAutopilotKind> kinds{
      CraneAutopilotKind(),
      OutdoorAutopilotKind(),
  };
  return kinds;
}

// The handlers keep references to the driver and the engine, so both must outlive any command run.
void AddAutopilotCommands(AutomationDriver& driver, Engine& engine) {
  AddCameraCommand(driver, engine);
  AddGuideCommand(driver, engine);
  driver.AddCommand(
      "walk", [&driver, &engine](const DriverArgs& args, DriverValue& reply) { Walk(driver, engine, args, reply); },
      "walk X Z SECONDS");
  driver.AddCommand(
      "drive", [&driver, &engine](const DriverArgs& args, DriverValue& reply) { Drive(driver, engine, args, reply); },
      "drive THROTTLE STEER SECONDS");
  driver.AddCommand(
      "autopilot",
      [&driver, &engine](const DriverArgs& args, DriverValue& reply) { Autopilot(driver, engine, args, reply); },
      "autopilot [SECONDS]");
}

}  // namespace gy
