#include "app/model_maker/mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

namespace gy::model_maker {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Below this a bevel would make slivers of triangles; such edges stay (nearly) sharp.
constexpr float kSmallestBevel = 0.015f;

void Quad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Samples across one axis of a rounded box's face: a quarter circle into the bevel at each end.
std::vector<float> BevelSamples(float half, float bevel, int steps) {
  std::vector<float> s;
  for (int i = 0; i <= steps; ++i) s.push_back(-(half - bevel) - bevel * std::cos(kPi / 2 * i / steps));
  for (int i = steps; i >= 0; --i) s.push_back((half - bevel) + bevel * std::cos(kPi / 2 * i / steps));
  return s;
}

Detail g_detail = Detail::kFull;  // the maker is one thread, building one level at a time

}  // namespace

Detail CurrentDetail() { return g_detail; }

DetailScope::DetailScope(Detail detail) : previous_(g_detail) { g_detail = detail; }

DetailScope::~DetailScope() { g_detail = previous_; }

int LatheSegments(int requested) {
  if (requested < 3) return requested;
  // A software rasteriser turns every vertex on one thread, twice a frame with the shadow
  // pass: two thirds of the asked-for steps keep a wheel round under smooth normals.
  if (g_detail == Detail::kFull) return std::max(6, (requested * 2 + 2) / 3);
  return std::max(6, requested / 3);
}

namespace {

// The steps a profile's rounding turns in.
int RoundingSteps() { return g_detail == Detail::kFull ? 2 : 1; }

}  // namespace

Mesh& Mesh::Append(const Mesh& other, const glm::mat4& transform) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(transform)));
  // A mirroring transform turns faces inside out; its triangles are wound back.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
  for (Vertex v : other.vertices) {
    v.position = glm::vec3(transform * glm::vec4(v.position, 1));
    v.normal = glm::normalize(normals * v.normal);
    vertices.push_back(v);
  }
  for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    const std::uint32_t a = other.indices[i], b = other.indices[i + 1], c = other.indices[i + 2];
    if (mirrored) indices.insert(indices.end(), {base + a, base + c, base + b});
    else indices.insert(indices.end(), {base + a, base + b, base + c});
  }
  return *this;
}

glm::vec3 Mesh::Lowest() const {
  glm::vec3 lo(vertices.empty() ? 0.0f : 1e30f);
  for (const Vertex& v : vertices) lo = glm::min(lo, v.position);
  return lo;
}

glm::vec3 Mesh::Highest() const {
  glm::vec3 hi(vertices.empty() ? 0.0f : -1e30f);
  for (const Vertex& v : vertices) hi = glm::max(hi, v.position);
  return hi;
}

glm::quat EulerRotation(glm::vec3 e) {
  const glm::vec3 r = glm::radians(e);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::mat4 Place(glm::vec3 position, glm::vec3 euler, glm::vec3 scale) {
  return glm::translate(glm::mat4(1), position) * glm::mat4_cast(EulerRotation(euler)) * glm::scale(glm::mat4(1), scale);
}

// Six flat faces: for panes, sills and anything too small to show a rounding.
Mesh SharpBox(glm::vec3 size) {
  const glm::vec3 half = size * 0.5f;
  Mesh m;
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float side : {-1.0f, 1.0f}) {
      const auto base = static_cast<std::uint32_t>(m.vertices.size());
      for (int corner = 0; corner < 4; ++corner) {
        const float cu = corner == 1 || corner == 2 ? 1.0f : -1.0f, cv = corner >= 2 ? 1.0f : -1.0f;
        Vertex vert;
        vert.position[axis] = side * half[axis];
        vert.position[u] = cu * half[u];
        vert.position[v] = cv * half[v];
        vert.normal = glm::vec3(0);
        vert.normal[axis] = side;
        vert.uv = {cu * 0.5f + 0.5f, cv * 0.5f + 0.5f};
        m.vertices.push_back(vert);
      }
      if (side > 0) Quad(m, base, base + 1, base + 2, base + 3);
      else Quad(m, base, base + 3, base + 2, base + 1);
    }
  }
  return m;
}

