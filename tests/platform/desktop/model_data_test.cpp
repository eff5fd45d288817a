// The window's model loading, on the CPU: a hand-made .glb decoded into the shared vertex
// format with its node tree and material, and files that must be refused rather than read.
#include "platform/desktop/model_data.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "platform/render/hand_made_glb.h"

namespace gy::desktop {
namespace {

using test::GlbBytes;
using test::HandMadeGlb;

TEST(ModelData, DecodesAHandMadeFileIntoTheVertexFormat) {
  ModelData model;
  std::string why;
  ASSERT_TRUE(DecodeModel(HandMadeGlb(), model, &why)) << why;
  ASSERT_EQ(model.nodes.size(), 3u);
  EXPECT_EQ(model.roots, (std::vector<int>{0, 2}));
  ASSERT_EQ(model.primitives.size(), 2u);

  const ModelPrimitiveData& body = model.primitives[0];
  ASSERT_EQ(body.vertices.size(), 4u);
  EXPECT_EQ(body.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_FLOAT_EQ(body.vertices[2].position[0], 0.5f);
  EXPECT_FLOAT_EQ(body.vertices[2].uv[0], 1.0f);
  EXPECT_FLOAT_EQ(body.vertices[2].uv[1], 1.0f);
  // No NORMAL in the file: made from the faces (the quad lies flat, so straight up or down).
  EXPECT_NEAR(std::abs(body.vertices[0].normal[1]), 1.0f, 1e-5f);
  // No COLOR_0: white, opaque.
  EXPECT_EQ(body.vertices[0].color[0], 255);
  EXPECT_EQ(body.vertices[0].color[3], 255);
  ASSERT_EQ(body.material, 0);
  EXPECT_EQ(model.materials[0].baseColor, glm::vec4(1, 0, 0, 1));

  const ModelPrimitiveData& wheel = model.primitives[1];
  EXPECT_EQ(wheel.indices, (std::vector<std::uint32_t>{0, 1, 2}));  // drawn in order without indices
  EXPECT_EQ(wheel.vertices[1].color[0], 128);                       // 0.5 of the file's colour
  EXPECT_EQ(wheel.vertices[2].color[1], 0);
  EXPECT_EQ(wheel.material, -1);
}

TEST(ModelData, ANodeBringsItsChildrenUnlessOneIsShownApart) {
  ModelData model;
  ASSERT_TRUE(DecodeModel(HandMadeGlb(), model, nullptr));
  const int body = model.NodeIndex("Body");
  const std::vector<ModelPiece> both = PiecesOf(model, body, {});
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].matrix, glm::mat4(1));  // the object stands where its node is drawn
  EXPECT_FLOAT_EQ(both[1].matrix[3][0], 1.0f);  // the wheel 1 m along x, as the file places it
  const std::vector<ModelPiece> alone = PiecesOf(model, body, {"Wheel"});
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(alone[0].primitive, 0);
  EXPECT_EQ(PiecesOf(model, -1, {}).size(), 2u);  // the whole default scene
  EXPECT_EQ(PiecesOf(model, model.NodeIndex("Lamp"), {}).size(), 0u);
}

// A 2×2 PNG in memory.
std::string Png() {
  const unsigned char px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  std::string out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<std::size_t>(size)); },
      &out, 2, 2, 4, px, 8);
  return out;
}

TEST(ModelData, ReadsTheBaseColourTextureFromTheFile) {
  const std::string png = Png();
  std::string bin;
  test::AppendRaw<float>(bin, {0, 0, 0, 1, 0, 0, 0, 1, 0});
  const std::size_t imageAt = bin.size();
  bin += png;
  const std::string json = R"({"asset": {"version": "2.0"}, "nodes": [{"name": "Sign", "mesh": 0}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
    "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
    "textures": [{"source": 0}], "images": [{"bufferView": 1, "mimeType": "image/png"}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                    {"buffer": 0, "byteOffset": )" + std::to_string(imageAt) + R"(, "byteLength": )" + std::to_string(png.size()) + R"(}],
    "buffers": [{"byteLength": )" + std::to_string((bin.size() + 3) / 4 * 4) + "}]}";
  ModelData model;
  std::string why;
  ASSERT_TRUE(DecodeModel(GlbBytes(json, bin), model, &why)) << why;
  ASSERT_EQ(model.materials.size(), 1u);
  ASSERT_EQ(model.materials[0].baseColorImage, 0);
  ASSERT_EQ(model.images.size(), 1u);
  EXPECT_EQ(model.images[0].width, 2);
  ASSERT_EQ(model.images[0].rgba.size(), 16u);
  EXPECT_EQ(model.images[0].rgba[5], 255);  // the second pixel is green
}

