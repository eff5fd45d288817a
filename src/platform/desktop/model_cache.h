// ModelCache: the models the window draws, each file decoded once (model_data.h) and kept on
// the GPU: a vertex array per primitive in the shared vertex format, the base colour texture
// of each material with its mipmaps.
//
// Each frame the scene renderer asks, for a MeshRenderer, for the pieces it draws: null means
// it draws its primitive — no model named, or the file or node missing or broken (one log
// line per file, from the catalog or from here). A node's children come with it, unless
// another object of the loaded scenes shows that child of the same file by itself.
//
// Its GL objects go with it: destroy it while the context is current.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/desktop/gl_program.h"
#include "platform/desktop/model_data.h"
#include "platform/desktop/primitive_mesh.h"

namespace gy {
class Engine;
class MeshRenderer;
class Transform;
}  // namespace gy

namespace gy::desktop {

// Where a model is drawn for an object: its world position and rotation, its parent's world
// scale (its own scale sizes its colliders and its stand-in only).
glm::mat4 ModelPlacement(const Transform& transform);

class ModelCache {
 public:
  struct Piece {
    const GlMesh* mesh = nullptr;
    const GlMesh* lowMesh = nullptr;      // the same with fewer triangles, if the file has it
    glm::mat4 matrix{1};                  // the world's
    glm::vec4 baseColor{1, 1, 1, 1};      // the glTF material's
    const GlTexture* texture = nullptr;   // its base colour texture, if any
    bool tinted = true;                   // false: the object's colour leaves it as it is
    bool ownMetal = false;                // the glTF material's metallic and roughness count
    float metallic = 0, roughness = 0.6f;
    const std::string* surface = nullptr; // its procedural texture's name ("" none), and
    float tiling = 0;                     // its repeats per metre (0: over its own uv)
  };

  ModelCache();
  ~ModelCache();
  ModelCache(const ModelCache&) = delete;
  ModelCache& operator=(const ModelCache&) = delete;

  // Notes which nodes objects show on their own (the renderers', and those the model table
  // names for the loaded scenes, hidden or not); once per frame, before Pieces.
  void BeginFrame(const Engine& engine, const std::vector<MeshRenderer*>& renderers);
  // What `r` draws this frame, or null for its primitive. Valid until the next call.
  const std::vector<Piece>* Pieces(const Engine& engine, const MeshRenderer& r);

 private:
  struct Model;
  Model* Load(const Engine& engine, const std::string& file);

  std::map<std::string, std::unique_ptr<Model>, std::less<>> models_;
  using NodesByFile = std::map<std::string, std::set<std::string>, std::less<>>;
  NodesByFile shown_;        // file -> nodes shown by an object
  NodesByFile table_shown_;  // those the model table names for the loaded scenes
  std::vector<std::string> table_scenes_, scene_names_;  // the loaded scenes table_shown_ is of; this frame's
  std::set<std::pair<std::string, std::string>> extra_shown_, extra_scratch_;  // (file, node) of renderers outside it
  std::map<std::string, std::map<std::string, std::vector<ModelPiece>, std::less<>>, std::less<>> pieces_;  // file, node
  std::vector<Piece> scratch_;
};

}  // namespace gy::desktop
