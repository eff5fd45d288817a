// The four primitives a MeshRenderer can be, as triangle meshes in the engine's sizes: a
// 1 m box, a sphere 1 m across, a cylinder 1 m across and 2 m tall, and a 10 m × 10 m plane
// facing up. Vertices carry position, normal and texture coordinate; GlMesh holds one on
// the GPU.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/render.h"

namespace gy::desktop {

struct MeshData {
  std::vector<float> vertices;        // x y z, nx ny nz, u v
  std::vector<std::uint32_t> indices;
  static constexpr int kFloatsPerVertex = 8;
  std::size_t vertexCount() const { return vertices.size() / kFloatsPerVertex; }
};

MeshData BuildPrimitive(PrimitiveType type);

class GlMesh {
 public:
  GlMesh() = default;
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void Upload(const MeshData& data);
  void Draw() const;

 private:
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
  int count_ = 0;
};

}  // namespace gy::desktop
