/*
 * Builds small engines, runs them frame by frame and checks effects that bob, turn or scroll
 * objects without any player input. Scenes are registered with a setup callback and loaded
 * afterwards, which is when the object pointers get filled. What matters most is the clock each
 * effect follows: the bobbing height and the two step rotators move with physics steps of 0.02 s,
 * the material scrolls with game time, and the tyre turns on every frame even when game time
 * stands still. Expected poses therefore come from counting frames or steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "effects/floating.h"
#include "effects/rotatemapobj.h"
#include "effects/rotatematerial.h"
#include "effects/rotateobject.h"
#include "effects/rotatetyre.h"
#include "platform/core/engine.h"
#include "platform/render/render.h"

namespace gy {
namespace {

constexpr float kDt = 1.0f / 64.0f;  // exact in binary: 64 frames are exactly one second

// Degrees between two orientations.
float AngleBetween(Quaternion a, Quaternion b) {
  // A quaternion and its negative are the same orientation, hence the absolute value. The cap at 1
  // keeps a dot product that rounding pushed slightly above it from making acos return NaN. A dot
  // of 0.5 gives 2 × 60 = 120 degrees.
  const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
  return glm::degrees(2.0f * std::acos(d));
}

// An engine with one scene holding a single object "Thing" at `position`, set up by `setup`.
template <class Setup>
SceneObject& OneObject(Engine& engine, Vector3 position, Setup setup) {
  SceneObject* made = nullptr;
  // The callback holds this function's locals by reference, so the scene is loaded before the
  // return and must not be loaded again later. It also fills `made`, which is null until the load.
  engine.scenes().Register("Test", [&](Scene& s) {
    made = &s.CreateObject("Thing");
    made->transform().SetPosition(position);
    setup(*made);
  });
  engine.scenes().LoadFirstScene();
  return *made;
}

TEST(FloatingTest, DefaultsBobHalfAUnitEveryTwoSecondsAndTurn15DegreesPerSecond) {
  Engine engine;
  SceneObject& o = OneObject(engine, {1, 2, 3}, [](SceneObject& g) { g.AddComponent<Floating>(); });
  const Quaternion start = o.transform().rotation();
  std::map<long long, float> heightAtStep;
  float low = 10, high = -10;
  for (int frame = 1; frame <= 4 * 64; ++frame) {
    engine.Frame(kDt);
    const Vector3 p = o.transform().position();
    ASSERT_FLOAT_EQ(p.x, 1);
    ASSERT_FLOAT_EQ(p.z, 3);
    low = std::min(low, p.y - 2);
    high = std::max(high, p.y - 2);
    // A frame of 1/64 s is shorter than a 0.02 s step, so some frames run no step. They write the
    // same key again with an unchanged height.
    heightAtStep[engine.clock().physicsSteps] = p.y;
    if (frame == 64) {
      EXPECT_NEAR(AngleBetween(o.transform().rotation(), AngleAxis(15, kUp) * start), 0, 0.05f);
    }
  }
  // Four seconds hold two whole bobs, so both the highest and the lowest point have been passed.
  // Heights are measured from the starting y of 2.
  EXPECT_NEAR(high, 0.5f, 1e-5f);
  EXPECT_NEAR(low, -0.5f, 1e-5f);
  // One full bob is 2 s, 100 physics steps.
  int compared = 0;
  for (const auto& [step, y] : heightAtStep) {
    auto later = heightAtStep.find(step + 100);
    if (later == heightAtStep.end()) continue;
    EXPECT_NEAR(later->second, y, 1e-4f) << "step " << step;
    ++compared;
  }
  // 256 frames make 200 steps, so about 100 of them have a partner 100 steps later. The count
  // makes sure that the loop above really compared something.
  EXPECT_GT(compared, 50);
}

TEST(FloatingTest, HeightMovesInPhysicsStepsWhenFramesComeFaster) {
  Engine engine;
  SceneObject& o = OneObject(engine, {0, 0, 0}, [](SceneObject& g) { g.AddComponent<Floating>(); });
  // 0.005 s frames: four frames per 0.02 s physics step.
  long long lastStep = -1;
  float lastY = 0;
  int changes = 0;
  for (int frame = 0; frame < 200; ++frame) {
    engine.Frame(1.0f / 200.0f);
    const float y = o.transform().position().y;
    if (engine.clock().physicsSteps == lastStep) {
      ASSERT_EQ(y, lastY) << "the height changed between physics steps at frame " << frame;
    } else if (y != lastY) {
      ++changes;
    }
    lastStep = engine.clock().physicsSteps;
    lastY = y;
  }
  // 200 frames of 0.005 s make one second, or 50 steps. A height that never moved would pass the
  // loop, so nearly every step has to change it.
  EXPECT_GT(changes, 40);
}

TEST(FloatingTest, ZeroAmplitudeKeepsThePositionAndStillTurns) {
  Engine engine;
  SceneObject& o = OneObject(engine, {4, 5, 6}, [](SceneObject& g) { g.AddComponent<Floating>().amplitude = 0; });
  const Quaternion start = o.transform().rotation();
  for (int frame = 0; frame < 100; ++frame) {
    engine.Frame(kDt);
    ASSERT_EQ(o.transform().position(), Vector3(4, 5, 6));
  }
  // 100 frames are 1.5625 s, which at 15 degrees per second makes about 23.4.
  EXPECT_GT(AngleBetween(o.transform().rotation(), start), 20);
}

TEST(StepRotationTest, TurnsSpeedDegreesPerPhysicsStepAboutTheOwnAxis) {
  struct Case {
    const char* name;
    bool map;  // rotatemapobj (own z) instead of rotateobject (own y)
    float speed;
  };
  const Case cases[] = {
      {"rotateobject", false, 2}, {"rotatemapobj", true, 2}, {"rotateobject idle", false, 0}, {"rotatemapobj idle", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    // Tilted, so that the object's own axes differ from the world's.
    const Quaternion tilt = EulerToQuaternion({30, 40, 0});
    SceneObject& o = OneObject(engine, {0, 0, 0}, [&](SceneObject& g) {
      g.transform().SetRotation(tilt);
      if (c.map) {
        g.AddComponent<rotatemapobj>().speed = c.speed;
      } else {
        g.AddComponent<rotateobject>().speed = c.speed;
      }
    });
    engine.RunFrames(64, kDt);  // one second: 50 physics steps
    ASSERT_EQ(engine.clock().physicsSteps, 50);
    // Multiplying the turn on the right applies it about the object's own axis. On the left it
    // would turn about the world's axis, which the tilt makes visibly different. At speed 2 the 50
    // steps add up to 100 degrees, and at speed 0 the tilt alone remains.
    const Quaternion expected = tilt * AngleAxis(50 * c.speed, c.map ? kForward : kUp);
    EXPECT_NEAR(AngleBetween(o.transform().rotation(), expected), 0, 0.05f);
    EXPECT_EQ(o.transform().position(), Vector3(0));
  }
}

TEST(AmbientMotionTest, TimeScaleZeroStopsEverythingButTheTyre) {
  Engine engine;
  SceneObject *floater = nullptr, *turner = nullptr, *marker = nullptr, *tyre = nullptr;
  MeshRenderer* screen = nullptr;
  engine.scenes().Register("Test", [&](Scene& s) {
    floater = &s.CreateObject("Gear");
    floater->AddComponent<Floating>();
    turner = &s.CreateObject("Turner");
    turner->AddComponent<rotateobject>().speed = 3;
    marker = &s.CreateObject("Marker");
    marker->AddComponent<rotatemapobj>().speed = 3;
    SceneObject& plane = s.CreateObject("Plane");
    screen = &plane.AddComponent<MeshRenderer>();
    plane.AddComponent<rotatematerial>();
    tyre = &s.CreateObject("Tyre");
    tyre->AddComponent<rotatetyre>();
  });
  engine.scenes().LoadFirstScene();
  // All the effects run for a while first, so that standing still afterwards means they stopped
  // and not that they never started.
  engine.RunFrames(40, kDt);
  engine.clock().timeScale = 0;
  engine.Frame(kDt);  // this frame's game time is already 0

  const Vector3 gearPos = floater->transform().position();
  const Quaternion gearRot = floater->transform().rotation();
  const Quaternion turnerRot = turner->transform().rotation();
  const Quaternion markerRot = marker->transform().rotation();
  const Vector2 offset = screen->material().GetTextureOffset("_MainTex");
  const Quaternion tyreRot = tyre->transform().rotation();
  engine.RunFrames(30, kDt);

  EXPECT_EQ(floater->transform().position(), gearPos);
  EXPECT_EQ(floater->transform().rotation(), gearRot);
  EXPECT_EQ(turner->transform().rotation(), turnerRot);
  EXPECT_EQ(marker->transform().rotation(), markerRot);
  EXPECT_EQ(screen->material().GetTextureOffset("_MainTex"), offset);
  // Proves that the scroll was under way before the stop, so the equality above is not just zero
  // against zero.
  EXPECT_GT(offset.x, 0);
  // 30 frames of 5° about the tyre's own x axis.
  EXPECT_NEAR(AngleBetween(tyre->transform().rotation(), tyreRot * AngleAxis(150, kRight)), 0, 0.05f);
}

TEST(RotateMaterialTest, ScrollsItsOwnCopyOfTheMaterial) {
  Engine engine;
  MeshRenderer *scrolling = nullptr, *sharing = nullptr;
  auto shared = std::make_shared<Material>();
  engine.scenes().Register("Test", [&](Scene& s) {
    SceneObject& a = s.CreateObject("Conveyor");
    scrolling = &a.AddComponent<MeshRenderer>();
    scrolling->sharedMaterial = shared;
    a.AddComponent<rotatematerial>();  // scrollSpeed 0.5 by default
    SceneObject& b = s.CreateObject("Wall");
    sharing = &b.AddComponent<MeshRenderer>();
    sharing->sharedMaterial = shared;
  });
  engine.scenes().LoadFirstScene();
  engine.RunFrames(10 * 64, kDt);
  ASSERT_DOUBLE_EQ(engine.clock().gameSeconds, 10.0);
  // Ten seconds at 0.5 per second give 5: the offset keeps growing and is not wrapped back into
  // the range 0 to 1.
  EXPECT_EQ(scrolling->material().GetTextureOffset("_MainTex"), Vector2(5, 0));
  // The scrolling renderer now points to another material. If it still used the shared one, the
  // wall would scroll along with the conveyor.
  EXPECT_NE(scrolling->sharedMaterial, shared);
  EXPECT_EQ(sharing->sharedMaterial, shared);
  EXPECT_EQ(shared->GetTextureOffset("_MainTex"), Vector2(0, 0));
  EXPECT_FALSE(sharing->hasOwnMaterial());
}

TEST(RotateMaterialTest, WithoutARendererTheErrorIsLoggedAndTheGameGoesOn) {
  Engine engine;
  OneObject(engine, {0, 0, 0}, [](SceneObject& g) { g.AddComponent<rotatematerial>(); });
  engine.RunFrames(3, kDt);
  EXPECT_TRUE(engine.log().Contains("rotatematerial.OnFrame: reference to a MeshRenderer is not set"));
  // The error comes up inside the frame callback, and the count of 3 shows that it did not end the
  // engine's loop.
  EXPECT_EQ(engine.clock().frameCount, 3);
}

}  // namespace
}  // namespace gy
