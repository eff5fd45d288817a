/*
 * Builds and edits a tree of named nodes whose meshes are grouped by material. Painting merges
 * geometry into a node's own surfaces, and occlusion baking works on those same surfaces.
 * Recentring moves them into a new child, so baking a node has to come first. When a file has been
 * built at both levels of detail, the two trees are walked in step and the low surfaces that save
 * enough move into the full tree.
 */
#include "app/model_maker/model.h"

#include <cctype>
#include <stdexcept>

namespace gy::model_maker {

Node& Node::Paint(const Material& material, const Mesh& mesh, const glm::mat4& transform) {
  for (Surface& s : surfaces) {
    // Equality covers every field, so two materials that share a name but differ in tint or
    // roughness get separate surfaces.
    if (s.material == material) {
      s.mesh.Append(mesh, transform);
      return *this;
    }
  }
  surfaces.push_back({material, {}});
  surfaces.back().mesh.Append(mesh, transform);
  return *this;
}

namespace {

Node Named(std::string name, glm::vec3 position, glm::vec3 euler) {
  Node n;
  n.name = std::move(name);
  n.translation = position;
  n.rotation = EulerRotation(euler);
  return n;
}

}  // namespace

Node& Node::Child(std::string childName, glm::vec3 position, glm::vec3 euler) {
  return children.emplace_back(Named(std::move(childName), position, euler));
}

void Node::Recentre(glm::vec3 origin) {
  Node& body = Child(name + "Body", -origin);
  body.surfaces = std::move(surfaces);
  // A moved-from vector has no promised contents; clearing it lets a later Paint start from an
  // empty node.
  surfaces.clear();
}

void Node::Untint() {
  for (Surface& s : surfaces) s.material.tinted = false;
  for (Node& c : children) c.Untint();
}

std::size_t Node::triangles() const {
  std::size_t t = 0;
  for (const Surface& s : surfaces) t += s.mesh.triangles();
  return t;
}

void Node::BakeOcclusion(float groundY, float fadeHeight, const glm::mat3& up) {
  // The namespace is spelled out because the member's own name hides the free function that does
  // the work.
  for (Surface& s : surfaces) model_maker::BakeOcclusion(s.mesh, groundY, fadeHeight, up);
}

namespace {

void AttachLow(Node& full, Node& low, const std::string& file) {
  const auto mismatch = [&](const char* what) {
    throw std::logic_error(file + ": node " + full.name + "'s low-detail twin differs in its " + what);
  };
  if (low.name != full.name) mismatch("name");
  if (low.surfaces.size() != full.surfaces.size()) mismatch("surfaces");
  if (low.children.size() != full.children.size()) mismatch("children");
  // Counts this node alone, as full.triangles() does. Low surfaces are kept only below three
  // quarters of the full count: against 1000 triangles, 749 are attached and 750 are not.
  std::size_t lowTriangles = 0;
  for (std::size_t i = 0; i < full.surfaces.size(); ++i) {
    if (!(low.surfaces[i].material == full.surfaces[i].material)) mismatch("materials");
    // A surface left out of the file at one level must be left out at the other.
    if (low.surfaces[i].mesh.indices.empty() != full.surfaces[i].mesh.indices.empty()) mismatch("empty surfaces");
    lowTriangles += low.surfaces[i].mesh.triangles();
  }
  // A twin that saves little would only cost the file its bytes.
  if (lowTriangles * 4 < full.triangles() * 3) full.lowSurfaces = std::move(low.surfaces);
  for (std::size_t i = 0; i < full.children.size(); ++i) AttachLow(full.children[i], low.children[i], file);
}

}  // namespace

void AttachLowDetail(ModelFile& full, ModelFile&& low) {
  if (low.roots.size() != full.roots.size()) throw std::logic_error(full.file + ": its low-detail build has other roots");
  for (std::size_t i = 0; i < full.roots.size(); ++i) AttachLow(full.roots[i], low.roots[i], full.file);
}

Node& ModelFile::Add(std::string name, glm::vec3 position, glm::vec3 euler) {
  return roots.emplace_back(Named(std::move(name), position, euler));
}

std::string NodeName(const std::string& text) {
  std::string out;
  bool capital = true;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) {
      out += capital ? static_cast<char>(std::toupper(u)) : c;
      capital = false;
    } else if (c != '\'') {
      // Other characters are dropped and start a new word, but an apostrophe leaves the flag
      // alone, so the s in "Driver's" stays small.
      capital = true;
    }
  }
  return out;
}

}  // namespace gy::model_maker
