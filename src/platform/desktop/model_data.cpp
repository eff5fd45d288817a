// The one translation unit that compiles tinygltf. It reads from memory only (no file system:
// a URI in a model is refused) and decodes images with our own loader, which checks the size
// stb reports before it decodes.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include "platform/desktop/model_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>  // tinygltf writes files with it even when it reads none
#include <limits>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image.h>
#include <tiny_gltf.h>

namespace gy::desktop {
namespace {

// Thrown by the readers below when a file breaks a rule. DecodeModel catches it, as it does other
// standard exceptions, and hands its text to the caller as the reason, so each message begins with
// the part at fault, such as "accessor 3".
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Looks up an index that came from the file. A negative index, which tinygltf uses for "not
// given", is refused like one past the end, so a reference that may be absent has to be tested
// before the call. Some callers drop the result and want only the check.
template <class T>
const T& Item(const std::vector<T>& items, int index, const char* what, const std::string& who) {
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
    throw Refused(who + " names " + what + " " + std::to_string(index) + " of " + std::to_string(items.size()));
  }
  return items[static_cast<std::size_t>(index)];
}

// The first byte of an accessor's elements, and their stride, once all `count` elements of
// `element` bytes are known to lie inside its view and the view inside its buffer. Checked by
// division, so a count from the file cannot overflow the sum (size_t is 32 bits in the browser).
const unsigned char* ElementsOf(const tinygltf::Model& m, const tinygltf::Accessor& a, std::size_t element,
                                const std::string& who, std::size_t& stride) {
  if (a.sparse.isSparse) throw Refused(who + " is sparse, which is not read");
  const tinygltf::BufferView& view = Item(m.bufferViews, a.bufferView, "buffer view", who);
  const tinygltf::Buffer& buffer = Item(m.buffers, view.buffer, "buffer", who);
  // A stride of 0 in a buffer view means tightly packed elements, one right after the other.
  stride = view.byteStride != 0 ? view.byteStride : element;
  const std::size_t size = buffer.data.size();
  // The length is compared first, so the subtraction after it cannot wrap below zero. The sum of
  // offset and length is never formed, since that could overflow.
  const bool viewFits = view.byteLength <= size && view.byteOffset <= size - view.byteLength;
  const std::size_t avail = viewFits && a.byteOffset <= view.byteLength ? view.byteLength - a.byteOffset : 0;
  // The last element needs only its own bytes, not a whole stride. Three elements of 12 bytes at
  // stride 16 need 44: (44 - 12) / 16 is 2, which covers the 2 strides before the last one. An
  // accessor with no elements fits anywhere within its view.
  const bool fits = a.count == 0 || (avail >= element && a.count - 1 <= (avail - element) / stride);
  // A stride shorter than the element is refused too. As both callers pass an element of at least
  // one byte, this also means an accepted stride is not 0.
  if (stride < element || !viewFits || a.byteOffset > view.byteLength || !fits) throw Refused(who + " reaches past its buffer");
  return buffer.data.data() + view.byteOffset + a.byteOffset;
}

// An accessor's elements as floats, `width` per element (missing components 0), with
// normalised integers mapped to 0..1 (or -1..1) as glTF defines them.
std::vector<float> ReadFloats(const tinygltf::Model& m, int index, int width) {
  const std::string who = "accessor " + std::to_string(index);
  const tinygltf::Accessor& a = Item(m.accessors, index, "accessor", "a primitive");
  const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  // tinygltf answers -1 for a type it does not know. The test comes before the multiplication,
  // where a negative number would turn into a huge unsigned one.
  if (components <= 0 || size <= 0 || components > 16) throw Refused(who + " has an unknown type");
  const std::size_t element = static_cast<std::size_t>(components) * static_cast<std::size_t>(size);
  std::size_t stride = 0;
  const unsigned char* first = ElementsOf(m, a, element, who, stride);
  // Allocated only after ElementsOf has checked the count against the bytes present, so a made-up
  // count in a small file cannot ask for a vast array.
  std::vector<float> out(a.count * static_cast<std::size_t>(width), 0.0f);
  for (std::size_t i = 0; i < a.count; ++i) {
    const unsigned char* at = first + i * stride;
    // Components beyond `width` are skipped, and those the accessor lacks keep the 0 the array was
    // filled with.
    for (int c = 0; c < std::min(components, width); ++c) {
      const unsigned char* p = at + c * size;
      float v = 0;
      switch (a.componentType) {
        // Copied rather than read through a float pointer, because offsets and strides from the
        // file need not leave the value aligned.
        case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p, 4); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = a.normalized ? *p / 255.0f : *p; break;
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
          const auto s = static_cast<signed char>(*p);
          // Signed bytes reach -128, and -128 / 127 is about -1.008, so the result is held at -1.
          // The 16-bit case below does the same for -32768.
          v = a.normalized ? std::max(s / 127.0f, -1.0f) : s;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          std::uint16_t u;
          std::memcpy(&u, p, 2);
          v = a.normalized ? u / 65535.0f : u;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
          std::int16_t s;
          std::memcpy(&s, p, 2);
          v = a.normalized ? std::max(s / 32767.0f, -1.0f) : s;
          break;
        }
        default: throw Refused(who + " holds a component type vertices cannot have");
      }
      // A NaN or an infinity would otherwise spread through the normals and matrices, where it is
      // much harder to trace back to its accessor.
      if (!std::isfinite(v)) throw Refused(who + " holds a number that is not finite");
      out[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] = v;
    }
  }
  return out;
}

