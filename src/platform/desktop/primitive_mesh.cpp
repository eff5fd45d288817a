/*
 * Builds four simple shapes as vertex and index lists, and keeps a mesh in GL buffers for
 * instanced drawing. BuildPrimitive's result goes to GlMesh::Upload, which records the per-vertex
 * layout in a vertex array and notes the index count and bounds. DrawInstanced then points the
 * remaining attributes at the caller's instance buffer, so Upload has to come first. Box and
 * sphere measure 1 across, the cylinder is 1 across and 2 high, and the plane is 10 by 10.
 */
#include "platform/desktop/primitive_mesh.h"
#include "platform/desktop/gl_api.h"


#include <cmath>
#include <cstddef>
#include <numbers>

namespace gy::desktop {

namespace {

struct Builder {
  MeshData m;
  // Returns the new vertex's index for use in the index list. The colour is white, which attribute
  // 3 delivers to the shader as 1.
  std::uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {255, 255, 255, 255}});
    return static_cast<std::uint32_t>(m.vertexCount() - 1);
  }
  // The corners must go round the outline in order, because both triangles share the diagonal from
  // a to c.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
  }
};

MeshData Box() {
  Builder b;
  // One face per axis direction; u along `right`, v along `up` of the face.
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // `up` must not be parallel to the normal, or the cross product below would be zero; the top
    // and bottom faces therefore use z.
    const glm::vec3 up = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 right = glm::cross(up, n);
    const glm::vec3 c = n * 0.5f;
    // Each face has its own four vertices, 24 in all, since a corner's normal and uv differ from
    // face to face.
    const auto v0 = b.Vertex(c - right * 0.5f - up * 0.5f, n, {0, 0});
    const auto v1 = b.Vertex(c + right * 0.5f - up * 0.5f, n, {1, 0});
    const auto v2 = b.Vertex(c + right * 0.5f + up * 0.5f, n, {1, 1});
    const auto v3 = b.Vertex(c - right * 0.5f + up * 0.5f, n, {0, 1});
    b.Quad(v0, v1, v2, v3);
  }
  return b.m;
}

MeshData Sphere() {
  Builder b;
  constexpr int kRings = 16, kSegments = 24;
  const float pi = std::numbers::pi_v<float>;
  for (int r = 0; r <= kRings; ++r) {
    const float v = static_cast<float>(r) / kRings;
    const float phi = v * pi;
    // Runs one past the last segment: the seam's points are stored twice, with u 0 and u 1, so the
    // texture doesn't run backwards across the last segment. That makes 17 rows of 25 vertices.
    for (int s = 0; s <= kSegments; ++s) {
      const float u = static_cast<float>(s) / kSegments;
      const float theta = u * 2 * pi;
      // Goes from the bottom pole (v 0) to the top (v 1). On a sphere round the origin the normal
      // is also the direction of the position, so scaling it by the radius 0.5 gives the point.
      const glm::vec3 n(std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta));
      b.Vertex(n * 0.5f, n, {u, v});
    }
  }
  for (int r = 0; r < kRings; ++r) {
    for (int s = 0; s < kSegments; ++s) {
      // A row is 25 vertices long: ring 1, segment 2 gives a = 27 and c = 52, the point above it
      // in the next ring.
      const auto a = static_cast<std::uint32_t>(r * (kSegments + 1) + s);
      const auto c = static_cast<std::uint32_t>((r + 1) * (kSegments + 1) + s);
      b.Quad(a, a + 1, c + 1, c);
    }
  }
  return b.m;
}

