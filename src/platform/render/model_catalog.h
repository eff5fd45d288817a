// The model catalog: what the game's .glb model files hold, known without decoding a mesh.
//
// A model file is found by ModelPath: an artist's file in the assets' models/ folder first,
// then the generated folder (--models DIR, or models/ beside the executable: a build folder's
// models/, an install's ../share/gearyard/models, the browser's /models). The catalog reads
// only a file's JSON chunk, within a size limit, so a headless run learns node names and
// triangle counts for the cost of a few kilobytes; the window's model cache decodes the rest.
//
//   const ModelInfo& info = ModelCatalog::Of(engine).Info("car.glb");
//   if (info.ok()) info.Subtree(info.NodeIndex("Bonnet"));   // nodes and triangles drawn
//
// A missing or broken file is one log line ("ModelCatalog: car.glb: ...") the first time it
// is asked for; the object that shows it keeps its primitive as the stand-in.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gy {

class Engine;

// A model file's JSON chunk may not be larger than this; its whole file (the window reads the
// binary chunk too) not larger than kMaxModelFileBytes.
inline constexpr std::size_t kMaxModelJsonBytes = 4u << 20;
inline constexpr std::size_t kMaxModelFileBytes = 64u << 20;

struct ModelNodeInfo {
  std::string name;
  int triangles = 0;  // of the node's own mesh
  std::vector<int> children;
};

struct ModelSubtree {
  int nodes = 0;
  int triangles = 0;
};

struct ModelInfo {
  std::string file;     // as asked for ("car.glb")
  std::string path;     // where it was found; empty when nowhere
  std::string problem;  // why it cannot be shown; empty for a sound file
  std::vector<ModelNodeInfo> nodes;
  std::vector<int> roots;  // of the default scene

  bool ok() const { return problem.empty(); }
  // The first node called `name`, or -1.
  int NodeIndex(std::string_view name) const;
  // A node with its descendants; node -1 is the whole default scene.
  ModelSubtree Subtree(int node) const;
};

// Reads what a .glb's bytes say: the 12-byte header, then the JSON chunk (the binary chunk,
// when `bytes` holds it, is not looked at). `info.problem` tells what is wrong with it.
void ParseModelJson(std::string_view glbHead, ModelInfo& info);

// Reads `path`'s JSON chunk only, refusing anything but a regular file.
ModelInfo ReadModelInfo(const std::string& file, const std::string& path);

// Whether `file` may name a model: a plain file name ending in .glb, no folder in it, so a
// data file cannot point the game at a path of its choosing.
bool IsModelFileName(std::string_view file);

// Where `file` is read from: the first folder that holds it, or empty.
std::string ModelPath(const Engine& engine, std::string_view file);

// What an object naming `file` and `node` shows: the node's subtree, or the stand-in (its
// primitive) with the reason.
struct ModelLook {
  const ModelInfo* info = nullptr;
  int node = -1;  // -1: the whole default scene
  ModelSubtree drawn;
  std::string problem;  // empty: the model is drawn
  bool standIn() const { return !problem.empty(); }
};

// The catalog of one engine: each file read once and kept.
class ModelCatalog {
 public:
  explicit ModelCatalog(Engine& engine) : engine_(engine) {}
  static ModelCatalog& Of(Engine& engine);

  // The file's info, read on first use; a problem is logged once.
  const ModelInfo& Info(const std::string& file);
  // What an object naming `file` and `node` ("": all of it) shows; a node the file lacks is
  // logged once.
  ModelLook Look(const std::string& file, const std::string& node);

 private:
  Engine& engine_;
  std::map<std::string, std::unique_ptr<ModelInfo>, std::less<>> files_;
  std::map<std::string, bool, std::less<>> missing_nodes_;
};

}  // namespace gy