// A material marked untinted in its extras keeps its colour under the object's tint; any
// other mark, or none, leaves it tinted.
TEST(ModelData, ReadsWhichMaterialsTakeTheTintAndTheirSurface) {
  std::string bin;
  test::AppendRaw<float>(bin, {0, 0, 0, 1, 0, 0, 0, 1, 0});
  const std::string json = R"({"asset": {"version": "2.0"}, "nodes": [{"name": "Wheel", "mesh": 0}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
    "materials": [{"name": "Rim", "extras": {"untinted": true}, "pbrMetallicRoughness": {"metallicFactor": 0.8, "roughnessFactor": 0.35}},
                  {"name": "Paint", "extras": {"untinted": false}},
                  {"name": "Odd", "extras": {"untinted": "yes"}}, {"name": "Plain", "extras": {"maker": "x"}}, {"name": "Bare"}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}],
    "buffers": [{"byteLength": 36}]})";
  ModelData model;
  std::string why;
  ASSERT_TRUE(DecodeModel(GlbBytes(json, bin), model, &why)) << why;
  ASSERT_EQ(model.materials.size(), 5u);
  const bool expected[] = {false, true, true, true, true};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(model.materials[i].tinted, expected[i]) << "material " << i;
  // The metal-roughness factors as the file gives them, glTF's 1 and 1 where it gives none.
  EXPECT_FLOAT_EQ(model.materials[0].metallic, 0.8f);
  EXPECT_FLOAT_EQ(model.materials[0].roughness, 0.35f);
  EXPECT_FLOAT_EQ(model.materials[4].metallic, 1.0f);
  EXPECT_FLOAT_EQ(model.materials[4].roughness, 1.0f);
}

// A node's low-detail twin comes with its pieces when it pairs with the node's primitives;
// one in other materials is left out, and a twin that names no mesh refuses the file.
TEST(ModelData, ReadsANodesLowDetailTwinWhereItPairs) {
  ModelData model;
  std::string why;
  ASSERT_TRUE(DecodeModel(test::LowDetailGlb(), model, &why)) << why;
  const std::vector<ModelPiece> sign = PiecesOf(model, model.NodeIndex("Sign"), {});
  ASSERT_EQ(sign.size(), 1u);
  ASSERT_GE(sign[0].lowPrimitive, 0);
  EXPECT_NE(sign[0].lowPrimitive, sign[0].primitive);
  EXPECT_FLOAT_EQ(model.primitives[static_cast<std::size_t>(sign[0].lowPrimitive)].vertices[0].position[0], 1.5f);
  const std::vector<ModelPiece> odd = PiecesOf(model, model.NodeIndex("Odd"), {});
  ASSERT_EQ(odd.size(), 1u);
  EXPECT_EQ(odd[0].lowPrimitive, -1) << "a twin in another material is not the same thing coarser";
  ASSERT_TRUE(DecodeModel(test::LowDetailGlb("{}"), model, &why)) << why;
  EXPECT_EQ(PiecesOf(model, model.NodeIndex("Sign"), {})[0].lowPrimitive, -1);

  for (const char* extras : {R"({"lowDetailMesh": 9})", R"({"lowDetailMesh": -1})", R"({"lowDetailMesh": "Low"})"}) {
    EXPECT_FALSE(DecodeModel(test::LowDetailGlb(extras), model, &why)) << extras;
    EXPECT_FALSE(why.empty()) << extras;
  }
}

TEST(ModelData, RefusesWhatItCannotReadSafely) {
  const std::string good = HandMadeGlb();
  std::string badIndex = good;
  // The body's third index (at 80 + 4 in the binary chunk, after the JSON chunk) past its 4 vertices.
  const std::size_t binAt = 12 + 8 + static_cast<std::size_t>(static_cast<unsigned char>(good[12])) +
                            (static_cast<std::size_t>(static_cast<unsigned char>(good[13])) << 8) + 8;
  badIndex[binAt + 84] = 9;
  const auto tri = [](const std::string& extra) {
    return GlbBytes(R"({"asset": {"version": "2.0"}, "nodes": [{"mesh": 0}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]}],
      )" + extra + "}",
                    std::string(36, '\0'));
  };
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"garbage", std::string(300, '\x5a')},
      {"empty", ""},
      {"an index past the vertices", badIndex},
      {"an accessor past its buffer",
       tri(R"("bufferViews": [{"buffer": 0, "byteOffset": 24, "byteLength": 36}], "buffers": [{"byteLength": 36}])")},
      {"a count that would wrap the sum of its bytes",
       GlbBytes(R"({"asset": {"version": "2.0"}, "nodes": [{"mesh": 0}],
         "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
         "accessors": [{"bufferView": 0, "componentType": 5126, "count": 357913942, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]}],
         "bufferViews": [{"buffer": 0, "byteLength": 36}], "buffers": [{"byteLength": 36}]})",
                std::string(36, '\0'))},
      {"a buffer named by a path", tri(R"("bufferViews": [{"buffer": 0, "byteLength": 36}], "buffers": [{"byteLength": 36, "uri": "/etc/passwd"}])")},
  };
  for (const auto& c : cases) {
    ModelData model;
    std::string why;
    EXPECT_FALSE(DecodeModel(c.bytes, model, &why)) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
    EXPECT_EQ(why.find('\n'), std::string::npos) << c.name << ": one log line, " << why;
    EXPECT_TRUE(model.nodes.empty() && model.primitives.empty()) << c.name;
  }
}

}  // namespace
}  // namespace gy::desktop