Mesh BevelBox(glm::vec3 size, float bevel) {
  if (bevel < kSmallestBevel || g_detail == Detail::kLow) return SharpBox(size);
  const glm::vec3 half = size * 0.5f;
  const float r = std::clamp(bevel, kSmallestBevel, std::min({half.x, half.y, half.z}) * 0.95f);
  const glm::vec3 inner = half - glm::vec3(r);
  const int steps = r >= 0.05f ? 2 : 1;  // small roundings need fewer steps
  Mesh m;
  // Each face is a grid over the two other axes; points past the inner box are pushed onto
  // the rounding, whose direction from the inner box is the normal.
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const std::vector<float> su = BevelSamples(half[u], r, steps), sv = BevelSamples(half[v], r, steps);
    for (float side : {-1.0f, 1.0f}) {
      const auto base = static_cast<std::uint32_t>(m.vertices.size());
      for (std::size_t j = 0; j < sv.size(); ++j) {
        for (std::size_t i = 0; i < su.size(); ++i) {
          glm::vec3 q;
          q[axis] = side * half[axis];
          q[u] = su[i];
          q[v] = sv[j];
          const glm::vec3 core = glm::clamp(q, -inner, inner);
          const glm::vec3 n = glm::normalize(q - core);
          Vertex vert;
          vert.position = core + n * r;
          vert.normal = n;
          vert.uv = {(q[u] + half[u]) / size[u], (q[v] + half[v]) / size[v]};
          m.vertices.push_back(vert);
        }
      }
      const auto w = static_cast<std::uint32_t>(su.size());
      for (std::uint32_t j = 0; j + 1 < sv.size(); ++j) {
        for (std::uint32_t i = 0; i + 1 < w; ++i) {
          const std::uint32_t a = base + j * w + i;
          // u x v points along +axis, so the +side face winds u then v; the -side the other way.
          if (side > 0) Quad(m, a, a + 1, a + w + 1, a + w);
          else Quad(m, a, a + w, a + w + 1, a + 1);
        }
      }
    }
  }
  return m;
}

Mesh Lathe(const std::vector<ProfilePoint>& profile, int requestedSegments, float sweep) {
  Mesh m;
  const int segments = LatheSegments(requestedSegments);
  const std::size_t n = profile.size();
  if (n < 2 || segments < 3) return m;
  // Per profile point the tangent along the profile; a repeated point takes its one side's.
  std::vector<glm::vec2> normals(n);
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 p(profile[i].radius, profile[i].height);
    const bool repeatsPrevious = i > 0 && glm::vec2(profile[i - 1].radius, profile[i - 1].height) == p;
    const bool repeatsNext = i + 1 < n && glm::vec2(profile[i + 1].radius, profile[i + 1].height) == p;
    const std::size_t from = (i == 0 || repeatsPrevious) ? i : i - 1;
    const std::size_t to = (i + 1 == n || repeatsNext) ? i : i + 1;
    glm::vec2 t = glm::vec2(profile[to].radius, profile[to].height) - glm::vec2(profile[from].radius, profile[from].height);
    if (glm::length(t) < 1e-9f) t = {0, 1};
    t = glm::normalize(t);
    normals[i] = {t.y, -t.x};  // profiles run up the outside: their right hand is outside
  }
  for (int s = 0; s <= segments; ++s) {
    const float a = glm::radians(sweep) * static_cast<float>(s) / static_cast<float>(segments);
    const float c = std::cos(a), sn = std::sin(a);
    for (std::size_t i = 0; i < n; ++i) {
      Vertex v;
      v.position = {profile[i].radius * c, profile[i].height, profile[i].radius * sn};
      v.normal = glm::normalize(glm::vec3(normals[i].x * c, normals[i].y, normals[i].x * sn));
      v.uv = {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(i) / static_cast<float>(n - 1)};
      m.vertices.push_back(v);
    }
  }
  const auto ring = static_cast<std::uint32_t>(n);
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    for (std::uint32_t i = 0; i + 1 < ring; ++i) {
      const bool empty = profile[i].radius == profile[i + 1].radius && profile[i].height == profile[i + 1].height;
      const bool onAxis = profile[i].radius == 0 && profile[i + 1].radius == 0;
      if (empty || onAxis) continue;
      const std::uint32_t a = s * ring + i, b = (s + 1) * ring + i;
      // Turning from +x toward +z is clockwise seen from +y: this winding faces the outside.
      if (profile[i].radius == 0) m.indices.insert(m.indices.end(), {a, a + 1, b + 1});
      else if (profile[i + 1].radius == 0) m.indices.insert(m.indices.end(), {a, a + 1, b});
      else Quad(m, a, a + 1, b + 1, b);
    }
  }
  return m;
}

