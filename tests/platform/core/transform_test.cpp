#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine_fixture.h"

namespace gy {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Euler angles compared as angles: 359.9995 and 0 are the same reading.
void ExpectAngles(Vector3 a, Vector3 b) {
  for (int i = 0; i < 3; ++i) {
    float d = std::fmod(std::fabs(a[i] - b[i]), 360.0f);
    EXPECT_LT(std::min(d, 360.0f - d), 1e-2f) << "axis " << i << ": " << a[i] << " vs " << b[i];
  }
}

struct World {
  Engine engine;
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;
  World() {
    test::LoadTestScene(engine, [&](Scene& s) {
      a = &s.CreateObject("A");
      b = &s.CreateObject("B");
    });
  }
};

TEST(TransformTest, EulerAnglesAreReportedInZeroTo360) {
  World w;
  Transform& t = w.a->transform();
  struct Case { Vector3 set, reported; };
  for (const Case& c : {Case{{0, 0, 0}, {0, 0, 0}}, Case{{-30, 0, 0}, {330, 0, 0}}, Case{{0, -90, 0}, {0, 270, 0}},
                        Case{{10, 20, 30}, {10, 20, 30}}, Case{{0, 450, -10}, {0, 90, 350}},
                        Case{{30, 200, 100}, {30, 200, 100}}}) {
    t.SetEulerAngles(c.set);
    Vector3 e = t.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
    ExpectAngles(e, c.reported);
    // Whatever the reading, it names the same rotation.
    EXPECT_NEAR(std::fabs(glm::dot(EulerToQuaternion(e), t.rotation())), 1.0f, 1e-5f);
  }
  // Straight up: the engine folds the turn about z into y.
  t.SetEulerAngles({90, 30, 20});
  EXPECT_NEAR(std::fabs(glm::dot(EulerToQuaternion(t.eulerAngles()), t.rotation())), 1.0f, 1e-5f);
  // A turn about y swings forward towards +x; a turn about x pitches it down.
  t.SetEulerAngles({0, 90, 0});
  ExpectNear(t.forward(), {1, 0, 0});
  t.SetEulerAngles({90, 0, 0});
  ExpectNear(t.forward(), {0, -1, 0});
}

TEST(TransformTest, RotateAboutOwnAxesOrTheWorlds) {
  World w;
  Transform& t = w.a->transform();
  t.SetEulerAngles({0, 90, 0});  // facing +x; its own right is -z
  t.Rotate(Vector3(90, 0, 0), Space::Self);   // pitch about its own right
  ExpectNear(t.forward(), {0, -1, 0});
  t.SetEulerAngles({0, 90, 0});
  t.Rotate(Vector3(90, 0, 0), Space::World);  // turn about the world's x: forward stays +x
  ExpectNear(t.forward(), {1, 0, 0});
  ExpectNear(t.up(), {0, 0, 1});
  t.SetEulerAngles({0, 0, 0});
  t.Rotate(kUp, 45, Space::Self);
  t.Rotate(kUp, 45, Space::Self);
  ExpectAngles(t.eulerAngles(), {0, 90, 0});
}

// The turn as the setters give it: the rotation times q, normalised every call. Turns take a
// shorter path; it must land where this one does.
void ReferenceTurn(Transform& t, Quaternion q, Space space) {
  if (space == Space::Self) t.SetLocalRotation(t.localRotation() * q);
  else t.SetRotation(q * t.rotation());
}

void ExpectSameRotation(Quaternion got, Quaternion want, float eps, const std::string& what) {
  // Turns may leave the rotation a hair off unit length; compare directions.
  got = glm::normalize(got);
  for (int i = 0; i < 4; ++i) ASSERT_NEAR(got[i], want[i], eps) << what << ", component " << i;
}

TEST(TransformTest, TurnsMatchTheSettersAboutAnyAxisInEitherSpace) {
  World w;
  SceneObject& parent = *w.a;
  parent.transform().SetEulerAngles({20, 35, -10});
  SceneObject* turned = &w.engine.scenes().GetActiveScene()->CreateObject("Turned");
  SceneObject* twin = &w.engine.scenes().GetActiveScene()->CreateObject("Twin");
  struct Case {
    const char* name;
    Vector3 axis;
    bool euler;  // axis holds Euler angles; the angle list scales them
  } cases[] = {
      {"up", kUp, false},       {"right", kRight, false},         {"forward", kForward, false},
      {"down", -kUp, false},    {"long y", {0, 2.5f, 0}, false}, {"unit any", glm::normalize(Vector3(1, 2, 3)), false},
      {"any", {1, -2, 3}, false}, {"euler y", {0, 30, 0}, true},  {"euler xyz", {10, 20, 30}, true},
      {"euler z", {0, 0, -5}, true},
  };
  for (bool parented : {false, true}) {
    turned->SetParent(parented ? &parent : nullptr, false);
    twin->SetParent(parented ? &parent : nullptr, false);
    for (Space space : {Space::Self, Space::World}) {
      for (const Case& c : cases) {
        turned->transform().SetLocalEulerAngles({5, 10, 15});
        const std::string what = std::string(c.name) + (space == Space::Self ? ", own axes" : ", world's") +
                                 (parented ? ", under a turned parent" : "");
        // Each turn starts from the rotation the last one left, so a thousand different
        // states are checked, and drift would pile up if the shorter path let it.
        for (int i = 0; i < 1000; ++i) {
          const float degrees = -40.0f + 7.3f * static_cast<float>(i % 13) + (i % 97 == 0 ? 725.0f : 0.0f);
          twin->transform().SetLocalRotation(turned->transform().localRotation());
          const unsigned version = turned->transform().version();
          if (c.euler) {
            const Vector3 euler = c.axis * (degrees / 40.0f);
            turned->transform().Rotate(euler, space);
            ReferenceTurn(twin->transform(), EulerToQuaternion(euler), space);
          } else {
            turned->transform().Rotate(c.axis, degrees, space);
            ReferenceTurn(twin->transform(), AngleAxis(degrees, c.axis), space);
          }
          ASSERT_EQ(turned->transform().version(), version + 1) << what;
          ASSERT_NO_FATAL_FAILURE(ExpectSameRotation(turned->transform().localRotation(),
                                                     twin->transform().localRotation(), 2e-6f,
                                                     what + ", turn " + std::to_string(i)));
        }
        const Quaternion q = turned->transform().localRotation();
        EXPECT_NEAR(glm::dot(q, q), 1.0f, 5e-6f) << what;
      }
    }
  }
  // A zero axis is no turn and no change.
  const Quaternion before = turned->transform().localRotation();
  const unsigned version = turned->transform().version();
  turned->transform().Rotate(Vector3(0, 0, 0), 30);
  EXPECT_EQ(turned->transform().localRotation(), before);
  EXPECT_EQ(turned->transform().version(), version);
}

TEST(TransformTest, AMillionSmallTurnsStayUnitAndOnCourse) {
  World w;
  Transform& t = w.a->transform();
  Transform& tilted = w.b->transform();
  tilted.SetEulerAngles({0, 0, 30});
  const Vector3 tiltedAxis = glm::normalize(Vector3(1, 1, 0));
  float worst = 0;
  for (int i = 0; i < 1'000'000; ++i) {
    t.Rotate(kUp, 0.01f, i % 2 ? Space::Self : Space::World);
    tilted.Rotate(tiltedAxis, 0.01f, Space::Self);
    const Quaternion q = t.localRotation();
    worst = std::max(worst, std::fabs(glm::dot(q, q) - 1.0f));
  }
  EXPECT_LT(worst, 5e-6f);
  const Quaternion q = tilted.localRotation();
  EXPECT_NEAR(glm::dot(q, q), 1.0f, 5e-6f);
  // 10,000 degrees about up is 27 whole turns and 280 degrees.
  ExpectAngles(t.eulerAngles(), {0, 280, 0});
  ExpectNear(t.forward(), AngleAxis(280, kUp) * kForward, 1e-3f);
  // About its own tilted axis, which a turn about itself leaves where it is.
  ExpectNear(tilted.rotation() * tiltedAxis, EulerToQuaternion({0, 0, 30}) * tiltedAxis, 1e-4f);
  ExpectNear(tilted.rotation() * kForward, EulerToQuaternion({0, 0, 30}) * AngleAxis(280, tiltedAxis) * kForward, 1e-3f);
}

TEST(TransformTest, LookAtPointsForwardAtTheTargetKeepingUpUp) {
  World w;
  Transform& t = w.a->transform();
  t.SetPosition({1, 0, 1});
  t.LookAt({1, 0, 5});
  ExpectNear(t.forward(), {0, 0, 1});
  t.LookAt({-3, 0, 1});
  ExpectNear(t.forward(), {-1, 0, 0});
  ExpectNear(t.up(), {0, 1, 0});
  t.LookAt({1, 10, 1});  // straight up: still a valid rotation
  ExpectNear(t.forward(), {0, 1, 0});
  const Quaternion before = t.rotation();
  t.LookAt(t.position());  // no direction: no change
  EXPECT_EQ(t.rotation(), before);
}

TEST(TransformTest, ChildrenFollowTheirParentAndSetParentKeepsTheWorldPose) {
  World w;
  Transform& parent = w.a->transform();
  Transform& child = w.b->transform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  child.SetPosition({10, 0, 5});
  child.SetEulerAngles({0, 45, 0});
  w.b->SetParent(w.a);
  ExpectNear(child.position(), {10, 0, 5});
  ExpectAngles(child.eulerAngles(), {0, 45, 0});
  ExpectNear(child.lossyScale(), {1, 1, 1});
  ExpectNear(child.localPosition(), {-2.5f, 0, 0});
  // Moving the parent carries the child.
  parent.SetPosition({0, 1, 0});
  ExpectNear(child.position(), {0, 1, 5});
  parent.SetEulerAngles({0, 180, 0});
  ExpectNear(child.position(), {5, 1, 0});
  ExpectAngles(child.eulerAngles(), {0, 135, 0});
  // Without keeping the world pose, the local pose stays.
  w.b->SetParent(nullptr, false);
  ExpectNear(child.position(), {-2.5f, 0, 0});
  w.b->SetParent(w.a, false);
  ExpectNear(child.localPosition(), {-2.5f, 0, 0});
}

}  // namespace
}  // namespace gy
