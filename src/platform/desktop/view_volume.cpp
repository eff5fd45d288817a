#include "platform/desktop/view_volume.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace gy::desktop {

Bounds TransformBounds(const Bounds& b, const glm::mat4& model) {
  const glm::vec3 centre = glm::vec3(model * glm::vec4(b.centre(), 1));
  const glm::vec3 half = (b.max - b.min) * 0.5f;
  // Each world axis reaches as far as the absolute matrix carries the half sizes.
  glm::vec3 extent(0);
  for (int col = 0; col < 3; ++col) extent += glm::abs(glm::vec3(model[col])) * half[col];
  return {centre - extent, centre + extent};
}

Frustum::Frustum(const glm::mat4& m) {
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (glm::vec4& p : planes_) {
    const float len = glm::length(glm::vec3(p));
    if (len > 0) p /= len;
  }
}

bool Frustum::Intersects(const Bounds& b) const {
  for (const glm::vec4& p : planes_) {
    // The box's corner furthest along the plane's normal.
    const glm::vec3 far(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z);
    if (glm::dot(glm::vec3(p), far) + p.w < 0) return false;
  }
  return true;
}

ShadowBox FitShadowBox(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& up, float fovDegrees,
                       float aspect, float nearPlane, float distance, const glm::vec3& lightDir, int mapSize,
                       float reach) {
  const glm::vec3 f = glm::normalize(forward);
  const glm::vec3 right = glm::normalize(glm::cross(up, f));
  const glm::vec3 u = glm::cross(f, right);
  const float tanY = std::tan(glm::radians(fovDegrees) * 0.5f), tanX = tanY * aspect;
  // The sphere round the slice's eight corners: its centre on the view axis, at the point
  // as far from the near corners as from the far ones.
  const float k = tanX * tanX + tanY * tanY;
  const float along = std::clamp((distance + nearPlane) * 0.5f * (1 + k), nearPlane, distance);
  const glm::vec3 centre = eye + f * along;
  float radius = 0;
  for (float d : {nearPlane, distance}) {
    for (float sx : {-1.0f, 1.0f}) {
      for (float sy : {-1.0f, 1.0f}) {
        const glm::vec3 corner = eye + f * d + right * (sx * tanX * d) + u * (sy * tanY * d);
        radius = std::max(radius, glm::length(corner - centre));
      }
    }
  }
  radius = std::ceil(radius * 2) / 2;  // whole half metres: the box keeps its size as the view turns
  const float texel = 2 * radius / static_cast<float>(std::max(mapSize, 1));

  const glm::vec3 l = glm::normalize(lightDir);
  const glm::vec3 lightUp = std::abs(l.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAtLH(glm::vec3(0), l, lightUp);
  // The centre in the light's frame, moved to a whole texel.
  glm::vec3 lc = glm::vec3(view * glm::vec4(centre, 1));
  lc.x = std::floor(lc.x / texel) * texel;
  lc.y = std::floor(lc.y / texel) * texel;
  view = glm::translate(glm::mat4(1), -lc) * view;
  const glm::mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, -radius - reach, radius);
  return {proj * view, texel, centre, radius};
}

}  // namespace gy::desktop
