#include "crane/crane_cable.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gy {

void LayBetween(SceneObject& piece, Vector3 from, Vector3 to, float thickness, float unitLength) {
  const Vector3 along = to - from;
  const float length = glm::length(along);
  Transform& t = piece.transform();
  t.SetPosition((from + to) * 0.5f);
  // The shortest turn from up onto the line; straight down is a half turn about x.
  const Vector3 dir = length > 1e-6f ? along / length : kUp;
  const Vector3 axis = glm::cross(kUp, dir);
  const float sine = glm::length(axis);
  if (sine < 1e-6f) {
    t.SetRotation(dir.y > 0 ? Quaternion(1, 0, 0, 0) : glm::angleAxis(glm::pi<float>(), Vector3(1, 0, 0)));
  } else {
    t.SetRotation(glm::angleAxis(std::atan2(sine, dir.y), axis / sine));
  }
  t.SetLocalScale({thickness, std::max(length, 1e-4f) / unitLength, thickness});
}

Vector3 CraneCable::tip() const { return magnet->transform().position() + Vector3(0, cableLength, 0); }

void CraneCable::Lay() {
  const Vector3 hook = magnet->transform().position();
  const Vector3 top = tip();
  LayBetween(*beam, pivot->transform().position(), top, beamThickness, 1);
  LayBetween(*cable, top, hook, cableThickness, 2);
  const Vector3 ground{hook.x, floorHeight, hook.z};
  const bool operated = !dropLineWhile.IsSet() || (dropLineWhile && dropLineWhile->activeInHierarchy());
  if (floorMark->activeSelf() != operated) floorMark->SetActive(operated);
  floorMark->transform().SetPosition(ground + Vector3(0, 0.02f, 0));
  // Above the floor the line shows; a magnet down on it (or below) has none to show.
  const bool line = operated && hook.y > floorHeight + 0.05f;
  if (dropLine->activeSelf() != line) dropLine->SetActive(line);
  if (line) LayBetween(*dropLine, hook, ground, dropLineThickness, 2);
}

}  // namespace gy
