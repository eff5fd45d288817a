// SceneRenderer: the 3D pass. It draws the loaded scenes from MainCamera() — the camera's
// pose, field of view and clip planes as the core holds them this frame, so the picture
// switches cameras in the very frame the core does — with every active MeshRenderer as its
// primitive in its material's colour (a named procedural texture scrolled by the "_MainTex"
// offset where the material has one), lit by one directional light and an ambient term, and
// every playing ParticleSystem as a burst of glowing specks.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/desktop/gl_program.h"
#include "platform/desktop/model_cache.h"
#include "platform/desktop/primitive_mesh.h"
#include "platform/render/render.h"
#include "platform/ui/rect_transform.h"

namespace gy {
class Engine;
}

namespace gy::desktop {

// The field of view the core projects with (render.h), so the pointer to what lies off
// screen and the picture agree.
using gy::ViewFieldOfView;

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  bool Init(std::string* error);

  // Clears `area` (drawable pixels, y down) to the camera's background and draws the scene in
  // it; with no camera the area is left black.
  void Draw(const Engine& engine, const Rect& area, int drawableHeight);
  // The camera of the latest Draw (null when there was none); for tests and the overlay.
  const Camera* lastCamera() const { return last_camera_; }
  int lastDrawCount() const { return last_draws_; }

 private:
  const GlTexture& Texture(const std::string& name);
  void DrawParticles(const Engine& engine, const glm::mat4& viewProjection);

  GlProgram program_;
  std::map<PrimitiveType, std::unique_ptr<GlMesh>> meshes_;
  std::map<std::string, GlTexture, std::less<>> textures_;
  ModelCache models_;
  const Camera* last_camera_ = nullptr;
  int last_draws_ = 0;
};

}  // namespace gy::desktop
