#include "menu/cam_lerp.h"

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"
#include "platform/core/scene_object.h"

namespace gy {
namespace {

struct Showroom {
  Engine engine;
  CamLerp* cam = nullptr;
  SceneObject* views = nullptr;
  explicit Showroom(int viewpoints) {
    test::LoadTestScene(engine, [&](Scene& s) {
      views = &s.CreateObject("Viewpoints");
      for (int i = 0; i < viewpoints; ++i) {
        SceneObject& v = s.CreateObject("View" + std::to_string(i), views);
        v.transform().SetPosition({10.0f * static_cast<float>(i) - 7, 2, -6});
        v.transform().SetEulerAngles({10, 30.0f * static_cast<float>(i), 0});
      }
      SceneObject& camera = s.CreateObject("Camera");
      camera.transform().SetPosition({0, 5, -20});
      cam = &camera.AddComponent<CamLerp>();
      cam->parent = views;
    });
  }
  Transform& camera() { return cam->transform(); }
  Transform& view(int i) { return views->GetChild(i).transform(); }
};

TEST(CamLerpTest, ViewpointSelectionClampsToTheViewpointsThereAre) {
  Showroom s(3);
  s.engine.Frame(0.02f);
  EXPECT_EQ(CamLerp::instance.get(), s.cam);  // published at scene start
  struct Step {
    const char* op;
    int viewpoint;
  };
  const Step steps[] = {{"Fourfun", 2}, {"OnNext", 2}, {"Onefun", 0}, {"OnPrevious", 0}, {"OnNext", 1},
                        {"Twofun", 1},  {"FiveFun", 2}, {"ThreeFun", 2}, {"OnPrevious", 1}};
  for (const Step& step : steps) {
    s.cam->t = 0.5f;
    s.cam->CallOperation(step.op);
    EXPECT_EQ(s.cam->currentViewpoint(), step.viewpoint) << step.op;
    EXPECT_EQ(s.cam->t, 0) << step.op;  // every selection starts a new move
  }
}

TEST(CamLerpTest, ArrivesExactlyAfterFiveSeconds) {
  Showroom s(3);
  s.cam->Twofun();
  // 0.3125 s frames: t grows by exactly 1/16 a frame, so it reaches 1 on the 16th, at 5 s.
  constexpr float kFrame = 0.3125f;
  s.engine.RunFrames(15, kFrame);
  // Easing leaves only a sliver of the way by now, but the camera is not on the viewpoint yet.
  EXPECT_NE(s.camera().position(), s.view(1).position());
  EXPECT_LT(s.cam->t, 1);
  s.engine.RunFrames(1, kFrame);
  EXPECT_EQ(s.camera().position(), s.view(1).position());
  EXPECT_EQ(s.camera().rotation(), s.view(1).rotation());
  s.engine.RunFrames(10, kFrame);
  EXPECT_EQ(s.camera().position(), s.view(1).position());  // and stays
}

TEST(CamLerpTest, EasesInAndANewMoveBendsFromWhereTheCameraIs) {
  Showroom s(3);
  s.cam->Twofun();
  const Vector3 start = s.camera().position();
  s.engine.RunFor(1, 1.0f / 64);
  const Vector3 midway = s.camera().position();
  const float firstSecond = glm::length(midway - start);
  EXPECT_GT(firstSecond, 0);
  s.cam->ThreeFun();  // retarget mid-move
  EXPECT_EQ(s.cam->t, 0);
  s.engine.Frame(1.0f / 64);
  // The next frame starts from the pose reached, not from the old start.
  EXPECT_LT(glm::length(s.camera().position() - midway), firstSecond);
  s.engine.RunFor(5, 1.0f / 64);
  EXPECT_LT(glm::length(s.camera().position() - s.view(2).position()), 1e-4f);
}

TEST(CamLerpTest, SlerpPositionTurnsAlongTheArcAndScalesTheLength) {
  const Vector3 half = SlerpPosition({10, 0, 0}, {0, 0, 20}, 0.5f);
  EXPECT_NEAR(glm::length(half), 15, 1e-4);
  EXPECT_NEAR(half.x, half.z, 1e-4);  // 45° along the arc
  EXPECT_EQ(SlerpPosition({1, 2, 3}, {4, 5, 6}, 1.0f), Vector3(4, 5, 6));
  EXPECT_EQ(SlerpPosition({1, 2, 3}, {4, 5, 6}, 2.0f), Vector3(4, 5, 6));
  EXPECT_EQ(SlerpPosition({1, 2, 3}, {4, 5, 6}, -1.0f), Vector3(1, 2, 3));
  // Opposite directions and the origin have no unique arc but still land on the target.
  const Vector3 opposite = SlerpPosition({5, 0, 0}, {-5, 0, 0}, 0.5f);
  EXPECT_NEAR(glm::length(opposite), 5, 1e-4);
  EXPECT_EQ(SlerpPosition({0, 0, 0}, {2, 0, 0}, 0.5f), Vector3(1, 0, 0));
}

TEST(CamLerpTest, NoViewpointsIsAnErrorNotACrash) {
  Showroom s(0);
  s.engine.Frame(0.02f);
  EXPECT_GE(s.engine.log().CountErrors(), 1);
  EXPECT_TRUE(s.engine.log().Contains("CamLerp.OnFrame"));
}

}  // namespace
}  // namespace gy
