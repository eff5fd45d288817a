// The volumes the 3D pass draws within: an object's axis-aligned bounds in the world, the
// view frustum it is tested against (so what lies outside the view costs no draw), and the
// sun's shadow box fitted round the part of the view near the camera, outdoors round the
// camera and the truck it follows. Plain math, no GL, so tests can check it headless.
#pragma once

#include <array>

#include <glm/glm.hpp>

namespace gy::desktop {

struct Bounds {
  glm::vec3 min{0};
  glm::vec3 max{0};
  glm::vec3 centre() const { return (min + max) * 0.5f; }
};

// The world bounds of local `b` under `model` (an affine matrix): the box round the turned box.
Bounds TransformBounds(const Bounds& b, const glm::mat4& model);

// Six planes (x, y, z, w with inside where dot(xyz, p) + w >= 0) of a view-projection with
// OpenGL's clip volume (-w..w on each axis).
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  // False only when the box lies wholly outside one plane: a box across a corner may pass.
  bool Intersects(const Bounds& b) const;

 private:
  std::array<glm::vec4, 6> planes_{};
};

struct ShadowBox {
  glm::mat4 viewProjection{1};  // world to the shadow map's clip volume
  float texelWorld = 0;         // metres one shadow-map texel spans
  glm::vec3 centre{0};          // the middle of the view's slice it is fitted round
  float radius = 0;             // its half width, metres
};

// The sun's orthographic box round the view's slice from its near plane to `distance` metres:
// a sphere round the slice, so turning the camera does not resize it, moved in whole texels
// of a `mapSize` map, so standing still or walking does not make the shadows' edges crawl.
// `lightDir` points from the sun into the scene; `reach` metres towards the sun are kept in
// the box so casters behind the slice still throw their shadows into it.
ShadowBox FitShadowBox(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& up, float verticalFovDegrees,
                       float aspect, float nearPlane, float distance, const glm::vec3& lightDir, int mapSize,
                       float reach);

}  // namespace gy::desktop
