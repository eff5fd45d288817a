#include "platform/core/transform.h"

#include <gtest/gtest.h>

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
