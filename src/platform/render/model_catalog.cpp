/*
 * Reads the node tree and triangle counts out of .glb model files without loading their geometry,
 * and keeps the result per file name. A lookup checks the name, finds the file in the models
 * folders, reads the header and JSON chunk, and turns the document into nodes and roots. Malformed
 * input is thrown as an exception inside the parse and comes out as text in the info's problem
 * field, with nodes and roots emptied. Later walks over the tree rely on the parse having refused
 * bad indices, shared children and cycles.
 */
#include "platform/render/model_catalog.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/io/data_file.h"

namespace gy {
namespace {

using nlohmann::json;

// glTF's binary container: "glTF", version 2, total length; then chunks of length, type, data.
constexpr std::uint32_t kMagic = 0x46546C67;      // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
constexpr std::size_t kHeaderBytes = 12, kChunkHeaderBytes = 8;

// Builds the value from the highest byte down, so the file's little-endian order is read alike on
// any host: 02 00 00 00 gives 2. The caller must have checked that four bytes exist from `at`.
std::uint32_t Word(std::string_view bytes, std::size_t at) {
  std::uint32_t w = 0;
  for (int i = 3; i >= 0; --i) w = (w << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return w;
}

// Carries a refusal from anywhere in the parse up to ParseModelJson. Many messages are worded to
// follow the file's name, as in "crate.glb is too short for a .glb".
struct Broken : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An element of an array member by index, or a Broken naming what pointed where.
const json& At(const json& doc, const char* member, const json& index, const std::string& who) {
  // A member that is absent or not an array counts as size 0, so any index into it is refused with
  // "of 0".
  const auto it = doc.find(member);
  const std::size_t size = it != doc.end() && it->is_array() ? it->size() : 0;
  // The type test comes first: -1, 1.5 or a string is refused before get could convert it into a
  // plausible index.
  if (!index.is_number_unsigned() || index.get<std::size_t>() >= size) {
    throw Broken(who + " names " + std::string(member) + " " + index.dump() + " of " + std::to_string(size));
  }
  return (*it)[index.get<std::size_t>()];
}

// An absent member reads as an empty list, while one of another type is refused. The empty array
// is static because the function returns a reference that must outlive the call.
const json& Array(const json& doc, const char* member) {
  static const json kEmpty = json::array();
  const auto it = doc.find(member);
  if (it == doc.end()) return kEmpty;
  if (!it->is_array()) throw Broken(std::string(member) + " is not an array");
  return *it;
}

// The triangles a primitive draws: from its indices' count, else its positions' count.
int PrimitiveTriangles(const json& doc, const json& primitive, const std::string& who) {
  // glTF's default mode is 4, separate triangles.
  const int mode = primitive.value("mode", 4);
  const json* counted = nullptr;
  if (primitive.contains("indices")) {
    counted = &At(doc, "accessors", primitive["indices"], who);
  } else if (primitive.contains("attributes") && primitive["attributes"].contains("POSITION")) {
    counted = &At(doc, "accessors", primitive["attributes"]["POSITION"], who);
  }
  if (counted == nullptr) return 0;
  const long long count = counted->value("count", 0LL);
  if (count < 0) throw Broken(who + " has a negative count");
  long long triangles = 0;
  // 36 indices make 12 triangles, and a strip or fan of 5 makes 3. Points and lines match neither
  // test and stay at 0.
  if (mode == 4) triangles = count / 3;              // triangles
  if (mode == 5 || mode == 6) triangles = count > 2 ? count - 2 : 0;  // strip, fan
  // Capped at 2^30 so that the conversion to int cannot overflow, whatever count the file claims.
  return static_cast<int>(std::min<long long>(triangles, 1LL << 30));
}

// Fills `info` as it goes and throws at the first problem, so a refusal can leave it half filled;
// ParseModelJson clears it then.
void ReadDocument(const json& doc, ModelInfo& info) {
  if (!doc.is_object()) throw Broken("its JSON is not an object");
  const json& asset = doc.value("asset", json::object());
  const std::string version = asset.is_object() ? asset.value("version", std::string()) : std::string();
  if (version.rfind("2.", 0) != 0) throw Broken("is not glTF 2 (asset.version '" + version + "')");

  // Indexed like the document's meshes and computed once, so nodes that share a mesh each take its
  // total.
  std::vector<int> meshTriangles;
  const json& meshes = Array(doc, "meshes");
  for (std::size_t m = 0; m < meshes.size(); ++m) {
    const std::string who = "mesh " + std::to_string(m);
    long long sum = 0;
    for (const json& p : Array(meshes[m], "primitives")) sum += PrimitiveTriangles(doc, p, who);
    meshTriangles.push_back(static_cast<int>(std::min<long long>(sum, 1LL << 30)));
  }

  const json& nodes = Array(doc, "nodes");
  std::vector<bool> hasParent(nodes.size(), false);
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    const json& node = nodes[n];
    const std::string who = "node " + std::to_string(n);
    ModelNodeInfo out;
    out.name = node.is_object() ? node.value("name", std::string()) : std::string();
    if (node.contains("mesh")) {
      // Called just for its check: it throws unless the index is in range, which makes the lookup
      // in meshTriangles on the next line valid.
      At(doc, "meshes", node["mesh"], who);
      out.triangles = meshTriangles[node["mesh"].get<std::size_t>()];
    }
    for (const json& child : Array(node, "children")) {
      // Must precede the use of c, which indexes hasParent unchecked.
      At(doc, "nodes", child, who);
      const auto c = child.get<std::size_t>();
      // A node with two parents (or one that is its own) makes the tree a graph: refused,
      // so no walk of it can loop.
      if (hasParent[c] || c == n) throw Broken(who + " makes node " + std::to_string(c) + " a child twice");
      hasParent[c] = true;
      out.children.push_back(static_cast<int>(c));
    }
    // One entry per document node, in order, because children and roots refer to nodes by that
    // index.
    info.nodes.push_back(std::move(out));
  }
  // A cycle through children alone (a is b's child, b is a's) leaves no root above it: with one
  // parent each, a node whose chain of parents is longer than the node count is on one.
  std::vector<int> parentOf(nodes.size(), -1);
  for (std::size_t n = 0; n < info.nodes.size(); ++n) {
    for (int c : info.nodes[n].children) parentOf[static_cast<std::size_t>(c)] = static_cast<int>(n);
  }
  // With two nodes that are each other's child, the walk from node 0 goes 1, 0, 1 and its third
  // step exceeds the count of 2. A proper tree of two nodes takes at most one step.
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    std::size_t steps = 0;
    for (int p = parentOf[n]; p >= 0; p = parentOf[static_cast<std::size_t>(p)]) {
      if (++steps > nodes.size()) throw Broken("node " + std::to_string(n) + " is its own ancestor");
    }
  }
  const json& scenes = Array(doc, "scenes");
  if (!scenes.empty()) {
    const json scene = doc.contains("scene") ? doc["scene"] : json(0);
    for (const json& root : Array(At(doc, "scenes", scene, "the default scene"), "nodes")) {
      At(doc, "nodes", root, "the default scene");
      info.roots.push_back(root.get<int>());
    }
  } else {
    // Without scenes, the nodes that are nobody's child become the roots.
    for (std::size_t n = 0; n < nodes.size(); ++n) {
      if (!hasParent[n]) info.roots.push_back(static_cast<int>(n));
    }
  }
  // The one-parent rule does not cover the scene's own list: roots 0 and 1, where 1 is also a
  // child of 0, would count node 1 twice. A root listed twice is caught here as well.
  std::set<int> seen;
  std::vector<int> todo(info.roots.begin(), info.roots.end());
  while (!todo.empty()) {
    const int n = todo.back();
    todo.pop_back();
    if (!seen.insert(n).second) throw Broken("node " + std::to_string(n) + " is reached twice from the scene");
    for (int c : info.nodes[static_cast<std::size_t>(n)].children) todo.push_back(c);
  }
}

}  // namespace

