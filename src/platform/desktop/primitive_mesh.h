// The four primitives a MeshRenderer can be, as triangle meshes in the engine's sizes: a
// 1 m box, a sphere 1 m across, a cylinder 1 m across and 2 m tall, and a 10 m × 10 m plane
// facing up. Vertices carry position, normal, texture coordinate and a colour (white here: a
// convex primitive hides none of its own sky; a model's baked ambient occlusion goes there).
// GlMesh holds a mesh on the GPU and draws it once per instance of a batch.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/desktop/view_volume.h"
#include "platform/render/render.h"

namespace gy::desktop {

// One vertex as the GPU reads it, interleaved: 36 bytes.
struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  std::uint8_t color[4];  // normalised; rgb the ambient light the surface sees
};
static_assert(sizeof(MeshVertex) == 36);

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::size_t vertexCount() const { return vertices.size(); }
  Bounds bounds() const;
};

// What one instance of a batch carries, read by the vertex shader beside the mesh's vertices.
struct InstanceData {
  float model[16];     // local to world
  float color[4];      // the material's colour (sRGB) and opacity
  float emission[4];   // rgb glow (sRGB); w 1 for an unlit speck
  float surface[4];    // metallic, roughness
};
static_assert(sizeof(InstanceData) == 112);

MeshData BuildPrimitive(PrimitiveType type);

class GlMesh {
 public:
  GlMesh() = default;
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void Upload(const MeshData& data);
  // Draws `count` instances whose InstanceData start `firstInstance` records into `instances`
  // (a GL array buffer).
  void DrawInstanced(unsigned instances, int firstInstance, int count) const;
  const Bounds& bounds() const { return bounds_; }
  int indexCount() const { return count_; }

 private:
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
  int count_ = 0;
  Bounds bounds_;
};

}  // namespace gy::desktop
