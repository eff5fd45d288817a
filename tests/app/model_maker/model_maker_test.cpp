// The model maker's files as the game will read them: re-read with tinygltf, every job's part
// has its node in its car's file, names are unique per file, meshes are sane, and two runs
// write the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

#include "app/model_maker/mesh.h"
#include "app/model_maker/model_data.h"
#include "app/model_maker/model.h"
#include "core/pref_keys.h"

namespace gy::model_maker {
namespace {

namespace fs = std::filesystem;

const char* const kFiles[] = {"car.glb", "jeep.glb", "truck.glb", "vehicles.glb",
                              "character.glb", "crane.glb", "garage.glb", "outdoor.glb"};

tinygltf::Model Load(const std::string& path) {
  tinygltf::TinyGLTF gltf;
  tinygltf::Model model;
  std::string error, warning;
  EXPECT_TRUE(gltf.LoadBinaryFromFile(&model, &error, &warning, path)) << path << ": " << error;
  return model;
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> NodeNames(const tinygltf::Model& model) {
  std::set<std::string> names;
  for (const auto& n : model.nodes) names.insert(n.name);
  return names;
}

TEST(ModelMakerOutput, EveryJobHasItsNodeInItsCarsFile) {
  std::ifstream in(std::string(GEARYARD_SOURCE_DIR) + "/assets/garage.json");
  const nlohmann::json garage = nlohmann::json::parse(in);
  const std::set<std::string> car = NodeNames(Load(std::string(GEARYARD_MODELS_DIR) + "/car.glb"));
  const std::set<std::string> jeep = NodeNames(Load(std::string(GEARYARD_MODELS_DIR) + "/jeep.glb"));
  ASSERT_FALSE(garage.at("jobs").empty());
  for (const auto& job : garage.at("jobs")) {
    const int number = job.at("job").get<int>();
    const std::string node = NodeName(job.at("name").get<std::string>());
    const auto& own = CarOfJob(number) == 0 ? car : jeep;
    const auto& other = CarOfJob(number) == 0 ? jeep : car;
    EXPECT_TRUE(own.count(node)) << "job " << number << " (" << node << ")";
    EXPECT_FALSE(other.count(node)) << "job " << number << " (" << node << ") in the other car's file";
  }
  for (const char* wheel : {"FrontLeftWheelTyre", "FrontLeftWheelRim", "FrontLeftWheelHub"}) EXPECT_TRUE(car.count(wheel)) << wheel;
  EXPECT_TRUE(car.count("Chassis"));
}

// The scenes' entries name nodes the maker writes, and every job's part on its car, loose in
// the garage and in the hands shows its model.
TEST(ModelMakerOutput, SceneEntriesNameWrittenNodes) {
  std::ifstream in(std::string(GEARYARD_SOURCE_DIR) + "/assets/models.json");
  const nlohmann::json entries = nlohmann::json::parse(in);
  std::map<std::string, std::set<std::string>> nodes;
  for (const char* file : kFiles) nodes[file] = NodeNames(Load(std::string(GEARYARD_MODELS_DIR) + "/" + file));
  for (const auto& [scene, objects] : entries.items()) {
    for (const auto& [path, entry] : objects.items()) {
      const std::string file = entry.at("file").get<std::string>(), node = entry.at("node").get<std::string>();
      ASSERT_TRUE(nodes.count(file)) << scene << " " << path << ": " << file;
      EXPECT_TRUE(nodes[file].count(node)) << scene << " " << path << ": " << file << " has no " << node;
    }
  }
  std::ifstream data(std::string(GEARYARD_SOURCE_DIR) + "/assets/garage.json");
  const nlohmann::json garage = nlohmann::json::parse(data);
  const nlohmann::json& objects = entries.at("garage_scene");
  for (const auto& job : garage.at("jobs")) {
    const int number = job.at("job").get<int>();
    const std::string car = CarOfJob(number) == 0 ? "FirstCar" : "Jeep", n = std::to_string(number);
    for (const std::string& path : {"CarAssemble/" + car + "/CarPart" + n + "/After", "CarAssemble/" + car + "/CarPart" + n + "/Before",
                                    "GarageCarParts/Part" + n + "/Look", "Player/Hands/Carried" + n + "/Look"}) {
      ASSERT_TRUE(objects.contains(path)) << path;
      EXPECT_EQ(objects.at(path).at("node"), NodeName(job.at("name").get<std::string>())) << path;
    }
  }
}

bool Untinted(const tinygltf::Material& m) { return m.extras.Has("untinted") && m.extras.Get("untinted").Get<bool>(); }

// Whether a node's own meshes (`tinted`: some of them) take the object's colour.
std::pair<bool, bool> TintOf(const tinygltf::Model& model, const std::string& node) {
  bool some = false, all = true;
  for (const auto& n : model.nodes) {
    if (n.name != node || n.mesh < 0) continue;
    for (const auto& p : model.meshes[static_cast<std::size_t>(n.mesh)].primitives) {
      const bool tinted = !Untinted(model.materials[static_cast<std::size_t>(p.material)]);
      some = some || tinted;
      all = all && tinted;
    }
  }
  return {some, all};
}

// The look's colour falls on paint and panels; tyres, rims, hubs, glass and the bare car keep
// their own, so a dark wheel keeps a bright rim and the car is not its stand-in's grey.
TEST(ModelMakerOutput, TintsFallOnPaintOnly) {
  const tinygltf::Model car = Load(std::string(GEARYARD_MODELS_DIR) + "/car.glb");
  const struct {
    const char* node;
    bool someTinted;
  } cases[] = {{"FrontLeftWheelTyre", false}, {"FrontLeftWheelRim", false}, {"FrontLeftWheelHub", false},
               {"Chassis", false},            {"Shell", false},             {"CarRoof", true},
               {"LeftDoor", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node);
    ASSERT_TRUE(NodeNames(car).count(c.node));
    EXPECT_EQ(TintOf(car, c.node).first, c.someTinted);
  }
  const tinygltf::Model outdoor = Load(std::string(GEARYARD_MODELS_DIR) + "/outdoor.glb");
  bool marking = false;
  for (const auto& m : outdoor.materials) marking = marking || (m.name == "Marking" && Untinted(m));
  EXPECT_TRUE(marking) << "road markings take the road's colour";
}

// A prop's node is centred on the box its kind gives in the scene's data, as the object that
// shows it and its stand-in are: its meshes (in its "<Kind>Body" child) span that height round
// the node's origin and no more than its width.
TEST(ModelMakerOutput, PropNodesFillTheirKindsBoxes) {
  for (const auto& [data, file] : {std::pair{"garage.json", "garage.glb"}, std::pair{"outdoor.json", "outdoor.glb"}}) {
    std::ifstream in(std::string(GEARYARD_SOURCE_DIR) + "/assets/" + data);
    const nlohmann::json kinds = nlohmann::json::parse(in).at("props").at("kinds");
    const tinygltf::Model model = Load(std::string(GEARYARD_MODELS_DIR) + "/" + file);
    ASSERT_FALSE(kinds.empty());
    for (const auto& kind : kinds) {
      const std::string name = kind.at("name");
      SCOPED_TRACE(name);
      const auto size = kind.at("size").get<std::vector<double>>();
      double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
      for (const auto& n : model.nodes) {
        if (n.name != name + "Body" || n.mesh < 0) continue;
        for (const auto& p : model.meshes[static_cast<std::size_t>(n.mesh)].primitives) {
          const auto& pos = model.accessors[static_cast<std::size_t>(p.attributes.at("POSITION"))];
          for (std::size_t k = 0; k < 3; ++k) {
            const double at = n.translation.size() == 3 ? n.translation[k] : 0;
            lo[k] = std::min(lo[k], pos.minValues[k] + at);
            hi[k] = std::max(hi[k], pos.maxValues[k] + at);
          }
        }
      }
      ASSERT_LT(lo[1], hi[1]) << "no " << name << "Body meshes";
      EXPECT_NEAR((lo[1] + hi[1]) / 2, 0, 0.05 * size[1]);
      EXPECT_NEAR(hi[1] - lo[1], size[1], 0.05 * size[1]);
      for (std::size_t k : {0u, 2u}) EXPECT_LT(std::max(-lo[k], hi[k]), size[k] / 2 + 0.1) << "axis " << k;
    }
  }
}

// The character's pieces are nodes of their own, each under the node of the joint it rides on
// with its pivot where the game's figure has that joint (both from assets/figure.json), and
// each has a mesh that takes its object's colour, so a cap is not white and a hand is not
// its sleeve's colour.
TEST(ModelMakerOutput, TheCharactersPiecesHangFromTheirJoints) {
  const FigureMeasures m = ReadFigureMeasures(std::string(GEARYARD_SOURCE_DIR) + "/assets");
  const tinygltf::Model model = Load(std::string(GEARYARD_MODELS_DIR) + "/character.glb");
  std::map<std::string, int> index, parent;
  for (std::size_t n = 0; n < model.nodes.size(); ++n) index[model.nodes[n].name] = static_cast<int>(n);
  for (const auto& n : model.nodes) {
    for (int c : n.children) parent[model.nodes[static_cast<std::size_t>(c)].name] = index[n.name];
  }
  const struct {
    const char* node;
    const char* under;
    glm::vec3 pivot;
  } cases[] = {
      {"Torso", "Figure", {0, m.hipsHeight, 0}},
      {"Head", "Torso", {0, m.neck, 0}},
      {"Cap", "Head", m.cap},
      {"LeftArm", "Torso", m.shoulder * glm::vec3(-1, 1, 1)},
      {"RightArm", "Torso", m.shoulder},
      {"LeftForearm", "LeftArm", {0, -m.upperArm, 0}},
      {"LeftHand", "LeftForearm", {0, -m.forearm, 0}},
      {"RightHand", "RightForearm", {0, -m.forearm, 0}},
      {"LeftLeg", "Figure", {-m.hipWidth, m.hipsHeight, 0}},
      {"RightShin", "RightLeg", {0, -m.thigh, 0}},
      {"LeftBoot", "LeftShin", {0, -m.shin, 0}},
      {"RightBoot", "RightShin", {0, -m.shin, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node);
    ASSERT_TRUE(index.count(c.node));
    const auto& n = model.nodes[static_cast<std::size_t>(index[c.node])];
    ASSERT_TRUE(parent.count(c.node));
    EXPECT_EQ(model.nodes[static_cast<std::size_t>(parent[c.node])].name, c.under);
    ASSERT_EQ(n.translation.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(n.translation[static_cast<std::size_t>(k)], c.pivot[k], 1e-5) << "axis " << k;
    EXPECT_TRUE(TintOf(model, c.node).first) << "it keeps its own colour, whatever the scene gives it";
  }
  // The hands' and boots' own meshes hang below their pivots: nothing of the forearm's reaches
  // past the wrist, so the hand is all the hand.
  for (const char* node : {"LeftForearm", "LeftHand", "LeftBoot"}) {
    SCOPED_TRACE(node);
    const auto& n = model.nodes[static_cast<std::size_t>(index[node])];
    ASSERT_GE(n.mesh, 0);
    double lo = 1e9, hi = -1e9;
    for (const auto& p : model.meshes[static_cast<std::size_t>(n.mesh)].primitives) {
      const auto& pos = model.accessors[static_cast<std::size_t>(p.attributes.at("POSITION"))];
      lo = std::min(lo, pos.minValues[1]);
      hi = std::max(hi, pos.maxValues[1]);
    }
    const std::string name = node;
    if (name == "LeftForearm") {
      EXPECT_GT(lo, -m.forearm - 0.005);
    }
    if (name == "LeftHand") {
      EXPECT_NEAR(lo, -m.handSize.y, 0.005);
    }
    if (name == "LeftBoot") {
      EXPECT_NEAR(lo, 0, 0.005);  // on its sole
    }
  }
}

// Per file: unique names, indices in range, unit normals, sane triangle counts, positions
// within a size that fits the game's scenes.
TEST(ModelMakerOutput, FilesAreSound) {
  for (const char* file : kFiles) {
    SCOPED_TRACE(file);
    const tinygltf::Model model = Load(std::string(GEARYARD_MODELS_DIR) + "/" + file);
    ASSERT_EQ(model.scenes.size(), 1u);
    std::set<std::string> names;
    for (const auto& n : model.nodes) {
      EXPECT_FALSE(n.name.empty());
      EXPECT_TRUE(names.insert(n.name).second) << "two nodes named " << n.name;
    }
    std::size_t triangles = 0;
    for (const auto& mesh : model.meshes) {
      std::size_t own = 0;
      for (const auto& p : mesh.primitives) {
        ASSERT_EQ(p.mode, TINYGLTF_MODE_TRIANGLES);
        for (const char* attribute : {"POSITION", "NORMAL", "TEXCOORD_0", "COLOR_0"}) ASSERT_TRUE(p.attributes.count(attribute)) << attribute;
        const auto& idx = model.accessors[static_cast<std::size_t>(p.indices)];
        const auto& pos = model.accessors[static_cast<std::size_t>(p.attributes.at("POSITION"))];
        const auto& nor = model.accessors[static_cast<std::size_t>(p.attributes.at("NORMAL"))];
        ASSERT_EQ(idx.componentType, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
        ASSERT_EQ(idx.count % 3, 0u);
        own += idx.count / 3;
        const auto& iv = model.bufferViews[static_cast<std::size_t>(idx.bufferView)];
        const auto* indices = reinterpret_cast<const std::uint32_t*>(model.buffers[0].data.data() + iv.byteOffset);
        for (std::size_t i = 0; i < idx.count; ++i) ASSERT_LT(indices[i], pos.count) << mesh.name;
        const auto& nv = model.bufferViews[static_cast<std::size_t>(nor.bufferView)];
        const auto* normals = reinterpret_cast<const float*>(model.buffers[0].data.data() + nv.byteOffset);
        for (std::size_t v = 0; v < nor.count; ++v) {
          const float len = std::sqrt(normals[3 * v] * normals[3 * v] + normals[3 * v + 1] * normals[3 * v + 1] + normals[3 * v + 2] * normals[3 * v + 2]);
          ASSERT_NEAR(len, 1.0f, 1e-3f) << mesh.name << " vertex " << v;
        }
        ASSERT_EQ(pos.minValues.size(), 3u);
        for (int k = 0; k < 3; ++k) {
          EXPECT_GT(pos.minValues[static_cast<std::size_t>(k)], -200) << mesh.name;
          EXPECT_LT(pos.maxValues[static_cast<std::size_t>(k)], 200) << mesh.name;
        }
      }
      EXPECT_GT(own, 4u) << mesh.name << ": hardly a shape";
      EXPECT_LT(own, 60000u) << mesh.name;
      triangles += own;
    }
    EXPECT_LT(triangles, 400000u);
  }
}

// A node's low-detail twin (its extras' "lowDetailMesh") pairs with its own mesh primitive
// for primitive in the same materials, with far fewer triangles; the props the garage repeats
// and the cars' wheels have one.
TEST(ModelMakerOutput, LowDetailTwinsPairWithTheirNodes) {
  const auto triangles = [](const tinygltf::Model& model, const tinygltf::Mesh& mesh) {
    std::size_t t = 0;
    for (const auto& p : mesh.primitives) t += model.accessors[static_cast<std::size_t>(p.indices)].count / 3;
    return t;
  };
  std::set<std::string> twinned;
  for (const char* file : kFiles) {
    SCOPED_TRACE(file);
    const tinygltf::Model model = Load(std::string(GEARYARD_MODELS_DIR) + "/" + file);
    for (const auto& n : model.nodes) {
      if (!n.extras.IsObject() || !n.extras.Has("lowDetailMesh")) continue;
      SCOPED_TRACE(n.name);
      ASSERT_GE(n.mesh, 0);
      const int low = n.extras.Get("lowDetailMesh").GetNumberAsInt();
      ASSERT_GE(low, 0);
      ASSERT_LT(static_cast<std::size_t>(low), model.meshes.size());
      const tinygltf::Mesh& own = model.meshes[static_cast<std::size_t>(n.mesh)];
      const tinygltf::Mesh& twin = model.meshes[static_cast<std::size_t>(low)];
      ASSERT_EQ(twin.primitives.size(), own.primitives.size());
      for (std::size_t p = 0; p < own.primitives.size(); ++p) EXPECT_EQ(twin.primitives[p].material, own.primitives[p].material);
      EXPECT_LT(triangles(model, twin) * 4, triangles(model, own) * 3);
      twinned.insert(std::string(file) + ":" + n.name);
    }
  }
  for (const char* node : {"garage.glb:RackBody", "garage.glb:TyreStackBody", "car.glb:FrontLeftWheelTyre",
                           "vehicles.glb:Vehicle0WheelTyre", "truck.glb:Chassis"}) {
    EXPECT_EQ(twinned.count(node), 1u) << node << " has no low-detail twin";
  }
}

// Joining the two builds of a file: a twin with far fewer triangles is taken, one hardly
// cheaper is left out, and trees that differ are a builder's fault, not a file to write.
TEST(ModelMakerMesh, LowDetailTwinsJoinOnlyMatchingTrees) {
  const auto build = [](float bevel, const char* childName, bool extraSurface) {
    ModelFile f{"test.glb", {}};
    Node& root = f.Add("Root");
    root.Paint(Material{"Paint"}, BevelBox({1, 1, 1}, bevel));
    if (extraSurface) root.Paint(Material{"Other"}, BevelBox({1, 1, 1}, bevel));
    root.Child(childName).Paint(Material{"Paint"}, BevelBox({1, 1, 1}, 0));
    return f;
  };
  ModelFile full = build(0.2f, "Child", false);
  AttachLowDetail(full, build(0.0f, "Child", false));
  EXPECT_FALSE(full.roots[0].lowSurfaces.empty()) << "a sharp box for a rounded one";
  EXPECT_TRUE(full.roots[0].children[0].lowSurfaces.empty()) << "the same box twice saves nothing";

  const struct {
    const char* what;
    ModelFile low;
  } mismatches[] = {
      {"a child of another name", build(0.0f, "Other", false)},
      {"another surface", build(0.0f, "Child", true)},
  };
  for (const auto& m : mismatches) {
    ModelFile again = build(0.2f, "Child", false);
    ModelFile low = m.low;
    EXPECT_THROW(AttachLowDetail(again, std::move(low)), std::logic_error) << m.what;
  }
}

TEST(ModelMakerOutput, TwoRunsWriteTheSameBytes) {
  const fs::path dir = fs::temp_directory_path() / ("model_maker_test_" + std::to_string(::getpid()));
  for (const char* run : {"a", "b"}) {
    const std::string command = std::string(GEARYARD_MODEL_MAKER_BINARY) + " --assets " + GEARYARD_SOURCE_DIR + "/assets --out " +
                                (dir / run).string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  for (const char* file : kFiles) {
    const std::string a = Bytes(dir / "a" / file);
    EXPECT_FALSE(a.empty()) << file;
    EXPECT_EQ(a, Bytes(dir / "b" / file)) << file;
  }
  fs::remove_all(dir);
}

// The toolkit's shapes face outward with unit normals: each triangle's winding agrees with
// its vertices' normals, and the shape's signed volume is positive.
TEST(ModelMakerMesh, ShapesFaceOutward) {
  struct Case {
    const char* name;
    Mesh mesh;
  };
  for (Detail detail : {Detail::kFull, Detail::kLow}) {
    SCOPED_TRACE(detail == Detail::kFull ? "full detail" : "low detail");
    DetailScope scope(detail);
    const Case cases[] = {
        {"bevelled box", BevelBox({1.0f, 0.5f, 2.0f}, 0.1f)},
        {"sharp box", BevelBox({1.0f, 0.5f, 2.0f}, 0.0f)},
        {"cylinder", Cylinder(0.66f, 0.24f, 0.05f)},
        {"sharp cylinder", Cylinder(0.3f, 1.5f, 0.0f)},
        {"tube", Tube(0.66f, 0.4f, 0.24f, 0.05f)},
        {"sphere", Sphere(0.8f)},
        {"mirrored", Mesh{}.Append(BevelBox({1, 1, 1}, 0.1f), Place({0, 0, 0}, {0, 0, 0}, {-1, 1, 1}))},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const Mesh& m = c.mesh;
      ASSERT_GT(m.triangles(), 0u);
      double volume = 0;
      int against = 0;
      for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vertex& a = m.vertices[m.indices[i]];
        const Vertex& b = m.vertices[m.indices[i + 1]];
        const Vertex& d = m.vertices[m.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        volume += glm::dot(a.position, glm::cross(b.position, d.position)) / 6.0;
        if (glm::length(face) > 1e-9f && glm::dot(face, a.normal + b.normal + d.normal) <= 0) ++against;
      }
      EXPECT_GT(volume, 0);
      EXPECT_EQ(against, 0);
      for (const Vertex& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
  }
  // The box keeps its size: its extents are the box's, bevel or none.
  const Mesh box = BevelBox({1.0f, 0.5f, 2.0f}, 0.1f);
  EXPECT_NEAR(box.Highest().x, 0.5f, 1e-4f);
  EXPECT_NEAR(box.Lowest().z, -1.0f, 1e-4f);
}

// The baked occlusion darkens what is low and looks down where the mesh is shown: a part
// turned on its car (a wheel on its rim) darkens toward the ground, not toward its own -y.
TEST(ModelMakerMesh, OcclusionFollowsTheShownUp) {
  const std::pair<const char*, glm::vec3> cases[] = {{"upright", {0, 0, 0}}, {"on its side", {90, 0, 0}}, {"rolled", {0, 0, 90}}};
  for (const auto& [name, euler] : cases) {
    SCOPED_TRACE(name);
    const glm::mat3 up = glm::mat3_cast(EulerRotation(euler));
    Mesh box = BevelBox({0.4f, 1.0f, 0.2f}, 0.05f);
    float lowest = 1e9f, highest = -1e9f;
    for (const Vertex& v : box.vertices) {
      lowest = std::min(lowest, (up * v.position).y);
      highest = std::max(highest, (up * v.position).y);
    }
    BakeOcclusion(box, lowest, highest - lowest, up);
    float bottom = 0, top = 0;
    int bottoms = 0, tops = 0;
    for (const Vertex& v : box.vertices) {
      const float y = (up * v.position).y;
      if (y < lowest + 1e-3f) bottom += v.occlusion, ++bottoms;
      if (y > highest - 1e-3f) top += v.occlusion, ++tops;
    }
    ASSERT_GT(bottoms, 0);
    ASSERT_GT(tops, 0);
    EXPECT_LT(bottom / static_cast<float>(bottoms), 0.7f);
    EXPECT_GT(top / static_cast<float>(tops), 0.95f);
  }
}

TEST(ModelMakerMesh, NodeNamesReadAsTheParts) {
  const std::pair<const char*, const char*> cases[] = {
      {"Front left wheel", "FrontLeftWheel"}, {"Driver's seat", "DriversSeat"}, {"Bumper and mirror set", "BumperAndMirrorSet"}};
  for (const auto& [text, node] : cases) EXPECT_EQ(NodeName(text), node);
}

}  // namespace
}  // namespace gy::model_maker