// The first match wins when names repeat. Check for -1 before passing the result to Subtree, which
// takes a negative node to mean the whole scene.
int ModelInfo::NodeIndex(std::string_view name) const {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Sums the node and its descendants, or all the roots' trees when `node` is negative. A node of 12
// triangles with one child of 20 gives 2 nodes and 32 triangles; an index past the end gives zero
// counts.
ModelSubtree ModelInfo::Subtree(int node) const {
  ModelSubtree sum;
  std::vector<int> todo;
  if (node < 0) {
    todo = roots;
  } else {
    todo.push_back(node);
  }
  // The parse refused graphs, but the walk is bounded anyway: no node is counted twice.
  std::vector<bool> seen(nodes.size(), false);
  while (!todo.empty()) {
    const int n = todo.back();
    todo.pop_back();
    if (n < 0 || static_cast<std::size_t>(n) >= nodes.size() || seen[static_cast<std::size_t>(n)]) continue;
    seen[static_cast<std::size_t>(n)] = true;
    const ModelNodeInfo& info = nodes[static_cast<std::size_t>(n)];
    ++sum.nodes;
    sum.triangles += info.triangles;
    todo.insert(todo.end(), info.children.begin(), info.children.end());
  }
  return sum;
}

// Accepts a prefix of the file, as long as it reaches the end of the JSON chunk; ReadModelInfo
// passes just that much.
void ParseModelJson(std::string_view glb, ModelInfo& info) {
  info.nodes.clear();
  info.roots.clear();
  info.problem.clear();
  try {
    // These 20 bytes cover each Word read below, and they keep the subtraction in the cut-short
    // test from wrapping below zero.
    if (glb.size() < kHeaderBytes + kChunkHeaderBytes) throw Broken("is too short for a .glb");
    if (Word(glb, 0) != kMagic) throw Broken("is not a .glb (no glTF header)");
    if (Word(glb, 4) != 2) throw Broken("is a .glb of version " + std::to_string(Word(glb, 4)) + ", not 2");
    const std::size_t jsonBytes = Word(glb, kHeaderBytes);
    if (Word(glb, kHeaderBytes + 4) != kJsonChunk) throw Broken("has no JSON chunk first");
    if (jsonBytes > kMaxModelJsonBytes) throw Broken("has a JSON chunk over " + std::to_string(kMaxModelJsonBytes) + " bytes");
    if (jsonBytes > glb.size() - kHeaderBytes - kChunkHeaderBytes) throw Broken("is cut short inside its JSON chunk");
    const json doc = json::parse(glb.substr(kHeaderBytes + kChunkHeaderBytes, jsonBytes));
    ReadDocument(doc, info);
  } catch (const Broken& e) {
    info.problem = e.what();
  } catch (const json::exception& e) {
    // nlohmann's messages are one line: "[json.exception.parse_error.101] ...".
    info.problem = std::string("has JSON that does not read: ") + e.what();
  }
  // Nodes gathered before the failure are dropped, so a file with a problem shows no partial tree.
  if (!info.ok()) {
    info.nodes.clear();
    info.roots.clear();
  }
}

ModelInfo ReadModelInfo(const std::string& file, const std::string& path) {
  ModelInfo info;
  info.file = file;
  info.path = path;
  if (auto problem = DataFileProblem(path)) {
    info.problem = *problem;
    return info;
  }
  std::ifstream in(path, std::ios::binary);
  std::string head(kHeaderBytes + kChunkHeaderBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Trimmed to what actually arrived, so a truncated file is reported as too short instead of
  // being parsed as zero bytes.
  head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  // Only the JSON chunk is read: its length, bounded, says how much more to take.
  if (head.size() == kHeaderBytes + kChunkHeaderBytes) {
    // The length comes from the file, so it is bounded before the buffer is allocated. An
    // oversized chunk is still refused, since ParseModelJson checks the length stated in the
    // header.
    const std::size_t jsonBytes = std::min<std::size_t>(Word(head, kHeaderBytes), kMaxModelJsonBytes + 1);
    std::string rest(jsonBytes, '\0');
    in.read(rest.data(), static_cast<std::streamsize>(rest.size()));
    rest.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    head += rest;
  }
  if (in.bad()) {
    info.problem = "cannot be read";
    return info;
  }
  ParseModelJson(head, info);
  return info;
}

// ModelPath joins this name to a folder, so separators are refused. "crate.glb" passes; ".glb",
// ".crate.glb" and "a/crate.glb" do not. The suffix test is case-sensitive.
bool IsModelFileName(std::string_view file) {
  constexpr std::string_view kSuffix = ".glb";
  if (file.size() <= kSuffix.size() || file.substr(file.size() - kSuffix.size()) != kSuffix) return false;
  if (file.find('/') != std::string_view::npos || file.find('\\') != std::string_view::npos) return false;
  return file.front() != '.' && file.find('\0') == std::string_view::npos;
}

std::string ModelPath(const Engine& engine, std::string_view file) {
  if (!IsModelFileName(file)) return {};
  namespace fs = std::filesystem;
  std::error_code ec;
  // Order matters: a file present in both folders is taken from the assets' models folder.
  for (const std::string& dir : {(fs::path(engine.assetsDir()) / "models").string(), engine.modelsDir()}) {
    if (dir.empty()) continue;
    const fs::path candidate = fs::path(dir) / file;
    // The error_code form returns false where the other would throw, so a folder that cannot be
    // queried is passed over.
    if (fs::exists(candidate, ec)) return candidate.string();
  }
  return {};
}

ModelCatalog& ModelCatalog::Of(Engine& engine) {
  return engine.Attachment<ModelCatalog>([&engine] { return std::make_shared<ModelCatalog>(engine); });
}

// Failures are kept too, so a bad file is logged once and not tried again, even if it is put right
// later. Entries hold the info by pointer, so a returned reference does not move when the map
// grows.
const ModelInfo& ModelCatalog::Info(const std::string& file) {
  auto it = files_.find(file);
  if (it != files_.end()) return *it->second;
  auto info = std::make_unique<ModelInfo>();
  if (!IsModelFileName(file)) {
    info->file = file;
    info->problem = "is not a model file's name (a plain name ending in .glb)";
  } else if (std::string path = ModelPath(engine_, file); path.empty()) {
    info->file = file;
    info->problem = "is in no models folder";
  } else {
    *info = ReadModelInfo(file, path);
  }
  if (!info->ok()) engine_.log().Errorf("ModelCatalog: {} {}; its objects show their stand-in", file, info->problem);
  return *files_.emplace(file, std::move(info)).first->second;
}

ModelLook ModelCatalog::Look(const std::string& file, const std::string& node) {
  ModelLook look;
  // Set even when the file failed, so a caller can reach the info; look.problem tells whether the
  // look is usable.
  look.info = &Info(file);
  if (!look.info->ok()) {
    look.problem = file + " " + look.info->problem;
    return look;
  }
  if (!node.empty()) {
    look.node = look.info->NodeIndex(node);
    if (look.node < 0) {
      look.problem = file + " has no node '" + node + "'";
      // The emplace succeeds once per file and node, so many objects naming the same missing node
      // log one error, while each still gets the problem text.
      if (missing_nodes_.emplace(file + "#" + node, true).second) {
        engine_.log().Errorf("ModelCatalog: {}; its objects show their stand-in", look.problem);
      }
      return look;
    }
  }
  look.drawn = look.info->Subtree(look.node);
  return look;
}

}  // namespace gy
