/*
 * Turns a tree of nodes into a glTF model held in memory, then saves that as one binary file.
 * Constructing the writer does the whole conversion: it walks the roots depth first, and each node
 * pulls in its meshes, their vertex and index data and their materials. Items refer to each other
 * by position in the model's lists, so each step appends its item and hands the index back to its
 * caller. All geometry shares one buffer, and the materials one list across the whole file.
 */
#include "app/model_maker/glb_writer.h"
#include "app/model_maker/materials.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

// The one translation unit with tinygltf's code (its image options are set for every
// includer by the build: no image writing, no image files beside a model).
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>

namespace gy::model_maker {

namespace {

class Writer {
 public:
  explicit Writer(const ModelFile& file) {
    out_.asset.version = "2.0";
    out_.asset.generator = "Gearyard model maker";
    // The only buffer must exist before the first AddNode, since Accessor writes straight into
    // buffers[0].
    out_.buffers.emplace_back();
    tinygltf::Scene scene;
    scene.name = file.file;
    for (const Node& n : file.roots) scene.nodes.push_back(AddNode(n));
    out_.scenes.push_back(scene);
    out_.defaultScene = 0;
  }

  tinygltf::Model& model() { return out_; }

 private:
  int AddNode(const Node& n) {
    tinygltf::Node node;
    node.name = n.name;
    // A zero translation or identity rotation is left out, because glTF readers assume those
    // values when the field is missing.
    if (n.translation != glm::vec3(0)) node.translation = {n.translation.x, n.translation.y, n.translation.z};
    // glm's constructor takes w first, while glTF stores x, y, z, w.
    if (n.rotation != glm::quat(1, 0, 0, 0)) node.rotation = {n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w};
    if (!n.surfaces.empty()) node.mesh = AddMesh(n.name, n.surfaces);
    // The low-detail twin (mesh.h) is a mesh of no node of its own, named in the node's
    // extras: a reader that knows nothing of it draws the node at full detail.
    if (!n.lowSurfaces.empty()) {
      const int low = AddMesh(n.name + "Low", n.lowSurfaces);
      node.extras = tinygltf::Value(tinygltf::Value::Object{{"lowDetailMesh", tinygltf::Value(low)}});
    }
    // The node takes its index before its children are added, so a parent precedes its
    // descendants. Children are then linked through that index, not a reference, because the
    // recursion grows out_.nodes and may move its elements.
    const int index = static_cast<int>(out_.nodes.size());
    out_.nodes.push_back(node);
    for (const Node& c : n.children) {
      const int child = AddNode(c);
      out_.nodes[static_cast<std::size_t>(index)].children.push_back(child);
    }
    return index;
  }

