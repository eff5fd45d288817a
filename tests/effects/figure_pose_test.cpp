// The jointed figure as its pose component moves it: where its hands, knees and feet end up
// at moments of a walk, a run, a carry and a sit; how fast its steps come at each speed; the
// climb into the truck; and which look each limb shows with and without character.glb.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "effects/figure_measures.h"
#include "effects/figure_pose.h"
#include "platform/core/engine.h"
#include "platform/io/data_file.h"
#include "platform/render/animator.h"
#include "platform/render/hand_made_glb.h"
#include "platform/render/model_table.h"
#include "platform/render/render.h"
#include "platform/scratch_dir.h"
#include "scenes/scene_building.h"

namespace gy {
namespace {

constexpr float kDt = 1.0f / 64.0f;

// The measures the game and character.glb are built from.
const FigureMeasures& F() {
  static const FigureMeasures shipped = [] {
    std::string text;
    EXPECT_TRUE(ReadDataFile(std::string(GEARYARD_SOURCE_DIR) + "/assets/figure.json", text));
    std::vector<std::string> problems;
    FigureMeasures m = FigureMeasures::Parse(text, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return m;
  }();
  return shipped;
}

// Every piece of the figure that shows a node of character.glb.
const char* const kLimbs[] = {"Hips/Torso",
                              "Hips/Torso/Head",
                              "Hips/Torso/Head/Cap",
                              "Hips/Torso/LeftArm",
                              "Hips/Torso/LeftArm/LeftForearm",
                              "Hips/Torso/LeftArm/LeftForearm/LeftHand",
                              "Hips/Torso/RightArm",
                              "Hips/Torso/RightArm/RightForearm",
                              "Hips/Torso/RightArm/RightForearm/RightHand",
                              "Hips/LeftLeg",
                              "Hips/LeftLeg/LeftShin",
                              "Hips/LeftLeg/LeftShin/LeftBoot",
                              "Hips/RightLeg",
                              "Hips/RightLeg/RightShin",
                              "Hips/RightLeg/RightShin/RightBoot"};

// A .glb whose JSON names the character's limbs (all of them but `without`); the catalog
// reads no more than that.
std::string CharacterGlb(const std::string& without = "") {
  std::string nodes, roots;
  int kept = 0;
  for (const char* path : kLimbs) {
    const std::string node = std::filesystem::path(path).filename().string();
    if (node == without) continue;
    const std::string comma = kept == 0 ? "" : ", ";
    nodes += comma + R"({"name": ")" + node + R"("})";
    roots += comma + std::to_string(kept++);
  }
  return test::GlbBytes(R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [)" + roots +
                            R"(]}], "nodes": [)" + nodes + "]}",
                        "");
}

// One scene, "Test": a walker "Walker" with an Animator, the figure "Body" on it, and a
// "Hands" holder with one part; models.json names the figure's pieces in character.glb, and
// the figure has the shipped measures. `without` is a node character.glb leaves out.
class FigureScene {
 public:
  enum class Model { kWhole, kWithout, kAbsent };

  explicit FigureScene(Model model = Model::kWhole, const std::string& without = "") {
    std::filesystem::create_directories(assets.path() / "models");
    std::filesystem::copy_file(std::string(GEARYARD_SOURCE_DIR) + "/assets/figure.json", assets.path() / "figure.json");
    std::string table = R"({"Test": {)";
    for (const char* path : kLimbs) {
      const std::string node = std::filesystem::path(path).filename().string();
      table += std::string(table.back() == '{' ? "" : ", ") + R"("Walker/Body/)" + path + R"(": {"file": "character.glb", "node": ")" + node + R"("})";
    }
    std::ofstream(assets.path() / "models.json") << table + "}}";
    if (model != Model::kAbsent) {
      std::ofstream(generated.path() / "character.glb", std::ios::binary) << CharacterGlb(model == Model::kWithout ? without : "");
    }
    EngineConfig config;
    config.assetsDir = assets.path().string();
    config.modelsDir = generated.path().string();
    engine = std::make_unique<Engine>(config);
    engine->scenes().Register("Test", [this](Scene& s) {
      walker = &s.CreateObject("Walker");
      animator = &walker->AddComponent<Animator>();
      body = &build::Figure(s, "Body", *walker, Color::Hex(0x2F6DB5));
      hands = &s.CreateObject("Hands", walker);
      held = &s.CreateObject("Carried0", hands);
      held->SetActive(false);
      auto& pose = body->RequireComponent<FigurePose>();
      pose.animator = animator;
      pose.hands = hands;
      ApplyModelTable(*engine, s);
    });
    engine->scenes().LoadFirstScene();
  }

  FigurePose& pose() const { return body->RequireComponent<FigurePose>(); }
  SceneObject& At(const std::string& path) const {
    SceneObject* o = body->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // The far end of a limb hanging `length` from its joint, in the walker's space.
  Vector3 End(const std::string& path, float length) const {
    return walker->transform().InverseTransformPoint(At(path).transform().TransformPoint({0, -length, 0}));
  }
  Vector3 Joint(const std::string& path) const { return walker->transform().InverseTransformPoint(At(path).transform().position()); }
  // The middle of a hand; the sole under a knee.
  Vector3 Hand(int side) const {
    return End(side == 0 ? "Hips/Torso/LeftArm/LeftForearm" : "Hips/Torso/RightArm/RightForearm",
               F().forearm + F().handSize.y / 2);
  }
  Vector3 Foot(int side) const { return End(side == 0 ? "Hips/LeftLeg/LeftShin" : "Hips/RightLeg/RightShin", F().shin); }
  Vector3 Knee(int side) const { return Joint(side == 0 ? "Hips/LeftLeg/LeftShin" : "Hips/RightLeg/RightShin"); }

  test::ScratchDir assets, generated;
  std::unique_ptr<Engine> engine;
  SceneObject *walker = nullptr, *body = nullptr, *hands = nullptr, *held = nullptr;
  Animator* animator = nullptr;
};

TEST(FigurePoseTest, HandsKneesAndFeetAtMomentsOfEachPose) {
  FigureScene f;
  struct Case {
    const char* name;
    FigureMotion motion;
  };
  const Case cases[] = {
      {"standing still", {.speed = 0, .stride = 0.25f}},
      {"walking, left leg out front", {.speed = 1.5f, .stride = 0.25f}},
      {"running, left leg out front", {.speed = 5, .stride = 0.25f}},
      {"carrying at a walk", {.speed = 1, .stride = 0.25f, .carry = 1}},
      {"sitting", {.seated = true}},
  };
  float walkSpan = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.pose().Apply(FigurePose::Pose(c.motion, F()));
    const std::string name = c.name;
    const Vector3 lf = f.Foot(0), rf = f.Foot(1), lh = f.Hand(0), rh = f.Hand(1);
    const Vector3 hips = f.Joint("Hips"), neck = f.Joint("Hips/Torso/Head");
    // Whatever the pose, a foot is on the floor and none is under it.
    EXPECT_NEAR(std::min(lf.y, rf.y), 0, 0.05f);
    EXPECT_GT(std::min(lf.y, rf.y), -0.03f);
    if (name == "standing still") {
      EXPECT_NEAR(hips.y, F().hipsHeight, 0.01f);
      EXPECT_NEAR(lf.z, rf.z, 0.02f);
      for (const Vector3& h : {lh, rh}) {
        EXPECT_NEAR(h.y, F().hipsHeight, 0.06f);  // hands hang by the hips
        EXPECT_NEAR(h.z, 0.05f, 0.06f);
      }
    } else if (name.starts_with("walking") || name.starts_with("running")) {
      EXPECT_GT(lf.z, 0.15f);
      EXPECT_LT(rf.z, -0.15f);
      EXPECT_GT(rh.z, lh.z + 0.1f);  // the arms swing against the legs
      EXPECT_LT(hips.y, F().hipsHeight);  // the pelvis drops as the legs part
      if (name.starts_with("walking")) {
        walkSpan = lf.z - rf.z;
        EXPECT_NEAR(neck.z, hips.z, 0.06f);  // upright
      } else {
        EXPECT_GT(lf.z - rf.z, walkSpan + 0.1f);  // a longer stride
        EXPECT_GT(neck.z, hips.z + 0.08f);        // leaning into it
        EXPECT_GT(f.Knee(0).y, hips.y - F().thigh + 0.08f);  // the knee driven up
      }
    } else if (name.starts_with("carrying")) {
      for (const Vector3& h : {lh, rh}) {
        EXPECT_GT(h.z, 0.4f);  // before the chest, where the garage holds the part (1.05 up, 0.55 out)
        EXPECT_GT(h.y, 0.95f);
        EXPECT_LT(h.y, 1.3f);
      }
      EXPECT_NEAR(lh.z, rh.z, 0.01f);  // held still, not swinging
      EXPECT_NEAR(lh.x, -rh.x, 0.01f);
      EXPECT_LT(rh.x - lh.x, 0.55f);  // closer than the shoulders
      EXPECT_GT(lf.z, 0.1f);          // the legs still walk
    } else if (name == "sitting") {
      for (int side = 0; side < 2; ++side) {
        EXPECT_GT(f.Knee(side).z, 0.35f);
        EXPECT_NEAR(f.Knee(side).y, hips.y, 0.05f);  // thighs level
      }
      EXPECT_NEAR(hips.y, 0.46f, 0.01f);
      EXPECT_GT(lh.z, 0.3f);  // hands forward on the levers
    }
  }
}

// Counts the left foot passing the right one going forward over `seconds` of frames.
int StepsForward(FigureScene& f, float speed, float seconds) {
  f.animator->SetFloat("Speed", speed);
  int passes = 0;
  float before = f.Foot(0).z - f.Foot(1).z;
  for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
    f.engine->Frame(kDt);
    const float now = f.Foot(0).z - f.Foot(1).z;
    passes += before < 0 && now >= 0 ? 1 : 0;
    before = now;
  }
  return passes;
}

TEST(FigurePoseTest, StepsComeFasterAndLongerAsTheCharacterSpeedsUp) {
  float lastFrequency = 0, lastStride = 0;
  for (const float speed : {0.5f, 1.0f, 2.0f, 3.5f, 5.0f}) {
    SCOPED_TRACE(speed);
    FigureScene f;
    const int passes = StepsForward(f, speed, 10);
    const float frequency = FigurePose::StrideFrequency(speed);
    EXPECT_NEAR(passes, 10 * frequency, 1.01f);  // the legs really cycle at that rate
    EXPECT_GT(frequency, lastFrequency);
    const float stride = speed / frequency;  // metres a full cycle covers
    EXPECT_GE(stride, lastStride);
    EXPECT_GT(stride, 0.5f);
    EXPECT_LT(stride, 2.4f);
    lastFrequency = frequency;
    lastStride = stride;
  }
  FigureScene still;
  EXPECT_EQ(StepsForward(still, 0, 5), 0);
  EXPECT_FLOAT_EQ(FigurePose::StrideFrequency(0), 0);
}

// The point a scene hangs a carried part from is where the carrying figure's palms meet.
TEST(FigurePoseTest, TheHoldPointIsBetweenTheCarryingPalms) {
  FigureScene f;
  FigureMotion holding;
  holding.carry = 1;
  f.pose().Apply(FigurePose::Pose(holding, F()));
  const Vector3 palms = (f.Hand(0) + f.Hand(1)) * 0.5f;
  const Vector3 hold = FigurePose::HoldPoint(F());
  EXPECT_NEAR(glm::distance(hold, palms), 0, 1e-4f) << hold.x << " " << hold.y << " " << hold.z;
  EXPECT_GT(hold.z, F().torsoSize.y / 2 + 0.15f);  // out before the chest
}

// Walking and running, a foot on the floor stays where it was put: while the character goes
// by at its speed, a planted foot slides over the floor by a small part of the way covered
// (a foot that lands still swinging forward, or slows under the hip, slides it all).
TEST(FigurePoseTest, APlantedFootStaysPutAsTheCharacterGoesBy) {
  for (const float speed : {1.5f, 2.5f, 3.5f, 5.0f}) {
    SCOPED_TRACE(speed);
    FigureScene f;
    f.animator->SetFloat("Speed", speed);
    const auto foot = [&f](int side) {
      return f.At(side == 0 ? "Hips/LeftLeg/LeftShin" : "Hips/RightLeg/RightShin").transform().TransformPoint({0, -F().shin, 0});
    };
    float slid = 0, covered = 0, lowest = 1;
    Vector3 last[2] = {foot(0), foot(1)};
    for (int i = 0; i < 400; ++i) {
      f.walker->transform().SetLocalPosition(f.walker->transform().localPosition() + Vector3(0, 0, speed * kDt));
      f.engine->Frame(kDt);
      lowest = 1;
      for (int side = 0; side < 2; ++side) {
        const Vector3 now = foot(side);
        constexpr float kOnTheFloor = 0.005f;
        if (i > 60 && now.y < kOnTheFloor && last[side].y < kOnTheFloor) slid += glm::distance(now, last[side]);
        lowest = std::min(lowest, now.y);
        last[side] = now;
      }
      EXPECT_GT(lowest, -0.01f) << "a foot through the floor, frame " << i;
      EXPECT_LT(lowest, 0.05f) << "both feet high in the air at a walk or run, frame " << i;
      if (i > 60) covered += speed * kDt;
    }
    EXPECT_LT(slid, 0.25f * covered);
  }
}

TEST(FigurePoseTest, ThePickedPartBringsTheArmsUpAndDroppingItLetsThemDown) {
  FigureScene f;
  for (int i = 0; i < 8; ++i) f.engine->Frame(kDt);
  EXPECT_LT(f.Hand(0).y, 1.0f);
  f.held->SetActive(true);
  for (int i = 0; i < 32; ++i) f.engine->Frame(kDt);
  EXPECT_FLOAT_EQ(f.pose().motion().carry, 1);
  EXPECT_GT(f.Hand(0).z, 0.4f);
  f.held->SetActive(false);
  for (int i = 0; i < 32; ++i) f.engine->Frame(kDt);
  EXPECT_FLOAT_EQ(f.pose().motion().carry, 0);
  EXPECT_LT(f.Hand(0).z, 0.15f);
}

TEST(FigurePoseTest, AtRestItBreathesAndAPausedGameHoldsThePose) {
  FigureScene f;
  float low = 10, high = -10;
  for (int i = 0; i < static_cast<int>(FigurePose::kBreathSeconds / kDt); ++i) {
    f.engine->Frame(kDt);
    low = std::min(low, f.Joint("Hips/Torso/Head").y);
    high = std::max(high, f.Joint("Hips/Torso/Head").y);
  }
  EXPECT_GT(high - low, 0.003f);
  EXPECT_LT(high - low, 0.03f);
  f.animator->SetFloat("Speed", 2);
  f.engine->Frame(kDt);
  const Vector3 foot = f.Foot(0);
  f.engine->clock().timeScale = 0;
  for (int i = 0; i < 10; ++i) f.engine->Frame(kDt);
  EXPECT_NEAR(glm::distance(f.Foot(0), foot), 0, 1e-5f);
}

TEST(FigurePoseTest, TheDriverClimbsFromTheGroundIntoTheSeatAsTheCutSceneMovesIt) {
  FigureScene f;
  FigurePose& pose = f.pose();
  pose.stance = FigurePose::Stance::kClimbing;
  pose.ground = {-1.7f, 0, 1.2f};
  pose.seat = {-0.45f, 0.05f, 1.2f};
  struct Stop {
    float t;
    bool standing, footUp, seated;
  };
  const Stop stops[] = {{0, true, false, false}, {0.6f, false, true, false}, {1, false, false, true}};
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.t);
    f.body->transform().SetLocalPosition(pose.ground + (pose.seat - pose.ground) * s.t);
    f.engine->Frame(kDt);
    EXPECT_NEAR(pose.motion().climb, s.t, 0.01f);
    const float hips = f.Joint("Hips").y - f.body->transform().localPosition().y;
    if (s.standing) {
      EXPECT_NEAR(hips, F().hipsHeight, 0.01f);
    }
    if (s.footUp) {
      EXPECT_GT(f.Foot(1).y - f.Foot(0).y, 0.3f);  // one foot up on the step
      EXPECT_GT(f.Hand(0).y, 1.6f);               // a hand up on the grab handle
    }
    if (s.seated) {
      EXPECT_NEAR(hips, 0.46f, 0.01f);
    }
  }
}

