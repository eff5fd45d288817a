/*
 * Watches each job's carried look from frame to frame and, when it vanishes while the arriving
 * look is shown, plays the arrival as a timed flight. Begin records where the look belongs and
 * moves it to the start, Move places it along the arc each frame, and Seat puts it back with sound
 * and sparks. One travel record is shared by all jobs, so at most one part flies at a time. The
 * ghosts are refreshed last, from the same carried looks.
 */
#include "crane/part_fitting.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "core/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/render/audio_source.h"
#include "platform/render/render.h"

namespace gy {

namespace {

WorldPose PoseOf(const SceneObject& o) { return {o.transform().position(), o.transform().rotation()}; }

// The ghost breathes slowly, so the eye finds it without it passing for the part itself.
constexpr float kGhostAlpha = 0.32f, kGhostPulse = 0.12f, kGhostHz = 0.8f;

}  // namespace

// 2 m gives 0.7; from 3.5 m on the lift stays at 1.
float FittingArcLift(float distance) { return std::clamp(0.3f + 0.2f * distance, 0.3f, 1.0f); }

WorldPose FittingArcPose(const WorldPose& from, const WorldPose& to, float t) {
  // The negated test sends NaN to `from` as well. Both ends are returned as given, free of
  // rounding.
  if (!(t > 0)) return from;
  if (t >= 1) return to;
  // Smoothstep: slow at both ends, so a t of 0.25 has covered only about 0.16 of the way.
  const float s = t * t * (3 - 2 * t);
  // This is the control point of a quadratic curve, which the path bends towards but does not
  // reach: at s = 0.5 the part is half the lift above the straight line.
  const Vector3 middle =
      (from.position + to.position) * 0.5f + Vector3(0, FittingArcLift(glm::distance(from.position, to.position)), 0);
  const float u = 1 - s;
  return {u * u * from.position + 2 * u * s * middle + s * s * to.position, glm::slerp(from.rotation, to.rotation, s)};
}

void PartFitting::OnStart() {
  // The sound-effects setting, as the HUD's own sounds follow it.
  if (clank) clank->mute = keys::GameSound.Read(engine().prefs()) == 1;
  // Starting from false means a look must be seen carried in at least one frame before its arrival
  // can start a flight.
  carried_before_.assign(carried.size(), false);
  carried_pose_.assign(carried.size(), WorldPose{});
  ShowGhosts();
}

void PartFitting::OnAfterFrame() {
  for (int job = 0; job < carried.Length(); ++job) {
    const SceneObject* held = carried[job].get();
    const bool now = held != nullptr && held->activeInHierarchy();
    const auto j = static_cast<std::size_t>(job);
    // Uses the pose stored while the look was last shown, so this test must come before the two
    // updates below. A carried look that goes without the arriving one showing starts nothing,
    // then or later.
    if (carried_before_[j] && !now && arriving[job]->activeInHierarchy()) Begin(job, carried_pose_[j]);
    carried_before_[j] = now;
    if (now) carried_pose_[j] = PoseOf(*held);
  }
  if (travel_) Move();
  ShowGhosts();
}

bool PartFitting::Seated(int job) const {
  // With nothing travelling the optional is empty and differs from every job number, so only the
  // parent's visibility decides.
  const SceneObject* mounted = arriving[job]->parent();
  return mounted != nullptr && mounted->activeInHierarchy() && travelling() != job;
}

std::optional<int> PartFitting::travelling() const {
  if (!travel_) return std::nullopt;
  return travel_->job;
}

void PartFitting::Begin(int job, const WorldPose& from) {
  if (travel_) Seat();  // one part at a time: an earlier one lands at once
  SceneObject& look = *arriving[job];
  Travel t;
  t.job = job;
  t.from = from;
  // The rest pose has to be read before the look is moved to the start. Seating the earlier travel
  // first also keeps this right when it is the same job's.
  t.to = PoseOf(look);
  t.restPosition = look.transform().localPosition();
  t.restRotation = look.transform().localRotation();
  t.startedAt = engine().clock().gameSeconds;
  travel_ = t;
  look.transform().SetPosition(from.position);
  look.transform().SetRotation(from.rotation);
}

void PartFitting::Move() {
  const Travel& t = *travel_;
  SceneObject& look = *arriving[t.job];
  // Hidden on its way (its close-up cut short by a scene of the game's own): put it back.
  if (!look.activeInHierarchy()) {
    look.transform().SetLocalPosition(t.restPosition);
    look.transform().SetLocalRotation(t.restRotation);
    travel_.reset();
    return;
  }
  // Subtracted in double, then narrowed: 0.7 s after the start gives 0.5.
  const auto along = static_cast<float>((engine().clock().gameSeconds - t.startedAt) / kTravelSeconds);
  if (along >= 1) {
    Seat();
    return;
  }
  const WorldPose p = FittingArcPose(t.from, t.to, along);
  look.transform().SetPosition(p.position);
  look.transform().SetRotation(p.rotation);
}

void PartFitting::Seat() {
  // A copy, because the reset on the next line destroys the stored record that a reference would
  // point into.
  const Travel t = *travel_;
  travel_.reset();
  SceneObject& look = *arriving[t.job];
  // Its own local pose, not one worked back from the world: exactly where it was built.
  look.transform().SetLocalPosition(t.restPosition);
  look.transform().SetLocalRotation(t.restRotation);
  if (clank) clank->PlayOneShot(std::string(kClankClip));
  if (sparks) {
    sparks->transform().SetPosition(t.to.position);
    sparks->Play();
  }
}

void PartFitting::ShowGhosts() {
  const auto seconds = static_cast<float>(engine().clock().gameSeconds);
  // Alpha swings between 0.20 and 0.44, once every 1.25 s.
  const float alpha = kGhostAlpha + kGhostPulse * std::sin(seconds * kGhostHz * 6.2831853f);
  for (int job = 0; job < ghosts.Length(); ++job) {
    SceneObject* ghost = ghosts[job].get();
    if (ghost == nullptr) continue;
    // A ghost with no matching entry in `carried`, or an unset one, stays hidden.
    const SceneObject* held = job < carried.Length() ? carried[job].get() : nullptr;
    const bool show = held != nullptr && held->activeInHierarchy();
    if (ghost->activeSelf() != show) ghost->SetActive(show);
    if (show) {
      if (MeshRenderer* r = ghost->GetComponent<MeshRenderer>()) r->material().color.a = alpha;
    }
  }
}

}  // namespace gy
