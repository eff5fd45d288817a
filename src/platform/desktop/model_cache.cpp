#include "platform/desktop/model_cache.h"

#include "platform/desktop/gl_api.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/io/data_file.h"
#include "platform/render/model_catalog.h"
#include "platform/render/model_table.h"
#include "platform/render/render.h"

namespace gy::desktop {

struct ModelCache::Model {
  bool ok = false;
  ModelData data;  // the node tree and materials; the vertices are dropped once uploaded
  std::vector<std::unique_ptr<GlMesh>> meshes;
  std::vector<GlTexture> images;
};

glm::mat4 ModelPlacement(const Transform& t) {
  const Vector3 parentScale = t.parent() != nullptr ? t.parent()->lossyScale() : Vector3(1);
  return glm::scale(glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation()), parentScale);
}

ModelCache::ModelCache() = default;
ModelCache::~ModelCache() = default;

ModelCache::Model* ModelCache::Load(const Engine& engine, const std::string& file) {
  if (auto it = models_.find(file); it != models_.end()) return it->second->ok ? it->second.get() : nullptr;
  auto model = std::make_unique<Model>();
  Model* out = model.get();
  models_.emplace(file, std::move(model));
  // The catalog and the log are the engine's own; drawing asks them, and changes nothing the
  // game reads.
  Engine& e = const_cast<Engine&>(engine);
  const ModelInfo& info = ModelCatalog::Of(e).Info(file);
  if (!info.ok()) return nullptr;  // logged by the catalog
  std::string bytes, why;
  if (!ReadDataFile(info.path, bytes, &why, kMaxModelFileBytes) || !DecodeModel(bytes, out->data, &why)) {
    e.log().Errorf("ModelCache: {} {}; its objects show their stand-in", file, why);
    return nullptr;
  }
  for (ModelPrimitiveData& p : out->data.primitives) {
    auto mesh = std::make_unique<GlMesh>();
    mesh->Upload(MeshData{std::move(p.vertices), std::move(p.indices)});
    out->meshes.push_back(std::move(mesh));
    p.vertices = {};
    p.indices = {};
  }
  for (ModelImageData& image : out->data.images) {
    GlTexture texture;
    if (!image.rgba.empty()) {
      texture.Upload(image.width, image.height, image.rgba.data(), /*repeat=*/true);
      // Far-off surfaces sample the smaller levels instead of shimmering.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glGenerateMipmap(GL_TEXTURE_2D);
    }
    out->images.push_back(std::move(texture));
    image.rgba = {};
  }
  out->ok = true;
  return out;
}

void ModelCache::BeginFrame(const Engine& engine, const std::vector<MeshRenderer*>& renderers) {
  Engine& e = const_cast<Engine&>(engine);
  // A part not fitted yet (its object hidden) is still shown apart: the node above it must
  // not draw it in its place. What the model table names changes only when scenes load or
  // unload, so it is gathered again only then.
  scene_names_.clear();
  for (const Scene* scene : e.scenes().loadedScenes()) scene_names_.push_back(scene->name());
  bool changed = false;
  if (scene_names_ != table_scenes_) {
    table_scenes_ = scene_names_;
    table_shown_.clear();
    const ModelTable::Entries& table = ModelTable::Of(e).entries();
    for (const std::string& name : table_scenes_) {
      const auto it = table.find(name);
      if (it == table.end()) continue;
      for (const auto& [path, entry] : it->second) {
        if (!entry.node.empty()) table_shown_[entry.file].insert(entry.node);
      }
    }
    changed = true;
  }
  // Renderers given a model outside the table (the parked vehicle's copy of the showroom's),
  // looked up without a copy each frame; most are in the table already.
  extra_scratch_.clear();
  for (const MeshRenderer* r : renderers) {
    if (r->model.empty() || r->node.empty()) continue;
    const auto file = table_shown_.find(r->model);
    if (file == table_shown_.end() || file->second.find(r->node) == file->second.end()) {
      extra_scratch_.emplace(r->model, r->node);
    }
  }
  if (extra_scratch_ != extra_shown_) {
    extra_shown_.swap(extra_scratch_);
    changed = true;
  }
  // The pieces of a node change only when what is shown apart does.
  if (changed) {
    shown_ = table_shown_;
    for (const auto& [file, node] : extra_shown_) shown_[file].insert(node);
    pieces_.clear();
  }
}

const std::vector<ModelCache::Piece>* ModelCache::Pieces(const Engine& engine, const MeshRenderer& r) {
  if (r.model.empty()) return nullptr;
  Model* model = Load(engine, r.model);
  if (model == nullptr) return nullptr;
  const int node = r.node.empty() ? -1 : model->data.NodeIndex(r.node);
  if (!r.node.empty() && node < 0) {
    ModelCatalog::Of(const_cast<Engine&>(engine)).Look(r.model, r.node);  // logs the missing node once
    return nullptr;
  }
  auto& ofFile = pieces_[r.model];
  auto it = ofFile.find(r.node);
  if (it == ofFile.end()) {
    static const std::set<std::string> kNone;
    const auto apart = shown_.find(r.model);
    it = ofFile.emplace(r.node, PiecesOf(model->data, node, apart == shown_.end() ? kNone : apart->second)).first;
  }
  const glm::mat4 placement = ModelPlacement(r.transform());
  scratch_.clear();
  for (const ModelPiece& p : it->second) {
    Piece piece;
    piece.mesh = model->meshes[static_cast<std::size_t>(p.primitive)].get();
    if (p.lowPrimitive >= 0) piece.lowMesh = model->meshes[static_cast<std::size_t>(p.lowPrimitive)].get();
    piece.matrix = placement * p.matrix;
    const int material = model->data.primitives[static_cast<std::size_t>(p.primitive)].material;
    if (material >= 0) {
      const ModelMaterialData& m = model->data.materials[static_cast<std::size_t>(material)];
      piece.baseColor = m.baseColor;
      piece.tinted = m.tinted;
      piece.ownMetal = true;
      piece.metallic = m.metallic;
      piece.roughness = m.roughness;
      piece.surface = &m.texture;
      piece.tiling = m.tiling;
      if (m.baseColorImage >= 0 && model->images[static_cast<std::size_t>(m.baseColorImage)].valid()) {
        piece.texture = &model->images[static_cast<std::size_t>(m.baseColorImage)];
      }
    }
    scratch_.push_back(piece);
  }
  return &scratch_;
}

}  // namespace gy::desktop
