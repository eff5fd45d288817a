// A model file decoded for drawing, still on the CPU: what tinygltf reads of a .glb turned into
// the client's vertex format, per primitive, with the node tree and the materials. The model
// cache (model_cache.h) uploads it; tests read it without a GL context.
//
//   ModelData model;
//   std::string why;
//   if (!DecodeModel(bytes, model, &why)) log.Errorf("ModelCache: car.glb {}", why);
//   std::vector<ModelPiece> pieces = PiecesOf(model, model.NodeIndex("Bonnet"), {});
//
// Everything is checked against the file's own sizes before it is read: an accessor past its
// buffer, an index past its vertices or an image larger than kMaxModelImageSide refuses the
// file. Only what the .glb holds is read: a buffer or image named by a URI is refused, so a
// model cannot point the game at a file of its choosing.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/desktop/primitive_mesh.h"

namespace gy::desktop {

inline constexpr int kMaxModelImageSide = 4096;

// The GPU's vertex, the one the primitives' meshes speak too (primitive_mesh.h): position,
// normal, uv (floats), colour (4 normalised bytes; the baked ambient occlusion in rgb).
using ModelVertex = MeshVertex;

struct ModelPrimitiveData {
  std::vector<ModelVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles
  int material = -1;                   // -1: white
};

struct ModelMaterialData {
  glm::vec4 baseColor{1, 1, 1, 1};
  // glTF's metal-roughness factors, 1 and 1 where the file gives none (glTF's own default).
  float metallic = 1, roughness = 1;
  int baseColorImage = -1;  // indices into ModelData::images, -1 for none
  int normalImage = -1;
  int emissiveImage = -1;
  glm::vec3 emissive{0, 0, 0};
  // False for a material marked {"untinted": true} in its extras (rubber, glass, a rim): it
  // keeps its colour whatever its object's tint.
  bool tinted = true;
  // A procedural texture of the client named in its extras ({"texture": "rubber",
  // "tiling": 2}: "" none), drawn at `tiling` repeats per metre (0: over the mesh's uv).
  std::string texture;
  float tiling = 0;
};

struct ModelImageData {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

struct ModelNodeData {
  std::string name;
  glm::mat4 local{1};  // relative to its parent
  std::vector<int> primitives;
  // Its primitives again with fewer triangles, one for one in the same materials, for what is
  // small on screen and for the shadow pass: the mesh a node's extras name as
  // {"lowDetailMesh": N}. Empty when the file has none that pairs with the node's own.
  std::vector<int> lowPrimitives;
  std::vector<int> children;
};

struct ModelData {
  std::vector<ModelNodeData> nodes;
  std::vector<int> roots;  // of the default scene
  std::vector<ModelPrimitiveData> primitives;
  std::vector<ModelMaterialData> materials;
  std::vector<ModelImageData> images;

  int NodeIndex(std::string_view name) const;  // the first node so named, or -1
};

// Decodes a whole .glb; false with `error` ("accessor 3 reaches past its buffer").
bool DecodeModel(std::string_view glb, ModelData& out, std::string* error);

// One primitive of what an object shows, placed relative to the object.
struct ModelPiece {
  int primitive = -1;
  int lowPrimitive = -1;  // its low-detail twin, -1 for none
  glm::mat4 matrix{1};
};

// The primitives of `node` (-1: the default scene) and of its children under their local
// transforms, leaving out each descendant whose name is in `shownApart` (shown by an object
// of its own). The node's own transform is not applied: the object stands where it is.
std::vector<ModelPiece> PiecesOf(const ModelData& model, int node, const std::set<std::string>& shownApart);

}  // namespace gy::desktop
