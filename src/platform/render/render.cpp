/*
 * Chooses the camera to draw from and times particle bursts on the game clock, so no per-frame
 * update is needed.
 */
#include "platform/render/render.h"

#include "platform/core/engine.h"

namespace gy {

Camera* MainCamera(const Engine& engine) {
  Camera* best = nullptr;
  for (Camera* c : engine.FindComponents<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    // On equal depth the earlier camera stays, because only a greater depth replaces it.
    if (best == nullptr || c->depth > best->depth) best = c;
  }
  return best;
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