// Widens indices of 1, 2 or 4 bytes to 32 bits and refuses one that is not below `vertices`.
// SmoothNormals relies on this, as it indexes the vertices without a check of its own.
std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& m, int index, std::size_t vertices) {
  const std::string who = "accessor " + std::to_string(index);
  const tinygltf::Accessor& a = Item(m.accessors, index, "accessor", "a primitive");
  if (a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
      a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
    throw Refused(who + " holds indices of a type indices cannot have");
  }
  const std::size_t size = static_cast<std::size_t>(tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType)));
  if (a.type != TINYGLTF_TYPE_SCALAR) throw Refused(who + " holds indices that are not scalars");
  std::size_t stride = 0;
  const unsigned char* first = ElementsOf(m, a, size, who, stride);
  std::vector<std::uint32_t> out(a.count);
  for (std::size_t i = 0; i < a.count; ++i) {
    const unsigned char* p = first + i * stride;
    std::uint32_t v = 0;
    if (size == 1) v = *p;
    if (size == 2) {
      std::uint16_t u;
      std::memcpy(&u, p, 2);
      v = u;
    }
    if (size == 4) std::memcpy(&v, p, 4);
    if (v >= vertices) throw Refused(who + " names vertex " + std::to_string(v) + " of " + std::to_string(vertices));
    out[i] = v;
  }
  return out;
}

// Strips and fans as plain triangles; points and lines draw nothing here.
std::vector<std::uint32_t> AsTriangles(int mode, const std::vector<std::uint32_t>& in) {
  std::vector<std::uint32_t> out;
  // A mode of -1 is one the file left unset, which glTF defines as triangles.
  if (mode == TINYGLTF_MODE_TRIANGLES || mode == -1) {
    // One or two indices left over at the end make no triangle and are dropped: of 8 indices, 6
    // are kept.
    out.assign(in.begin(), in.end() - static_cast<std::ptrdiff_t>(in.size() % 3));
  } else if (mode == TINYGLTF_MODE_TRIANGLE_STRIP) {
    // Each index from the third on closes a triangle with the two before it. Every second one has
    // its last two corners swapped so that all face the same way: the strip 0, 1, 2, 3 gives (0,
    // 1, 2) and (1, 3, 2). Fewer than three indices give nothing.
    for (std::size_t i = 2; i < in.size(); ++i) {
      const bool odd = i % 2 == 1;
      out.insert(out.end(), {in[i - 2], odd ? in[i] : in[i - 1], odd ? in[i - 1] : in[i]});
    }
  } else if (mode == TINYGLTF_MODE_TRIANGLE_FAN) {
    // All the triangles share the first index: the fan 0, 1, 2, 3 gives (0, 1, 2) and (0, 2, 3).
    for (std::size_t i = 2; i < in.size(); ++i) out.insert(out.end(), {in[0], in[i - 1], in[i]});
  }
  return out;
}