  int AddMesh(const std::string& name, const std::vector<Surface>& surfaces) {
    tinygltf::Mesh mesh;
    mesh.name = name;
    for (const Surface& s : surfaces) {
      if (s.mesh.indices.empty()) continue;
      tinygltf::Primitive p;
      p.mode = TINYGLTF_MODE_TRIANGLES;
      p.material = MaterialIndex(s.material);
      std::vector<float> positions, normals, uvs;
      std::vector<std::uint8_t> colours;
      for (const Vertex& v : s.mesh.vertices) {
        positions.insert(positions.end(), {v.position.x, v.position.y, v.position.z});
        normals.insert(normals.end(), {v.normal.x, v.normal.y, v.normal.z});
        uvs.insert(uvs.end(), {v.uv.x, v.uv.y});
        // Occlusion is clamped before scaling so it cannot wrap in a byte: 0.5 gives 127.5, stored
        // as 128. It goes equally into red, green and blue, with alpha kept opaque.
        const auto ao = static_cast<std::uint8_t>(std::lround(std::clamp(v.occlusion, 0.0f, 1.0f) * 255));
        colours.insert(colours.end(), {ao, ao, ao, 255});
      }
      // glTF requires the bounds on POSITION; the other accessors go without.
      const glm::vec3 lo = s.mesh.Lowest(), hi = s.mesh.Highest();
      p.attributes["POSITION"] = Accessor(positions, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, s.mesh.vertices.size(),
                                          TINYGLTF_TARGET_ARRAY_BUFFER, {lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z});
      p.attributes["NORMAL"] = Accessor(normals, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, s.mesh.vertices.size(),
                                        TINYGLTF_TARGET_ARRAY_BUFFER);
      p.attributes["TEXCOORD_0"] = Accessor(uvs, TINYGLTF_TYPE_VEC2, TINYGLTF_COMPONENT_TYPE_FLOAT, s.mesh.vertices.size(),
                                            TINYGLTF_TARGET_ARRAY_BUFFER);
      const int colour = Accessor(colours, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, s.mesh.vertices.size(),
                                  TINYGLTF_TARGET_ARRAY_BUFFER);
      // Without this flag readers would take the bytes as 0 to 255 instead of 0 to 1.
      out_.accessors[static_cast<std::size_t>(colour)].normalized = true;
      p.attributes["COLOR_0"] = colour;
      p.indices = Accessor(s.mesh.indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, s.mesh.indices.size(),
                           TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
      mesh.primitives.push_back(p);
    }
    out_.meshes.push_back(mesh);
    return static_cast<int>(out_.meshes.size() - 1);
  }

  // Appends `data` to the buffer (4-byte aligned) behind a view and an accessor of its own.
  template <typename T>
  int Accessor(const std::vector<T>& data, int type, int component, std::size_t count, int target,
               std::vector<double> lo = {}, std::vector<double> hi = {}) {
    // For a first surface of 3 vertices, positions start at byte 0, normals at 36, uvs at 72,
    // colours at 96 and indices at 108.
    std::vector<unsigned char>& bytes = out_.buffers[0].data;
    while (bytes.size() % 4 != 0) bytes.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = bytes.size();
    view.byteLength = data.size() * sizeof(T);
    view.target = target;
    const std::size_t at = bytes.size();
    bytes.resize(at + view.byteLength);
    if (view.byteLength != 0) std::memcpy(bytes.data() + at, data.data(), view.byteLength);
    out_.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(out_.bufferViews.size() - 1);
    a.componentType = component;
    a.type = type;
    // Counts whole elements, not scalars: 3 positions are 9 floats but a count of 3.
    a.count = count;
    a.minValues = std::move(lo);
    a.maxValues = std::move(hi);
    out_.accessors.push_back(a);
    return static_cast<int>(out_.accessors.size() - 1);
  }

  // Reuses the index of an equal material, so surfaces sharing one add a single entry. materials_
  // and out_.materials grow together, which lets an index found in one serve for the other.
  int MaterialIndex(const Material& m) {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
      if (materials_[i] == m) return static_cast<int>(i);
    }
    tinygltf::Material mat;
    mat.name = m.name;
    mat.pbrMetallicRoughness.baseColorFactor = {m.color.r, m.color.g, m.color.b, m.color.a};
    mat.pbrMetallicRoughness.metallicFactor = m.metallic;
    mat.pbrMetallicRoughness.roughnessFactor = m.roughness;
    // The glTF default, OPAQUE, would ignore alpha.
    if (m.color.a < 1) mat.alphaMode = "BLEND";
    // The game multiplies a material by its object's colour unless the file says otherwise,
    // and draws the client's own texture the file names at the repeats per metre it gives.
    tinygltf::Value::Object extras;
    if (!m.tinted) extras["untinted"] = tinygltf::Value(true);
    if (const materials::SurfaceTexture surface = materials::SurfaceOf(m); !surface.texture.empty()) {
      extras["texture"] = tinygltf::Value(std::string(surface.texture));
      // Zero tiling is omitted: Rubber gets a texture name alone, Paint gets "metal" with tiling
      // 2.
      if (surface.tiling > 0) extras["tiling"] = tinygltf::Value(static_cast<double>(surface.tiling));
    }
    if (!extras.empty()) mat.extras = tinygltf::Value(std::move(extras));
    materials_.push_back(m);
    out_.materials.push_back(mat);
    return static_cast<int>(materials_.size() - 1);
  }

  tinygltf::Model out_;
  std::vector<Material> materials_;
};

}  // namespace

void WriteGlb(const ModelFile& file, const std::string& path) {
  Writer writer(file);
  tinygltf::TinyGLTF gltf;
  // The flags in order: images not embedded, buffer embedded, no pretty printing, binary output.
  if (!gltf.WriteGltfSceneToFile(&writer.model(), path, false, true, false, true)) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace gy::model_maker
