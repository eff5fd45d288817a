/*
 * Chooses the camera to draw from and times particle bursts by comparing the engine's time with a
 * stored start.
 */
#include "platform/render.h"

#include "platform/engine.h"

namespace gy {

Camera* MainCamera(const Engine& engine) {
  Camera* best = nullptr;
  for (Camera* c : engine.FindObjectsOfType<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    // The strict comparison keeps the first camera found when depths are equal.
    if (best == nullptr || c->depth > best->depth) best = c;
  }
  return best;
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  started_at_ = engine().time().time;
}

bool ParticleSystem::isPlaying() const {
  return playing_ && engine().time().time < started_at_ + duration;
}

}  // namespace gy