// Gives each vertex the normalised sum of the normals of the triangles that use it. It needs
// `indices` to be a finished triangle list. Vertices at the same position but with different
// indices are not joined, so a seam between them stays visible in the shading.
void SmoothNormals(ModelPrimitiveData& p) {
  std::vector<glm::vec3> sum(p.vertices.size(), glm::vec3(0));
  for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3) {
    const auto at = [&](std::size_t k) { return glm::make_vec3(p.vertices[p.indices[t + k]].position); };
    // Left unnormalised on purpose: the length of the cross product is twice the triangle's area,
    // so large faces weigh more in the sum than slivers.
    const glm::vec3 n = glm::cross(at(1) - at(0), at(2) - at(0));
    for (std::size_t k = 0; k < 3; ++k) sum[p.indices[t + k]] += n;
  }
  for (std::size_t v = 0; v < p.vertices.size(); ++v) {
    const float len = glm::length(sum[v]);
    // A vertex in no triangle, or only in triangles without area, has a sum near zero. It points
    // up instead of being divided by zero.
    const glm::vec3 n = len > 1e-12f ? sum[v] / len : glm::vec3(0, 1, 0);
    std::copy_n(glm::value_ptr(n), 3, p.vertices[v].normal);
  }
}

// Gathers the separate attribute arrays of a glTF primitive into interleaved vertices and a plain
// triangle list. A primitive without positions comes back empty rather than being refused, which
// keeps its place in the numbering Convert gives out.
ModelPrimitiveData ReadPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& prim) {
  ModelPrimitiveData out;
  out.material = prim.material;
  if (prim.material >= 0) Item(m.materials, prim.material, "material", "a primitive");
  const auto attribute = [&prim](const char* name) {
    const auto it = prim.attributes.find(name);
    return it == prim.attributes.end() ? -1 : it->second;
  };
  const int position = attribute("POSITION");
  if (position < 0) return out;  // nothing to draw
  const std::vector<float> pos = ReadFloats(m, position, 3);
  const std::size_t count = pos.size() / 3;
  std::vector<float> normal, uv, colour;
  if (attribute("NORMAL") >= 0) normal = ReadFloats(m, attribute("NORMAL"), 3);
  if (attribute("TEXCOORD_0") >= 0) uv = ReadFloats(m, attribute("TEXCOORD_0"), 2);
  if (attribute("COLOR_0") >= 0) {
    colour = ReadFloats(m, attribute("COLOR_0"), 4);
    // A vec3 colour is opaque.
    if (m.accessors[static_cast<std::size_t>(attribute("COLOR_0"))].type == TINYGLTF_TYPE_VEC3) {
      for (std::size_t i = 0; i < count; ++i) colour[i * 4 + 3] = 1;
    }
  }
  // The loop below walks all the arrays by the number of positions, so one that holds data must
  // match it. The divisor is the floats per vertex: 2 for uv, 3 for normals, 4 for colours. An
  // empty array passes and leaves its attribute at the default.
  for (const auto* a : {&normal, &uv, &colour}) {
    if (!a->empty() && a->size() / (a == &uv ? 2 : a == &normal ? 3 : 4) != count) {
      throw Refused("a primitive's attributes differ in count");
    }
  }
  out.vertices.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    ModelVertex& v = out.vertices[i];
    std::copy_n(&pos[i * 3], 3, v.position);
    if (!normal.empty()) std::copy_n(&normal[i * 3], 3, v.normal);
    v.uv[0] = uv.empty() ? 0 : uv[i * 2];
    v.uv[1] = uv.empty() ? 0 : uv[i * 2 + 1];
    for (int c = 0; c < 4; ++c) {
      // Colours become bytes by rounding to the nearest: 0.5 gives 127.5 and is stored as 128.
      // Without the clamp, a value above 1 would wrap round when cut to 8 bits. Vertices without a
      // colour are opaque white.
      const float f = colour.empty() ? 1.0f : std::clamp(colour[i * 4 + static_cast<std::size_t>(c)], 0.0f, 1.0f);
      v.color[c] = static_cast<std::uint8_t>(std::lround(f * 255.0f));
    }
  }
  std::vector<std::uint32_t> indices;
  if (prim.indices >= 0) {
    indices = ReadIndices(m, prim.indices, count);
  } else {
    // Without an index list the vertices are used in file order, and the mode still decides below
    // how they form triangles.
    indices.resize(count);
    for (std::size_t i = 0; i < count; ++i) indices[i] = static_cast<std::uint32_t>(i);
  }
  out.indices = AsTriangles(prim.mode, indices);
  // Has to follow the line above, since the normals are summed over the finished triangles.
  if (normal.empty()) SmoothNormals(out);
  return out;
}