MeshData Cylinder() {
  Builder b;
  constexpr int kSegments = 24;
  const float pi = std::numbers::pi_v<float>;
  for (int s = 0; s <= kSegments; ++s) {
    const float u = static_cast<float>(s) / kSegments;
    const float theta = u * 2 * pi;
    const glm::vec3 n(std::cos(theta), 0, std::sin(theta));
    // Vertices come in pairs, the bottom one even and the top one odd, so the next segment's pair
    // is at a + 2 and a + 3.
    b.Vertex(n * 0.5f + glm::vec3(0, -1, 0), n, {u, 0});
    b.Vertex(n * 0.5f + glm::vec3(0, 1, 0), n, {u, 1});
  }
  for (int s = 0; s < kSegments; ++s) {
    const auto a = static_cast<std::uint32_t>(2 * s);
    b.Quad(a, a + 2, a + 3, a + 1);
  }
  // The caps can't reuse the side's vertices, whose normals point outwards instead of along y.
  for (float y : {-1.0f, 1.0f}) {
    const glm::vec3 n(0, y, 0);
    const auto centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= kSegments; ++s) {
      const float theta = static_cast<float>(s) / kSegments * 2 * pi;
      b.Vertex({0.5f * std::cos(theta), y, 0.5f * std::sin(theta)}, n,
               {0.5f + 0.5f * std::cos(theta), 0.5f + 0.5f * std::sin(theta)});
    }
    for (int s = 0; s < kSegments; ++s) {
      // The rim follows its centre directly: the side takes indices 0 to 49, so the first cap's
      // centre is 50 and its rim starts at 51.
      const auto a = centre + 1 + static_cast<std::uint32_t>(s);
      b.m.indices.insert(b.m.indices.end(), {centre, a, a + 1});
    }
  }
  return b.m;
}

MeshData Plane() {
  Builder b;
  const glm::vec3 n(0, 1, 0);
  const auto v0 = b.Vertex({-5, 0, -5}, n, {0, 0});
  const auto v1 = b.Vertex({5, 0, -5}, n, {1, 0});
  const auto v2 = b.Vertex({5, 0, 5}, n, {1, 1});
  const auto v3 = b.Vertex({-5, 0, 5}, n, {0, 1});
  b.Quad(v0, v1, v2, v3);
  return b.m;
}

}  // namespace

Bounds MeshData::bounds() const {
  if (vertices.empty()) return {};
  // Starts from the first vertex and not from zero, so a mesh away from the origin doesn't get
  // bounds stretched to include it.
  Bounds b{glm::vec3(vertices[0].position[0], vertices[0].position[1], vertices[0].position[2]), {}};
  b.max = b.min;
  for (const MeshVertex& v : vertices) {
    const glm::vec3 p(v.position[0], v.position[1], v.position[2]);
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

MeshData BuildPrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return Box();
    case PrimitiveType::Sphere: return Sphere();
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Plane: return Plane();
  }
  // Reached only by a value that is none of the named types.
  return Box();
}

GlMesh::~GlMesh() {
  if (ebo_ != 0) glDeleteBuffers(1, &ebo_);
  if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

void GlMesh::Upload(const MeshData& data) {
  // The GL names are made once; a later upload puts new data behind the same names.
  if (vao_ == 0) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be made while vao_ is bound. DrawInstanced
  // relies on it and binds no index buffer itself.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  // Normalised, so a byte of 255 arrives as 1.0.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  // Locations 4 to 10 are the instance's: its matrix's four columns, colour, glow, surface.
  for (GLuint loc = 4; loc <= 10; ++loc) {
    glEnableVertexAttribArray(loc);
    // Steps once per instance instead of once per vertex. The pointers for these locations are set
    // in DrawInstanced.
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
  count_ = static_cast<int>(data.indices.size());
  bounds_ = data.bounds();
}

void GlMesh::DrawInstanced(unsigned instances, int firstInstance, int count) const {
  if (count <= 0 || count_ == 0) return;
  glBindVertexArray(vao_);
  // GLES3 has no base instance: the instance attributes point at the batch's first record.
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  constexpr GLsizei stride = sizeof(InstanceData);
  const auto at = [&](std::size_t field) {
    return reinterpret_cast<void*>(static_cast<std::size_t>(firstInstance) * sizeof(InstanceData) + field);
  };
  // A matrix takes four locations, one per column of four floats, or 16 bytes: column 2 goes to
  // location 6, 32 bytes into the model.
  for (GLuint col = 0; col < 4; ++col)
    glVertexAttribPointer(4 + col, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, model) + col * 16));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, color)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, emission)));
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, surface)));
  // The null pointer means offset 0 in the index buffer recorded by the vertex array, which stays
  // bound on return.
  glDrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace gy::desktop
