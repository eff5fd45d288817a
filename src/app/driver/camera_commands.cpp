/*
 * Reports where the lens of the drawn camera stands and whether it can see what it follows, as a
 * struct for C++ callers and as a command's reply. ReadCameraView fills the struct in stages and
 * returns early, so the fields of a stage that does not apply keep their defaults; a null camera
 * or target means the fields after it say nothing. The command only turns that struct into JSON.
 */
#include "app/driver/camera_commands.h"

#include "app/driver/automation_driver.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/follow_camera.h"
#include "platform/render/render.h"

namespace gy {
namespace {

Vector3 CentreOf(const SceneObject& target) {
  // The first enabled collider that is not a trigger wins. Its center is in the object's own
  // space, so it goes through the transform to reach world space.
  for (const auto& component : target.components()) {
    const auto* c = dynamic_cast<const Collider*>(component.get());
    if (c != nullptr && c->isActiveAndEnabled() && !c->isTrigger) return target.transform().TransformPoint(c->center);
  }
  return target.transform().position();
}

std::string KindOf(const SceneObject& target) {
  // The order decides for an object that has both controllers: it is a "character".
  if (target.GetComponent<CharacterController>() != nullptr) return "character";
  if (target.GetComponent<VehicleController>() != nullptr) return "truck";
  return "object";
}

// Nothing solid but the target itself lies on the segment. The ray leaves out what holds the
// lens (that is `inside`); the target's own collider, met first, means the way was clear.
bool Sees(Engine& e, Vector3 from, Vector3 to, const SceneObject& target) {
  const Vector3 line = to - from;
  const float length = glm::length(line);
  // The negated test also catches a NaN length. A lens this close to the centre gives the ray no
  // usable direction, so the way counts as clear.
  if (!(length > 1e-4f)) return true;
  RaycastHit hit;
  if (!e.physics().Raycast(from, line, hit, length, false)) return true;
  // A collider on a child of the target counts as the target, so its own parts do not block the
  // view of it.
  return hit.collider && hit.collider->object().IsAtOrBelow(target);
}

void CameraCommand(Engine& e, const DriverArgs& args, DriverValue& reply) {
  args.NoMoreThan(0);
  const CameraView view = ReadCameraView(e);
  if (view.camera == nullptr) throw DriverError("no camera draws the scene");
  reply.Set("camera", view.camera->object().Path());
  reply.Set("position", view.position);
  if (view.target == nullptr) {
    // Written as null rather than left out, so scripts find both keys in every successful reply.
    reply.Set("target", DriverValue());
    reply.Set("sees", DriverValue());
  } else {
    DriverValue target = DriverValue::Object();
    target.Set("kind", view.targetKind);
    target.Set("path", view.target->Path());
    target.Set("centre", view.centre);
    reply.Set("target", std::move(target));
    reply.Set("sees", view.sees);
  }
  reply.Set("inside", view.inside());
  if (view.inside()) reply.Set("insideOf", view.insideOf->Path());
}

}  // namespace

CameraView ReadCameraView(Engine& engine) {
  CameraView view;
  const Camera* camera = MainCamera(engine);
  if (camera == nullptr) return view;
  view.camera = camera;
  view.position = camera->transform().position();
  // Looked up before the returns below, so `inside` also holds for a camera that follows nothing.
  if (const Collider* holder = engine.physics().SolidColliderAt(view.position)) view.insideOf = &holder->object();
  const FollowCamera* follow = camera->object().GetComponent<FollowCamera>();
  if (follow == nullptr || !follow->target) return view;
  const SceneObject& target = *follow->target;
  view.target = &target;
  view.targetKind = KindOf(target);
  view.centre = CentreOf(target);
  view.sees = Sees(engine, view.position, view.centre, target);
  return view;
}

void AddCameraCommand(AutomationDriver& driver, Engine& engine) {
  driver.AddCommand(
      "camera", [&engine](const DriverArgs& args, DriverValue& reply) { CameraCommand(engine, args, reply); }, "camera");
}

}  // namespace gy
