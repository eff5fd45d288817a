// A model file as the maker builds it: named nodes in a tree, each with a local pose and its
// meshes, one per material. The glb writer turns it into a file; the preview draws it.
//
//   ModelFile file{"car.glb"};
//   Node& wheel = file.Add("FrontLeftWheel", {1.35f, 0.33f, 1.85f});
//   wheel.Paint(kRubber, Lathe(...));
#pragma once

#include <string>
#include <deque>
#include <vector>

#include "app/model_maker/mesh.h"

namespace gy::model_maker {

// A material by its glTF name and base colour (linear 0..1). Paint and panels are near white:
// the game tints them with the part's colour. An untinted one (rubber, glass, chrome, a rim)
// keeps its own colour whatever the part's look: the file marks it in its extras.
struct Material {
  std::string name;
  glm::vec4 color{1};
  float metallic = 0, roughness = 0.8f;
  bool tinted = true;
  bool operator==(const Material&) const = default;
};

struct Surface {
  Material material;
  Mesh mesh;
};

struct Node {
  std::string name;
  glm::vec3 translation{0};
  glm::quat rotation{1, 0, 0, 0};
  std::vector<Surface> surfaces;
  // The same surfaces made at Detail::kLow, one for one (empty: none, or no fewer triangles).
  std::vector<Surface> lowSurfaces;
  // Where the preview draws a root node (the files leave roots at the origin: the game draws
  // a node at its object's pose).
  glm::mat4 preview{1};
  glm::vec3 previewTint{1};  // the colour the game tints the node with
  std::deque<Node> children;  // a deque: references to earlier children stay good

  // Adds `mesh`, moved by `transform`, to this node's surface of `material`.
  Node& Paint(const Material& material, const Mesh& mesh, const glm::mat4& transform = glm::mat4(1));
  Node& Child(std::string childName, glm::vec3 position = glm::vec3(0), glm::vec3 euler = glm::vec3(0));
  std::size_t triangles() const;  // its own, not its children's
  // Moves its own meshes into a child "<name>Body" placed so that `origin` of them lies at
  // this node's origin: a prop built standing on the floor becomes centred on its box, as
  // the object that shows it and its stand-in are.
  void Recentre(glm::vec3 origin);
  // Marks its surfaces and its children's untinted: they keep their colours whatever the tint.
  void Untint();
  // Bakes occlusion into every surface, darker toward `groundY`; `up` turns the node's frame
  // into the one whose y is up where the node is shown.
  void BakeOcclusion(float groundY, float fadeHeight, const glm::mat3& up = glm::mat3(1));
};

struct ModelFile {
  std::string file;  // "car.glb"
  std::deque<Node> roots;

  Node& Add(std::string name, glm::vec3 position = glm::vec3(0), glm::vec3 euler = glm::vec3(0));
};

// Gives each node of `full` its twin's surfaces in `low`, the same file built again at
// Detail::kLow, where the twin has fewer triangles. The two trees must match node for node and
// surface for surface (the builders are the same code): anything else throws.
void AttachLowDetail(ModelFile& full, ModelFile&& low);

// Builds a file with `build` at both levels of detail and joins them.
template <typename Build>
ModelFile BuildAtBothDetails(Build build) {
  ModelFile full = build();
  ModelFile low;
  {
    DetailScope scope(Detail::kLow);
    low = build();
  }
  AttachLowDetail(full, std::move(low));
  return full;
}

// Node names the game finds parts by: "Front left wheel" -> "FrontLeftWheel",
// "Driver's seat" -> "DriversSeat".
std::string NodeName(const std::string& text);

}  // namespace gy::model_maker
