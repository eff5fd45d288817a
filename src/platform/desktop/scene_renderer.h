// SceneRenderer: the 3D pass. It draws the loaded scenes from MainCamera() — the camera's
// pose, field of view and clip planes as the core holds them this frame, so the picture
// switches cameras in the very frame the core does — with every active MeshRenderer as its
// primitive in its material, and every playing ParticleSystem as a burst of glowing specks.
//
// Light: one sun whose shadow map (a depth texture, filtered by the hardware's compare and
// a few taps) covers the view near the camera, sky and ground ambient, the vertices' baked
// occlusion, a highlight shaped by the material's roughness and metalness. Shading is in
// linear light, tone mapped and encoded to sRGB in the shader (the browser's framebuffer is
// not sRGB). Under a camera's open `sky` the background is a gradient from the camera's
// colour overhead to a paler horizon, and far surfaces fade into that horizon's haze;
// otherwise it is the camera's plain colour.
//
// Cost: objects outside the view (or, for the shadow pass, outside the sun's box) are not
// drawn; the rest are grouped by mesh and texture and each group is one instanced draw.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/gl_program.h"
#include "platform/desktop/model_cache.h"
#include "platform/desktop/primitive_mesh.h"
#include "platform/desktop/view_volume.h"
#include "platform/render/render.h"
#include "platform/ui/rect_transform.h"

namespace gy {
class Engine;
}

namespace gy::desktop {

// The field of view the core projects with (render.h), so the pointer to what lies off
// screen and the picture agree.
using gy::ViewFieldOfView;

// One thing to draw this frame: a mesh at a world matrix in a material.
struct DrawItem {
  const GlMesh* mesh = nullptr;
  const GlMesh* lowMesh = nullptr;  // a model's piece with fewer triangles, if its file has one
  const Material* material = nullptr;
  glm::mat4 model{1};
  Bounds bounds;       // in the world
  bool unlit = false;  // a glowing speck: its colour as it is
  glm::vec4 tint{1};   // a model's own material colour, times the material's
  bool tinted = true;  // false: the material's colour leaves the model's as it is (its alpha still counts)
  const GlTexture* image = nullptr;  // a model's own texture, in place of the material's
  // A model piece's own procedural texture and its repeats per metre, in place of the
  // material's (null or "": the material's).
  const std::string* texture = nullptr;
  float tiling = 0;
  // A model piece's own metal and roughness (its glTF material's), in place of the material's.
  bool ownMetal = false;
  float metallic = 0, roughness = 0;
};

// A run of items sharing mesh, texture and texture offset: one instanced draw.
struct DrawBatch {
  const GlMesh* mesh = nullptr;
  std::string texture;  // the procedural texture's name ("" plain)
  const GlTexture* image = nullptr;  // a model's texture, bound in its place
  glm::vec2 offset{0};
  int first = 0;  // into the pass's instance records
  int count = 0;
};

// Orders `items` (opaque ones: the order among them does not show) so that items sharing a
// batch lie together, nearest to `eye` first within each, and returns the batches in that
// order.
std::vector<DrawBatch> GroupIntoBatches(std::vector<DrawItem>& items, const glm::vec3& eye);

// How fine the sun's shadows are: the maps' side in texels and the taps of each lookup.
struct SceneQuality {
  int shadowMapSize = 1024;
  int shadowTaps = 2;  // 2 or 4
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  // A GPU gets 2048² maps and four taps (soft edges with no texel showing); a software
  // rasteriser, whose cost is its texture reads and depth writes, 1024² and two.
  static SceneQuality QualityFor(std::string_view renderer);
  bool Init(std::string* error, SceneQuality quality = {});

  // Clears `area` (drawable pixels, y down) to the camera's sky and draws the scene in it;
  // with no camera the area is left black. When the view's key (lastViewKey) comes out as
  // `unlessKey`, nothing is drawn and it returns false: the picture would be the same.
  bool Draw(const Engine& engine, const Rect& area, int drawableHeight,
            std::optional<std::uint64_t> unlessKey = std::nullopt);
  // What the latest Draw's view was made of: the area's size, the camera's view and sky,
  // every mesh, material and pose it drew or cast a shadow with. 0 without a camera.
  std::uint64_t lastViewKey() const { return last_view_key_; }
  // The camera of the latest Draw (null when there was none); for tests and the overlay.
  const Camera* lastCamera() const { return last_camera_; }
  // Meshes and specks the latest Draw drew in the view (an instance each), the instanced
  // draws it took for the view, the renderers it left out as outside the view, and the
  // shadow's casters.
  int lastDrawCount() const { return last_draws_; }
  int lastBatchCount() const { return last_batches_; }
  int lastCulledCount() const { return last_culled_; }
  int lastShadowCasterCount() const { return last_casters_; }

  static constexpr float kShadowDistance = 40;  // metres of the view the sun's shadows cover
  // A piece whose bounding sphere is less than this many of the drawn view's pixels across its
  // radius is drawn from its low-detail mesh: a rounding or a lathe's step that small does
  // not show, and a software rasteriser turns every vertex on one thread.
  static constexpr float kLowDetailBelowPixels = 80;

 private:
  const GlTexture& Texture(const std::string& name);
  void CollectParticles(const Engine& engine);
  void UploadInstances(unsigned buffer, const std::vector<DrawItem>& items, int first, int count);
  // One of the two sun's maps, what it holds and the box it was drawn in.
  struct ShadowMap {
    unsigned fbo = 0, depth = 0;
    ShadowBox box;
    std::uint64_t casters = 0;  // the key of the casters drawn into it
    bool drawn = false;
  };
  void DrawShadowMap(ShadowMap& map, const ShadowBox& box, std::uint64_t castersKey);
  std::uint64_t CastersKey(const ShadowBox& box) const;
  void DrawBatches(const std::vector<DrawBatch>& batches, unsigned buffer, bool depthOnly);
  std::uint64_t ViewKey(int width, int height, const glm::mat4& viewProjection, const glm::vec3& eye,
                        const Camera& cam) const;

  SceneQuality quality_;
  GlProgram lit_, depth_, sky_;
  std::map<PrimitiveType, std::unique_ptr<GlMesh>> meshes_;
  std::map<std::string, GlTexture, std::less<>> textures_;
  ModelCache models_;
  unsigned empty_vao_ = 0;           // the sky's triangle needs no vertices, but a bound array
  unsigned view_instances_ = 0, shadow_instances_ = 0;
  // The view is lit by the map drawn the frame before (`shadow_maps_[front_]`) while this
  // frame's casters go into the other one after the view's draws: a software rasteriser then
  // rasterises the view while the casters are being set up, instead of waiting on the sun's
  // map first. A moved casting object's shadow lags a frame; a first frame, or a jump of the
  // view the old box does not cover, draws the map first, as it is needed.
  ShadowMap shadow_maps_[2];
  int front_ = 0;
  bool shadows_ = false;             // the shadow maps' framebuffers are complete
  std::vector<DrawItem> opaque_, see_through_, casters_, specks_;
  std::vector<InstanceData> records_;
  std::vector<Material> speck_materials_;
  const Camera* last_camera_ = nullptr;
  int last_draws_ = 0, last_batches_ = 0, last_culled_ = 0, last_casters_ = 0;
  std::uint64_t last_view_key_ = 0;
  std::uint64_t casters_key_ = 0;  // this frame's casters in this frame's box
  std::uint64_t lit_by_ = 0;       // the casters' key of the map this frame's view is lit by
  bool drew_last_ = false;         // the latest Draw drew (its view was not the picture kept)
};

}  // namespace gy::desktop
