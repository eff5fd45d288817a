#include "platform/render/render.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"

namespace gy {

namespace {

template <class Cameras, class Get>
Camera* Best(const Cameras& cameras, Get get) {
  Camera* best = nullptr;
  for (const auto& entry : cameras) {
    Camera* c = get(entry);
    if (c == nullptr || !c->isActiveAndEnabled()) continue;
    if (best == nullptr || c->depth > best->depth) best = c;
  }
  return best;
}

}  // namespace

Camera* MainCamera(const Engine& engine) {
  return Best(engine.FindComponents<Camera>(), [](Camera* c) { return c; });
}

Camera* MainCameraOf(const std::vector<Ref<Camera>>& cameras) {
  return Best(cameras, [](const Ref<Camera>& c) { return c.get(); });
}

float ViewFieldOfView(float fieldOfView, float aspect) {
  constexpr float kWide = 16.0f / 9.0f;
  if (!(aspect > 0) || aspect >= kWide) return fieldOfView;
  // Halfway, in the tangent, between keeping the vertical view (a portrait window would see
  // a sliver of the scene) and keeping the 16:9 view's width (it would bulge at the edges).
  const float grow = std::sqrt(kWide / aspect);
  const float half = std::atan(std::tan(glm::radians(fieldOfView) / 2) * grow);
  return std::min(glm::degrees(2 * half), 150.0f);
}

ViewPoint ProjectToView(const Camera& camera, Vector2 view, Vector3 world) {
  ViewPoint out;
  if (!(view.x > 0) || !(view.y > 0)) return out;
  const Transform& t = camera.transform();
  const Vector3 local = glm::inverse(t.rotation()) * (world - t.position());
  const float aspect = view.x / view.y;
  const float fov = ViewFieldOfView(std::clamp(camera.fieldOfView, 1.0f, 179.0f), aspect);
  const float tanHalf = std::tan(glm::radians(fov) / 2);
  out.inFront = local.z > std::max(camera.nearClipPlane, 0.001f);
  // A point at or behind the lens: its direction across the view, mirrored, far outside it.
  const float depth = out.inFront ? local.z : std::max(std::abs(local.z), 0.001f);
  float nx = local.x / (depth * tanHalf * aspect), ny = local.y / (depth * tanHalf);
  if (!out.inFront) {
    const float len = std::max(std::hypot(nx, ny), 1e-4f);
    nx = nx / len * 1e4f;
    ny = ny / len * 1e4f;
  }
  out.pixel = {(nx + 1) / 2 * view.x, (1 - ny) / 2 * view.y};
  return out;
}

void ParticleSystem::OnCreate() {
  if (playOnCreate) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  started_at_ = engine().clock().gameSeconds;
}

bool ParticleSystem::isPlaying() const {
  // A finished burst leaves playing_ set; the elapsed time alone ends it.
  return playing_ && engine().clock().gameSeconds < started_at_ + duration;
}

}  // namespace gy