// A node has either a whole matrix or separate parts, and a matrix of 16 numbers wins. The parts
// are multiplied as translation, rotation, scale, so a point is scaled first and moved last. A
// part that is absent changes nothing.
glm::mat4 LocalOf(const tinygltf::Node& n) {
  if (n.matrix.size() == 16) {
    glm::mat4 m(1);
    // Both glTF and glm store matrices column by column, so number 13 goes to column 3, row 1: the
    // y of the translation.
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
    return m;
  }
  glm::mat4 m(1);
  if (n.translation.size() == 3) m = glm::translate(m, glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
  if (n.rotation.size() == 4) {
    // glTF's quaternions are x, y, z, w; glm's constructor takes w first.
    m *= glm::mat4_cast(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                  static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
  }
  if (n.scale.size() == 3) m = glm::scale(m, glm::vec3(n.scale[0], n.scale[1], n.scale[2]));
  return m;
}

// Follows a material's texture to the image behind it. The result is either negative, for no
// texture or a texture that names no image, or an index already checked against the file's images.
int ImageOf(const tinygltf::Model& m, int texture) {
  if (texture < 0) return -1;
  const int source = Item(m.textures, texture, "texture", "a material").source;
  if (source >= 0) Item(m.images, source, "image", "a texture");
  return source;
}

// tinygltf's image hook: the size stb reads from the header is checked before any decoding.
bool LoadImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
               const unsigned char* bytes, int size, void*) {
  int w = 0, h = 0, comp = 0;
  // Reads the header only. With both sides held to the limit, the decoded picture takes at most
  // 4096 x 4096 x 4 bytes, 64 MiB, so the size computed below fits even a 32-bit size_t.
  if (!stbi_info_from_memory(bytes, size, &w, &h, &comp) || w < 1 || h < 1 || w > kMaxModelImageSide ||
      h > kMaxModelImageSide) {
    if (err) *err += "image " + std::to_string(index) + " is no picture up to " + std::to_string(kMaxModelImageSide) + " pixels a side. ";
    return false;
  }
  // The last argument makes stb deliver four channels whatever the file holds, while `comp` still
  // reports the file's own number. That is why the component count set below is a fixed 4.
  unsigned char* data = stbi_load_from_memory(bytes, size, &w, &h, &comp, 4);
  if (data == nullptr) {
    if (err) *err += "image " + std::to_string(index) + " does not decode. ";
    return false;
  }
  image->width = w;
  image->height = h;
  image->component = 4;
  image->bits = 8;
  image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  image->image.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  return true;
}

// Fills `out` in the order its parts depend on each other: meshes become primitives before the
// nodes refer to them. Images, materials and nodes keep the positions they have in the file, so
// the file's indices hold in `out` as well. It may throw halfway and leave `out` partly filled;
// DecodeModel clears it then.
void Convert(const tinygltf::Model& m, ModelData& out) {
  for (const tinygltf::Image& img : m.images) {
    ModelImageData image;
    if (img.component == 4 && img.bits == 8 &&
        img.image.size() == static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4) {
      image.width = img.width;
      image.height = img.height;
      image.rgba = img.image;
    }
    out.images.push_back(std::move(image));  // empty: not drawn, the material's colour stands
  }
  for (const tinygltf::Material& mat : m.materials) {
    ModelMaterialData d;
    const auto& f = mat.pbrMetallicRoughness.baseColorFactor;
    if (f.size() == 4) d.baseColor = glm::vec4(f[0], f[1], f[2], f[3]);
    d.metallic = static_cast<float>(std::clamp(mat.pbrMetallicRoughness.metallicFactor, 0.0, 1.0));
    d.roughness = static_cast<float>(std::clamp(mat.pbrMetallicRoughness.roughnessFactor, 0.0, 1.0));
    d.baseColorImage = ImageOf(m, mat.pbrMetallicRoughness.baseColorTexture.index);
    d.normalImage = ImageOf(m, mat.normalTexture.index);
    d.emissiveImage = ImageOf(m, mat.emissiveTexture.index);
    if (mat.emissiveFactor.size() == 3) d.emissive = glm::vec3(mat.emissiveFactor[0], mat.emissiveFactor[1], mat.emissiveFactor[2]);
    if (mat.extras.IsObject() && mat.extras.Has("untinted")) {
      const tinygltf::Value& flag = mat.extras.Get("untinted");
      // Only a true boolean switches the tint off. A value such as 1 or "yes" leaves the material
      // tinted.
      d.tinted = !(flag.IsBool() && flag.Get<bool>());
    }
    if (mat.extras.IsObject() && mat.extras.Has("texture") && mat.extras.Get("texture").IsString()) {
      d.texture = mat.extras.Get("texture").Get<std::string>();
    }
    if (mat.extras.IsObject() && mat.extras.Has("tiling") && mat.extras.Get("tiling").IsNumber()) {
      const double tiling = mat.extras.Get("tiling").GetNumberAsDouble();
      // A repeat count that is zero, negative or not finite falls back to 0, which means the
      // mesh's own uv.
      d.tiling = std::isfinite(tiling) && tiling > 0 ? static_cast<float>(tiling) : 0.0f;
    }
    out.materials.push_back(d);
  }
  // For each mesh of the file, the positions of its primitives in `out.primitives`. Two meshes
  // with 2 and 1 primitives give {0, 1} and {2}. Nodes that name the same mesh share these
  // numbers, so its geometry is decoded once.
  std::vector<std::vector<int>> meshPrimitives;
  for (const tinygltf::Mesh& mesh : m.meshes) {
    std::vector<int> ids;
    for (const tinygltf::Primitive& prim : mesh.primitives) {
      ids.push_back(static_cast<int>(out.primitives.size()));
      out.primitives.push_back(ReadPrimitive(m, prim));
    }
    meshPrimitives.push_back(std::move(ids));
  }
  // Counts how many parents name each node. It serves to refuse a second parent and, in a file
  // without scenes, to find the roots.
  std::vector<int> parents(m.nodes.size(), 0);
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    const tinygltf::Node& n = m.nodes[i];
    const std::string who = "node " + std::to_string(i);
    ModelNodeData node;
    node.name = n.name;
    node.local = LocalOf(n);
    if (n.mesh >= 0) node.primitives = Item(meshPrimitives, n.mesh, "mesh", who);
    if (n.mesh >= 0 && n.extras.IsObject() && n.extras.Has("lowDetailMesh")) {
      const tinygltf::Value& low = n.extras.Get("lowDetailMesh");
      // A reference that is no integer or names no mesh refuses the whole file, whereas a valid
      // mesh that merely does not match only costs the node its low-detail version.
      if (!low.IsInt()) throw Refused(who + "'s low-detail mesh is not a mesh's number");
      const std::vector<int>& twins = Item(meshPrimitives, low.Get<int>(), "mesh", who + "'s low detail");
      // A twin that does not pair with the node's primitives, material for material, is not
      // the same thing drawn coarser: the node is drawn at full detail only.
      const auto pairs = [&] {
        // The sizes are compared first because the loop uses one index for both lists. Collect
        // depends on the same pairing later.
        if (twins.size() != node.primitives.size()) return false;
        for (std::size_t p = 0; p < twins.size(); ++p) {
          if (out.primitives[static_cast<std::size_t>(twins[p])].material !=
              out.primitives[static_cast<std::size_t>(node.primitives[p])].material) {
            return false;
          }
        }
        return true;
      };
      if (pairs()) node.lowPrimitives = twins;
    }
    for (int c : n.children) {
      Item(m.nodes, c, "node", who);
      // One parent each and none its own: the tree cannot loop (checked below for longer loops).
      if (++parents[static_cast<std::size_t>(c)] > 1 || c == static_cast<int>(i)) throw Refused(who + " makes a node a child twice");
      node.children.push_back(c);
    }
    out.nodes.push_back(std::move(node));
  }
  if (!m.scenes.empty()) {
    // A file that names no default scene shows its first one.
    const int scene = m.defaultScene >= 0 ? m.defaultScene : 0;
    for (int root : Item(m.scenes, scene, "scene", "the file").nodes) {
      Item(m.nodes, root, "node", "the default scene");
      out.roots.push_back(root);
    }
  } else {
    // Without scenes, each node that no other node names as a child is a root.
    for (std::size_t i = 0; i < parents.size(); ++i) {
      if (parents[i] == 0) out.roots.push_back(static_cast<int>(i));
    }
  }
}