TEST(FigurePoseTest, EachPieceShowsItsModelNodeOrElseItsPrimitiveLook) {
  struct Case {
    FigureScene::Model model;
    const char* without;    // the node the file leaves out
    const char* standsIn;   // the pieces that show their stand-in: those ending so, or all ("")
  };
  const Case cases[] = {
      {FigureScene::Model::kWhole, "", nullptr},
      {FigureScene::Model::kWithout, "Head", "/Head"},
      {FigureScene::Model::kWithout, "Cap", "/Cap"},
      {FigureScene::Model::kWithout, "LeftHand", "/LeftHand"},
      {FigureScene::Model::kWithout, "RightBoot", "/RightBoot"},
      {FigureScene::Model::kAbsent, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.without);
    FigureScene f(c.model, c.without);
    EXPECT_EQ(f.pose().standIns(), c.standsIn != nullptr);
    for (const char* path : kLimbs) {
      SCOPED_TRACE(path);
      const bool standIn = c.standsIn != nullptr && std::string(path).ends_with(c.standsIn);
      const MeshRenderer* piece = f.At(path).GetComponent<MeshRenderer>();
      ASSERT_NE(piece, nullptr);
      EXPECT_EQ(piece->model, "character.glb");
      EXPECT_EQ(piece->node, std::filesystem::path(path).filename().string());
      EXPECT_EQ(piece->enabled(), !standIn);
      EXPECT_EQ(f.At(std::string(path) + "/Look").RequireComponent<MeshRenderer>().enabled(), standIn);
    }
  }
  // The stand-ins keep the figure's size: feet at the origin, the cap's top 1.84 up.
  FigureScene f(FigureScene::Model::kAbsent);
  const Transform& cap = f.At("Hips/Torso/Head/Cap/Look").transform();
  EXPECT_NEAR(cap.TransformPoint({0, 0.5f, 0}).y, 1.84f, 0.02f);
  for (int side = 0; side < 2; ++side) {
    const Transform& boot = f.At(side == 0 ? "Hips/LeftLeg/LeftShin/LeftBoot/Look" : "Hips/RightLeg/RightShin/RightBoot/Look").transform();
    EXPECT_NEAR(boot.TransformPoint({0, -0.5f, 0}).y, 0, 0.01f);  // standing on its sole
  }
}

