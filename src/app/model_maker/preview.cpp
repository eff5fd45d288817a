/*
 * Flattens a node tree into world-space triangles, then draws them into an in-memory image and
 * saves that as a PNG. WritePreview first measures the roots to choose a row length, then gathers
 * each root's triangles through Collect and places them. The camera is fitted to the bounds of
 * what was gathered, so placement has to finish before the view is computed. Each triangle is then
 * projected, culled and filled against a depth buffer. All state is local to the call.
 */
#include "app/model_maker/preview.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <stb/stb_image_write.h>

namespace gy::model_maker {

namespace {

struct Triangle {
  glm::vec3 p[3];
  glm::vec3 n[3];
  float ao[3];
  glm::vec3 colour;
};

// Walks the tree depth first, carrying the accumulated transform down. The one tint reaches the
// whole subtree but colours only surfaces whose material is marked tinted.
void Collect(const Node& node, const glm::mat4& parent, glm::vec3 tint, std::vector<Triangle>& out) {
  const glm::mat4 m = parent * glm::translate(glm::mat4(1), node.translation) * glm::mat4_cast(node.rotation);
  // The inverse transpose keeps normals perpendicular to their surface even if the parent matrix
  // scales unevenly.
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
  for (const Surface& s : node.surfaces) {
    // The i + 2 bound ignores an incomplete triangle at the end of the index list.
    for (std::size_t i = 0; i + 2 < s.mesh.indices.size(); i += 3) {
      Triangle t;
      for (int k = 0; k < 3; ++k) {
        const Vertex& v = s.mesh.vertices[s.mesh.indices[i + static_cast<std::size_t>(k)]];
        t.p[k] = glm::vec3(m * glm::vec4(v.position, 1));
        t.n[k] = glm::normalize(nm * v.normal);
        t.ao[k] = v.occlusion;
      }
      t.colour = glm::vec3(s.material.color) * (s.material.tinted ? tint : glm::vec3(1));
      out.push_back(t);
    }
  }
  for (const Node& c : node.children) Collect(c, m, tint, out);
}

}  // namespace

// A name that matches no root raises no error: the picture then shows only the background.
void WritePreview(const ModelFile& model, const std::string& pngPath, const std::string& node, int width, int height) {
  std::vector<Triangle> tris;
  // Roots without a pose of their own go in rows, left to right, a row about as long as the
  // square root of their footprints' sum, so a file of props reads as a shelf of them.
  float footprint = 0;
  for (const Node& root : model.roots) {
    std::vector<Triangle> own;
    Collect(root, glm::mat4(1), glm::vec3(1), own);
    glm::vec3 a(1e9f), b(-1e9f);
    for (const Triangle& t : own) for (const glm::vec3& p : t.p) { a = glm::min(a, p); b = glm::max(b, p); }
    if (!own.empty()) footprint += (b.x - a.x + 0.3f) * (b.z - a.z + 0.3f);
  }
  // Four roots of 1.7 by 1.7 count 2 x 2 each with their gaps, 16 in all, giving a row length of
  // 6. Three fit, as the third ends at 5.7, and the fourth starts a new row at z = 2.
  const float rowLength = std::sqrt(footprint) * 1.5f;
  float x = 0, z = 0, rowDepth = 0;
  for (const Node& root : model.roots) {
    if (!node.empty() && root.name != node) continue;
    std::vector<Triangle> own;
    Collect(root, glm::mat4(1), root.previewTint, own);
    // An identity preview matrix means no pose. A root asked for by name keeps the triangles
    // gathered at the origin, while a posed one is gathered again under its pose; both skip the
    // rows.
    if (!node.empty() || root.preview != glm::mat4(1)) {
      if (node.empty()) {
        own.clear();
        Collect(root, root.preview, root.previewTint, own);
      }
      tris.insert(tris.end(), own.begin(), own.end());
      continue;
    }
    glm::vec3 a(1e9f), b(-1e9f);
    for (const Triangle& t : own) for (const glm::vec3& p : t.p) { a = glm::min(a, p); b = glm::max(b, p); }
    if (own.empty()) continue;
    // Testing x > 0 lets a root wider than the row stand alone instead of leaving an empty row
    // before it.
    if (x > 0 && x + (b.x - a.x) > rowLength) {
      x = 0;
      z += rowDepth + 0.3f;
      rowDepth = 0;
    }
    // Moves the box's least x and z corner to the cursor. Height is left alone, so roots keep
    // their own level relative to y = 0.
    const glm::vec3 shift(x - a.x, 0, z - a.z);
    for (Triangle& t : own) for (glm::vec3& p : t.p) p += shift;
    tris.insert(tris.end(), own.begin(), own.end());
    x += b.x - a.x + 0.3f;
    rowDepth = std::max(rowDepth, b.z - a.z);
  }
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const Triangle& t : tris) for (const glm::vec3& p : t.p) { lo = glm::min(lo, p); hi = glm::max(hi, p); }
  // With no triangles the bounds are still inside out, so they collapse to the origin.
  if (tris.empty()) lo = hi = glm::vec3(0);
  const glm::vec3 centre = (lo + hi) * 0.5f;
  // The floor of 0.1 keeps the eye off the centre and the near and far planes apart for an empty
  // or tiny model. The bounding sphere lies 1.6 to 3.6 radii from the eye, well within the planes
  // at 0.1 and 6.
  const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.1f);
  const glm::vec3 eye = centre + glm::normalize(glm::vec3(1.0f, 0.8f, 1.3f)) * radius * 2.6f;
  const glm::mat4 view = glm::lookAt(eye, centre, {0, 1, 0});
  const glm::mat4 proj = glm::perspective(glm::radians(40.0f), static_cast<float>(width) / static_cast<float>(height), radius * 0.1f, radius * 6);
  const glm::mat4 vp = proj * view;
  const glm::vec3 sun = glm::normalize(glm::vec3(0.5f, 1.0f, 0.3f));

  std::vector<float> depth(static_cast<std::size_t>(width * height), std::numeric_limits<float>::max());
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width * height * 3));
  for (int y = 0; y < height; ++y) {  // a sky to ground gradient behind
    for (int x = 0; x < width; ++x) {
      const float f = static_cast<float>(y) / static_cast<float>(height);
      const std::size_t i = static_cast<std::size_t>((y * width + x) * 3);
      rgb[i] = static_cast<unsigned char>(200 - 60 * f);
      rgb[i + 1] = static_cast<unsigned char>(210 - 60 * f);
      rgb[i + 2] = static_cast<unsigned char>(225 - 50 * f);
    }
  }
  for (const Triangle& t : tris) {
    glm::vec3 s[3];
    bool behind = false;
    for (int k = 0; k < 3; ++k) {
      const glm::vec4 c = vp * glm::vec4(t.p[k], 1);
      // A triangle with any corner at or behind the eye's plane is dropped whole, not clipped.
      if (c.w <= 1e-4f) behind = true;
      const glm::vec3 ndc = glm::vec3(c) / c.w;
      s[k] = {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width), (0.5f - ndc.y * 0.5f) * static_cast<float>(height), ndc.z};
    }
    if (behind) continue;
    const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    // Edge-on triangles of zero area go too, so the division by area below is never by zero.
    if (area >= 0) continue;  // seen from behind (y points down on screen)
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        float w[3];
        for (int k = 0; k < 3; ++k) {
          const glm::vec3& a = s[(k + 1) % 3];
          const glm::vec3& b = s[(k + 2) % 3];
          // The weight of corner k comes from the edge opposite it. Dividing by the equally signed
          // area makes all three weights positive inside the triangle and 1 at their own corner.
          w[k] = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
        }
        if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
        // Depth after the perspective divide is linear across the screen, so plain weights
        // interpolate it exactly.
        const float z = w[0] * s[0].z + w[1] * s[1].z + w[2] * s[2].z;
        const std::size_t at = static_cast<std::size_t>(y * width + x);
        if (z >= depth[at]) continue;
        depth[at] = z;
        const glm::vec3 n = glm::normalize(w[0] * t.n[0] + w[1] * t.n[1] + w[2] * t.n[2]);
        const float ao = w[0] * t.ao[0] + w[1] * t.ao[1] + w[2] * t.ao[2];
        // Faces turned from the sun keep 0.35; one facing it reaches 1.1, which is why the colour
        // is clamped before it becomes a byte.
        const float light = (0.35f + 0.75f * std::max(0.0f, glm::dot(n, sun))) * ao;
        const glm::vec3 c = glm::clamp(t.colour * light, 0.0f, 1.0f);
        // Gamma encoding for display: a linear 0.5 becomes about 0.73, stored as 186.
        for (int k = 0; k < 3; ++k) rgb[at * 3 + static_cast<std::size_t>(k)] = static_cast<unsigned char>(std::pow(c[k], 1 / 2.2f) * 255);
      }
    }
  }
  if (!stbi_write_png(pngPath.c_str(), width, height, 3, rgb.data(), width * 3)) throw std::runtime_error("cannot write " + pngPath);
}

}  // namespace gy::model_maker