// Walks from each node up through its parents. A chain without a loop has fewer ancestors than the
// model has nodes, so more steps than that prove a loop: with two nodes that are each other's
// child, the third step throws. Collect recurses through the children and would not end on such a
// tree. Convert must run first, as it checks the child indices and allows only one parent each.
void CheckNoLoops(const ModelData& model) {
  std::vector<int> parent(model.nodes.size(), -1);
  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    for (int c : model.nodes[n].children) parent[static_cast<std::size_t>(c)] = static_cast<int>(n);
  }
  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    std::size_t steps = 0;
    for (int p = parent[n]; p >= 0; p = parent[static_cast<std::size_t>(p)]) {
      if (++steps > model.nodes.size()) throw Refused("node " + std::to_string(n) + " is its own ancestor");
    }
  }
}

// Adds the node's primitives, then goes down into its children. `matrix` already places this node,
// and each child's local transform is multiplied on its right. The starting node is not tested
// against `shownApart`; that is left to the caller.
void Collect(const ModelData& model, int node, const glm::mat4& matrix, const std::set<std::string>& shownApart,
             std::vector<ModelPiece>& out) {
  const ModelNodeData& n = model.nodes[static_cast<std::size_t>(node)];
  for (std::size_t i = 0; i < n.primitives.size(); ++i) {
    // The low-detail list is either empty or as long as the full one, so the same index serves
    // both.
    out.push_back({n.primitives[i], n.lowPrimitives.empty() ? -1 : n.lowPrimitives[i], matrix});
  }
  for (int c : n.children) {
    const ModelNodeData& child = model.nodes[static_cast<std::size_t>(c)];
    // Skips the child with everything below it, not just its own primitives.
    if (shownApart.count(child.name) != 0) continue;
    Collect(model, c, matrix * child.local, shownApart, out);
  }
}

}  // namespace