// The model and the stand-in of a piece are drawn in the same colour, the one the figure's
// measures give its kind (the clothes are the scene's own): a cap in its cap colour, hands
// and head in skin, not in the colour of the sleeve or the neck they hang from.
TEST(FigurePoseTest, EachPieceIsDrawnInItsOwnColour) {
  FigureScene f;
  const Color clothes = Color::Hex(0x2F6DB5);
  const struct {
    const char* path;
    Color colour;
  } cases[] = {
      {"Hips/Torso", clothes},
      {"Hips/Torso/Head", F().skin},
      {"Hips/Torso/Head/Cap", F().capColour},
      {"Hips/Torso/LeftArm/LeftForearm", clothes},
      {"Hips/Torso/LeftArm/LeftForearm/LeftHand", F().skin},
      {"Hips/Torso/RightArm/RightForearm/RightHand", F().skin},
      {"Hips/LeftLeg/LeftShin", F().trousers},
      {"Hips/LeftLeg/LeftShin/LeftBoot", F().boots},
      {"Hips/RightLeg/RightShin/RightBoot", F().boots},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(f.At(c.path).RequireComponent<MeshRenderer>().sharedMaterial->color, c.colour);
    EXPECT_EQ(f.At(std::string(c.path) + "/Look").RequireComponent<MeshRenderer>().sharedMaterial->color, c.colour);
  }
  EXPECT_NE(F().capColour, F().skin);
}