std::vector<ProfilePoint> CylinderProfile(float radius, float length, float bevel) {
  const float h = length / 2;
  const float b = std::clamp(bevel, 0.0f, std::min(radius, h) * 0.9f);
  // Up the outside: across the bottom, round the lower edge, up the side, round the top edge.
  if (b < kSmallestBevel) return {{0, -h}, {radius, -h}, {radius, -h}, {radius, h}, {radius, h}, {0, h}};
  std::vector<ProfilePoint> p{{0, -h}};
  const int steps = RoundingSteps();
  for (int i = 0; i <= steps; ++i) {
    const float a = kPi / 2 * i / steps;
    p.push_back({radius - b + b * std::sin(a), -h + b - b * std::cos(a)});
  }
  for (int i = 0; i <= steps; ++i) {
    const float a = kPi / 2 * i / steps;
    p.push_back({radius - b + b * std::cos(a), h - b + b * std::sin(a)});
  }
  p.push_back({0, h});
  return p;
}

std::vector<ProfilePoint> TubeProfile(float outer, float inner, float length, float bevel) {
  // Round the four corners of the wall's cross-section, closed on itself.
  const float h = length / 2;
  const float b = std::clamp(bevel, kSmallestBevel, std::min((outer - inner) / 2, h) * 0.9f);
  std::vector<ProfilePoint> p;
  const int steps = RoundingSteps();
  auto corner = [&](float cr, float ch, float startAngle) {
    for (int i = 0; i <= steps; ++i) {
      const float a = startAngle + kPi / 2 * i / steps;
      p.push_back({cr + b * std::cos(a), ch + b * std::sin(a)});
    }
  };
  // Outside on the right hand: up the outer wall, in across the top, down the inner wall.
  corner(outer - b, -h + b, -kPi / 2);      // bottom outer
  corner(outer - b, h - b, 0);              // top outer
  corner(inner + b, h - b, kPi / 2);        // top inner
  corner(inner + b, -h + b, kPi);           // bottom inner
  p.push_back(p.front());
  return p;
}

std::vector<ProfilePoint> SphereProfile(float radius, int rings) {
  std::vector<ProfilePoint> p;
  for (int i = 0; i <= rings; ++i) {
    const float a = kPi * static_cast<float>(i) / static_cast<float>(rings);
    p.push_back({radius * std::sin(a), -radius * std::cos(a)});  // bottom to top
  }
  p.front().radius = 0;
  p.back().radius = 0;
  return p;
}

Mesh Cylinder(float diameter, float length, float bevel, int segments) {
  return Lathe(CylinderProfile(diameter / 2, length, bevel), segments);
}

Mesh Tube(float outerDiameter, float innerDiameter, float length, float bevel, int segments, float sweep) {
  return Lathe(TubeProfile(outerDiameter / 2, innerDiameter / 2, length, bevel), segments, sweep);
}

Mesh Sphere(float diameter, int segments) {
  return Lathe(SphereProfile(diameter / 2, std::max(3, LatheSegments(segments) / 2)), segments);
}

void BakeOcclusion(Mesh& mesh, float groundY, float fadeHeight, const glm::mat3& up) {
  for (Vertex& v : mesh.vertices) {
    const float y = (up * v.position).y, normalY = (up * v.normal).y;
    const float height = std::clamp((y - groundY) / std::max(fadeHeight, 1e-3f), 0.0f, 1.0f);
    const float facing = 0.5f + 0.5f * normalY;  // 0 looking down, 1 looking up
    v.occlusion = std::clamp((0.62f + 0.38f * std::sqrt(height)) * (0.8f + 0.2f * facing), 0.0f, 1.0f);
  }
}

}  // namespace gy::model_maker
