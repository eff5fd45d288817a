// A .glb written by hand, byte by byte, as an artist's tool would write it: a 1 m quad "Body"
// (two indexed triangles, red, with texture coordinates) whose child "Wheel" (one triangle
// without indices, vertex colours, 1 m along x) rides on it, and an empty root "Lamp".
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace gy::test {

// A .glb of `json` and `bin`, each chunk padded to 4 bytes as the format asks.
inline std::string GlbBytes(std::string json, std::string bin) {
  while (json.size() % 4 != 0) json += ' ';
  while (bin.size() % 4 != 0) bin += '\0';
  std::string out;
  auto word = [&out](std::uint32_t w) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((w >> (8 * i)) & 0xFF);
  };
  const std::size_t total = 12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size());
  word(0x46546C67);
  word(2);
  word(static_cast<std::uint32_t>(total));
  word(static_cast<std::uint32_t>(json.size()));
  word(0x4E4F534A);
  out += json;
  if (!bin.empty()) {
    word(static_cast<std::uint32_t>(bin.size()));
    word(0x004E4942);
    out += bin;
  }
  return out;
}

template <class T>
void AppendRaw(std::string& bin, const std::vector<T>& values) {
  const std::size_t at = bin.size();
  bin.resize(at + values.size() * sizeof(T));
  std::memcpy(bin.data() + at, values.data(), values.size() * sizeof(T));
}

inline std::string HandMadeGlb() {
  std::string bin;
  AppendRaw<float>(bin, {-0.5f, 0, -0.5f, 0.5f, 0, -0.5f, 0.5f, 0, 0.5f, -0.5f, 0, 0.5f});   // 0: body positions
  AppendRaw<float>(bin, {0, 0, 1, 0, 1, 1, 0, 1});                                          // 48: body uvs
  AppendRaw<std::uint16_t>(bin, {0, 1, 2, 0, 2, 3});                                        // 80: body indices
  AppendRaw<float>(bin, {0, 0, 0, 0, 1, 0, 0, 0, 1});                                       // 92: wheel positions
  AppendRaw<float>(bin, {1, 1, 1, 1, 0.5f, 0.5f, 0.5f, 1, 0, 0, 0, 1});                     // 128: wheel colours
  const std::string json = R"({
  "asset": {"version": "2.0", "generator": "by hand"},
  "scene": 0,
  "scenes": [{"nodes": [0, 2]}],
  "nodes": [
    {"name": "Body", "mesh": 0, "children": [1]},
    {"name": "Wheel", "mesh": 1, "translation": [1, 0, 0]},
    {"name": "Lamp"}
  ],
  "meshes": [
    {"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "indices": 2, "material": 0}]},
    {"primitives": [{"attributes": {"POSITION": 3, "COLOR_0": 4}}]}
  ],
  "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", "min": [-0.5, 0, -0.5], "max": [0.5, 0, 0.5]},
    {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC2"},
    {"bufferView": 2, "componentType": 5123, "count": 6, "type": "SCALAR"},
    {"bufferView": 3, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [0, 1, 1]},
    {"bufferView": 4, "componentType": 5126, "count": 3, "type": "VEC4"}
  ],
  "bufferViews": [
    {"buffer": 0, "byteOffset": 0, "byteLength": 48},
    {"buffer": 0, "byteOffset": 48, "byteLength": 32},
    {"buffer": 0, "byteOffset": 80, "byteLength": 12},
    {"buffer": 0, "byteOffset": 92, "byteLength": 36},
    {"buffer": 0, "byteOffset": 128, "byteLength": 48}
  ],
  "buffers": [{"byteLength": 176}]
})";
  return GlbBytes(json, bin);
}

// A file whose quad "Sign" (red, 1 m, flat like the body above) names a low-detail twin: the
// same quad 2 m along x, so a picture tells which of the two is drawn. "Odd" names a twin in
// another material, which does not pair with it. `signExtras` replaces the Sign's extras.
inline std::string LowDetailGlb(const std::string& signExtras = R"({"lowDetailMesh": 1})") {
  std::string bin;
  AppendRaw<float>(bin, {-0.5f, 0, -0.5f, 0.5f, 0, -0.5f, 0.5f, 0, 0.5f, -0.5f, 0, 0.5f});  // 0: the quad
  AppendRaw<float>(bin, {1.5f, 0, -0.5f, 2.5f, 0, -0.5f, 2.5f, 0, 0.5f, 1.5f, 0, 0.5f});    // 48: moved along
  AppendRaw<std::uint16_t>(bin, {0, 1, 2, 0, 2, 3});                                       // 96: indices
  const std::string json = R"({
  "asset": {"version": "2.0", "generator": "by hand"},
  "scene": 0,
  "scenes": [{"nodes": [0, 1]}],
  "nodes": [
    {"name": "Sign", "mesh": 0, "extras": )" + signExtras + R"(},
    {"name": "Odd", "mesh": 0, "extras": {"lowDetailMesh": 2}}
  ],
  "meshes": [
    {"primitives": [{"attributes": {"POSITION": 0}, "indices": 2, "material": 0}]},
    {"primitives": [{"attributes": {"POSITION": 1}, "indices": 2, "material": 0}]},
    {"primitives": [{"attributes": {"POSITION": 1}, "indices": 2, "material": 1}]}
  ],
  "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}},
                {"pbrMetallicRoughness": {"baseColorFactor": [0, 1, 0, 1]}}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", "min": [-0.5, 0, -0.5], "max": [0.5, 0, 0.5]},
    {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC3", "min": [1.5, 0, -0.5], "max": [2.5, 0, 0.5]},
    {"bufferView": 2, "componentType": 5123, "count": 6, "type": "SCALAR"}
  ],
  "bufferViews": [
    {"buffer": 0, "byteOffset": 0, "byteLength": 48},
    {"buffer": 0, "byteOffset": 48, "byteLength": 48},
    {"buffer": 0, "byteOffset": 96, "byteLength": 12}
  ],
  "buffers": [{"byteLength": 108}]
})";
  return GlbBytes(json, bin);
}

}  // namespace gy::test