// Where each piece's object sits on its parent, standing: the places character.glb's pivots
// are made at (the model maker's test checks the nodes against the same measures).
TEST(FigurePoseTest, PiecesSitWhereTheMeasuresPutTheJoints) {
  FigureScene f;
  const FigureMeasures& m = F();
  const struct {
    const char* path;
    Vector3 at;
  } cases[] = {
      {"Hips", {0, m.hipsHeight, 0}},
      {"Hips/Torso", {0, 0, 0}},
      {"Hips/Torso/Head", {0, m.neck, 0}},
      {"Hips/Torso/Head/Cap", m.cap},
      {"Hips/Torso/LeftArm", {-m.shoulder.x, m.shoulder.y, m.shoulder.z}},
      {"Hips/Torso/RightArm", m.shoulder},
      {"Hips/Torso/RightArm/RightForearm", {0, -m.upperArm, 0}},
      {"Hips/Torso/RightArm/RightForearm/RightHand", {0, -m.forearm, 0}},
      {"Hips/LeftLeg", {-m.hipWidth, 0, 0}},
      {"Hips/RightLeg/RightShin", {0, -m.thigh, 0}},
      {"Hips/RightLeg/RightShin/RightBoot", {0, -m.shin, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Vector3 at = f.At(c.path).transform().localPosition();
    EXPECT_NEAR(glm::distance(at, c.at), 0, 1e-5f) << at.x << " " << at.y << " " << at.z;
  }
}

// The measures file: the shipped one reads whole; each wrong or missing entry is one problem
// naming it and keeps its built-in value, the rest are read.
TEST(FigureMeasuresTest, WrongEntriesAreNamedAndKeepTheirBuiltInValues) {
  std::string shipped;
  ASSERT_TRUE(ReadDataFile(std::string(GEARYARD_SOURCE_DIR) + "/assets/figure.json", shipped));
  const nlohmann::json whole = nlohmann::json::parse(shipped);
  const FigureMeasures builtIn;
  const struct {
    const char* group;
    const char* name;
    nlohmann::json value;  // null: left out
    const char* problem;
  } cases[] = {
      {"joints", "neck", -0.5, "joints.neck is not a number from 0.001 to 2"},
      {"joints", "neck", "tall", "joints.neck is not a number from 0.001 to 2"},
      {"joints", "shoulder", nlohmann::json::array({0.3, 0.6}), "joints.shoulder is not 3 numbers from -2 to 2"},
      {"lengths", "forearm", nullptr, "lengths.forearm is missing"},
      {"sizes", "torso", nlohmann::json::array({0.5, 1e9}), "sizes.torso is not 2 numbers from 0.001 to 2"},
      {"sizes", "boot", nlohmann::json::array({0.17, 0.5, 0.3}), "sizes.boot is as tall as lengths.shin or taller"},
      {"colours", "cap", "orange", "colours.cap is no colour \"#rrggbb\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.group) + "." + c.name);
    nlohmann::json edited = whole;
    if (c.value.is_null()) edited[c.group].erase(c.name);
    else edited[c.group][c.name] = c.value;
    std::vector<std::string> problems;
    const FigureMeasures m = FigureMeasures::Parse(edited.dump(), problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].starts_with(c.problem)) << problems[0];
    const std::string entry = std::string(c.group) + "." + c.name;
    if (entry == "joints.neck") {
      EXPECT_EQ(m.neck, builtIn.neck);
    }
    if (entry == "lengths.forearm") {
      EXPECT_EQ(m.forearm, builtIn.forearm);
    }
    if (entry == "sizes.boot") {
      EXPECT_EQ(m.bootSize, builtIn.bootSize);
    }
    if (entry == "colours.cap") {
      EXPECT_EQ(m.capColour, builtIn.capColour);
    }
    EXPECT_EQ(m.thigh, whole["lengths"]["thigh"].get<float>());  // the rest is read
  }
  std::vector<std::string> problems;
  FigureMeasures::Parse("[1, 2]", problems);
  EXPECT_EQ(problems, std::vector<std::string>{"not a JSON object"});
  problems.clear();
  const FigureMeasures read = FigureMeasures::Parse(shipped, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(read.capColour, Color::Hex(0xF2A516));
}

}  // namespace
}  // namespace gy
