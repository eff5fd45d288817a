#include "crane/hanging_sway.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"

namespace gy {

namespace {

constexpr float kGravity = 9.81f;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

}  // namespace

Swing StepSwing(const Swing& s, Vector3 pivotAcceleration, float length, float damping, float dt) {
  const float omega = std::sqrt(kGravity / std::max(length, 0.05f));
  // Small angles: x'' = -ω² x - 2ζω x' - a_pivot, semi-implicit Euler.
  const Vector3 accel = -omega * omega * s.offset - 2 * damping * omega * s.velocity - Flat(pivotAcceleration);
  Swing next;
  next.velocity = Flat(s.velocity + accel * dt);
  next.offset = Flat(s.offset + next.velocity * dt);
  const float limit = length / 3, reach = glm::length(next.offset);
  if (reach > limit) {
    next.offset *= limit / reach;
    next.velocity -= glm::dot(next.velocity, next.offset / limit) * (next.offset / limit);
  }
  return next;
}

void HangingSway::OnCreate() { Tilt(); }

float HangingSway::tiltDegrees() const {
  return glm::degrees(std::atan2(glm::length(swing_.offset), length));
}

void HangingSway::OnAfterFrame() {
  const float dt = engine().clock().frameSeconds;
  if (!(dt > 0)) return;  // paused: the swing holds
  bool anything = false;
  for (int i = 0; i < hanging.Length(); ++i) anything = anything || hanging[i]->activeSelf();
  const Vector3 position = transform().position();
  if (!started_) {
    last_position_ = position;
    started_ = true;
  }
  // The magnet's velocity over the frame, and its change: the frame's acceleration, held
  // over the frame's substeps.
  const Vector3 velocity = (position - last_position_) / dt;
  const Vector3 acceleration = (velocity - last_velocity_) / dt;
  last_position_ = position;
  last_velocity_ = velocity;
  if (!anything) {
    swing_ = {};
    pending_ = 0;
  } else {
    pending_ += dt;
    while (pending_ >= kSubstep) {
      swing_ = StepSwing(swing_, acceleration, length, damping, kSubstep);
      pending_ -= kSubstep;
    }
  }
  Tilt();
}

void HangingSway::Tilt() {
  // The bob's line in the world, then in the magnet's own frame (it turns with the turntable).
  const float drop = std::sqrt(std::max(length * length - glm::dot(swing_.offset, swing_.offset), 1e-6f));
  const Vector3 world = glm::normalize(Vector3(swing_.offset.x, -drop, swing_.offset.z));
  const Vector3 local = glm::inverse(transform().rotation()) * world;
  const Vector3 down{0, -1, 0};
  const Vector3 axis = glm::cross(down, local);
  const float sine = glm::length(axis);
  const Quaternion turn =
      sine < 1e-6f ? Quaternion(1, 0, 0, 0) : glm::angleAxis(std::atan2(sine, glm::dot(down, local)), axis / sine);
  for (int i = 0; i < hanging.Length(); ++i) {
    SceneObject& top = *hanging[i];
    if (top.childCount() == 0) continue;
    // The look turns about the magnet (the pivot), which lies at -(the hanging object's
    // local position) from the object's origin.
    const Vector3 toPivot = -top.transform().localPosition();
    Transform& look = top.GetChild(0).transform();
    look.SetLocalPosition(toPivot - turn * toPivot);
    look.SetLocalRotation(turn);
  }
}

}  // namespace gy