// PiecesOf takes -1 as the whole default scene, so a caller that wants nothing drawn for an
// unknown name has to test the result before passing it on.
int ModelData::NodeIndex(std::string_view name) const {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Leaves `out` either complete or empty: it is reset at the start and again on failure, so nothing
// of an earlier model or of a half-read one remains.
bool DecodeModel(std::string_view glb, ModelData& out, std::string* error) {
  out = ModelData();
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(LoadImage, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  try {
    // tinygltf takes the length as an unsigned int, and the cast below would silently shorten a
    // larger one.
    if (glb.size() > std::numeric_limits<unsigned int>::max()) throw Refused("is too large");
    if (!loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(glb.data()),
                                     static_cast<unsigned int>(glb.size()))) {
      // tinygltf's messages end in new lines; the log wants one line.
      std::replace(err.begin(), err.end(), '\n', ' ');
      while (!err.empty() && err.back() == ' ') err.pop_back();
      throw Refused("does not load: " + (err.empty() ? std::string("no reason given") : err));
    }
    Convert(model, out);
    CheckNoLoops(out);
  } catch (const std::exception& e) {
    // Refused, or what tinygltf's JSON reader raised past its own checks.
    if (error) *error = e.what();
    out = ModelData();
    return false;
  }
  return true;
}

// A negative `node` starts from the scene's roots, and one past the end gives an empty list. The
// named node starts from the identity and is drawn even if its own name is in `shownApart`; a root
// keeps its local transform and is skipped if its name is there.
std::vector<ModelPiece> PiecesOf(const ModelData& model, int node, const std::set<std::string>& shownApart) {
  std::vector<ModelPiece> out;
  if (node >= 0 && static_cast<std::size_t>(node) < model.nodes.size()) {
    Collect(model, node, glm::mat4(1), shownApart, out);
  } else if (node < 0) {
    for (int root : model.roots) {
      if (shownApart.count(model.nodes[static_cast<std::size_t>(root)].name) != 0) continue;
      Collect(model, root, model.nodes[static_cast<std::size_t>(root)].local, shownApart, out);
    }
  }
  return out;
}

}  // namespace gy::desktop
