/*
 * Casts a ray straight down on each frame and, over a tagged point, compares facing directions to
 * decide whether to offer its button. The point is stored in Player_Controller before the button
 * is shown, because the button's action works on that stored point. This gives a second way to a
 * button besides the controller's own trigger entry.
 */
#include "crane/ray_cast_controller_script.h"

#include <algorithm>
#include <cmath>

#include "crane/player_controller.h"
#include "crane/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/instance.h"
#include "platform/physics/physics.h"

namespace gy {

namespace {

// The angle in degrees (0 to 180) between two directions.
float AngleBetween(Vector3 a, Vector3 b) {
  const float la = glm::length(a), lb = glm::length(b);
  // A direction without length would divide by zero below; the result 0 counts as facing exactly
  // the same way.
  if (la <= 0 || lb <= 0) return 0;
  // Rounding can push the cosine slightly past 1, where acos returns NaN and every limit test
  // would fail.
  const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return glm::degrees(std::acos(c));
}

}  // namespace

void RayCastControllerScript::OnCreate() { PublishInstance(instance, *this); }

void RayCastControllerScript::OnFrame() {
  RaycastHit hit;
  if (!Raycast(engine(), transform().position(), Vector3(0, -1, 0), hit)) return;
  SceneObject& point = hit.collider->object();
  const bool big = point.CompareTag(Player_Controller::kPickPointBigTag);
  const bool small = point.CompareTag(Player_Controller::kPickPointTag);
  const bool drop = point.CompareTag(Player_Controller::kDropPointTag);
  if (!big && !small && !drop) return;

  angle = AngleBetween(hit.transform().forward(), transform().forward());
  Player_Controller& player = *Player_Controller::instance;
  UIManager& hud = *UIManager::instance;
  // The limits are exclusive: at 25° a small pick point is offered but a big one is not, and at
  // exactly 10° a big one is still refused.
  if (big && angle < kBigPickDegrees) {
    player.pickpointSmallObj = &point;
    hud.pickpointBigObjBtn->SetActive(true);
  } else if (small && angle < kSmallPickDegrees) {
    player.pickpointSmallObj = &point;
    hud.pickpointSmallObjBtn->SetActive(true);
  } else if (drop && angle < kDropDegrees) {
    player.DropPointSmallObj = &point;
    hud.DropPointObjBtn->SetActive(true);
  }
}

}  // namespace gy
