#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine_fixture.h"

namespace gy {
namespace {

constexpr float kFrame = 1.0f / 60;

// Writes "label.Enter:Other" / "label.Exit:Other" (the other collider's object) to a journal
// and checks that the collider handed over is the one a test expects.
class TriggerProbe : public ComponentOf<TriggerProbe> {
 public:
  static constexpr std::string_view kClassName = "TriggerProbe";
  std::vector<std::string>* journal = nullptr;
  std::string label;
  std::vector<Collider*> others;
  void OnTriggerBegin(Collider& other) override { Note("Enter", other); }
  void OnTriggerEnd(Collider& other) override { Note("Exit", other); }

 private:
  void Note(const char* what, Collider& other) {
    others.push_back(&other);
    if (journal) journal->push_back(label + "." + what + ":" + other.object().name());
  }
};

// Moves its object along x by `speed` per second of game time, in OnFrame.
class Slider : public ComponentOf<Slider> {
 public:
  static constexpr std::string_view kClassName = "Slider";
  float speed = 0;
  void OnFrame() override {
    Vector3 p = transform().position();
    p.x += speed * engine().clock().frameSeconds;
    transform().SetPosition(p);
  }
};

enum class BodyKind { None, Kinematic, Dynamic };

struct Built {
  SceneObject* object = nullptr;
  Collider* collider = nullptr;
  TriggerProbe* probe = nullptr;
  Rigidbody* body = nullptr;
};

// An object with a box collider, a probe writing to `journal`, and optionally a body (dynamic
// bodies float: no gravity, so that only the contact is under test).
Built MakeBox(Scene& s, const std::string& name, Vector3 pos, Vector3 size, bool trigger, BodyKind body,
              std::vector<std::string>* journal) {
  Built b;
  b.object = &s.CreateObject(name);
  b.object->transform().SetPosition(pos);
  if (body != BodyKind::None) {
    b.body = &b.object->AddComponent<Rigidbody>();
    b.body->isKinematic = body == BodyKind::Kinematic;
    b.body->useGravity = false;
  }
  auto& box = b.object->AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  b.collider = &box;
  b.probe = &b.object->AddComponent<TriggerProbe>();
  b.probe->journal = journal;
  b.probe->label = name;
  return b;
}

using Journal = std::vector<std::string>;

// The scene most tests need: a 2 m static trigger zone at the origin and a 1 m box mover,
// both with probes writing to `journal` (the mover's only if `moverProbe`).
struct ZoneAndMover {
  explicit ZoneAndMover(Vector3 moverAt, BodyKind moverBody = BodyKind::Kinematic, bool moverProbe = true) {
    test::LoadTestScene(engine, [&](Scene& s) {
      zone = MakeBox(s, "Zone", {0, 0, 0}, {2, 2, 2}, true, BodyKind::None, &journal);
      mover = MakeBox(s, "Mover", moverAt, {1, 1, 1}, false, moverBody, moverProbe ? &journal : nullptr);
    });
  }
  Engine engine;
  Journal journal;
  Built zone, mover;
};

TEST(PhysicsTest, TeleportedAndMovingKinematicBodyEntersAndLeavesTrigger) {
  ZoneAndMover scene({10, 0, 0});
  auto& [engine, journal, zone, mover] = scene;
  engine.RunFor(0.1, kFrame);
  EXPECT_TRUE(journal.empty());

  // A teleport is seen on the next physics step; both sides hear it, with the other collider.
  mover.object->transform().SetPosition({0.5f, 0, 0});
  engine.RunFor(0.05, kFrame);
  EXPECT_EQ(journal, (Journal{"Zone.Enter:Mover", "Mover.Enter:Zone"}));
  ASSERT_EQ(zone.probe->others.size(), 1u);
  EXPECT_EQ(zone.probe->others[0], mover.collider);
  EXPECT_EQ(mover.probe->others[0], zone.collider);
  engine.RunFor(0.2, kFrame);  // staying inside reports nothing more
  EXPECT_EQ(journal.size(), 2u);

  mover.object->transform().SetPosition({3, 0, 0});
  engine.RunFor(0.05, kFrame);
  EXPECT_EQ(journal, (Journal{"Zone.Enter:Mover", "Mover.Enter:Zone", "Zone.Exit:Mover", "Mover.Exit:Zone"}));

  // Moved by code every frame: contact begins once the boxes overlap (|x| < 1.5) and ends
  // once they part, on the step after.
  journal.clear();
  mover.object->transform().SetPosition({-3, 0, 0});
  auto& slide = mover.object->AddComponent<Slider>();
  slide.speed = 2;
  float enteredAt = 0, leftAt = 0;
  for (int i = 0; i < 240 && journal.size() < 4; ++i) {
    const std::size_t before = journal.size();
    engine.Frame(kFrame);
    if (before == 0 && !journal.empty()) enteredAt = mover.object->transform().position().x;
    if (before == 2 && journal.size() == 4) leftAt = mover.object->transform().position().x;
  }
  EXPECT_EQ(journal, (Journal{"Zone.Enter:Mover", "Mover.Enter:Zone", "Zone.Exit:Mover", "Mover.Exit:Zone"}));
  EXPECT_GT(enteredAt, -1.5f);
  EXPECT_LT(enteredAt, -1.5f + 0.1f);
  EXPECT_GT(leftAt, 1.5f);
  EXPECT_LT(leftAt, 1.5f + 0.1f);
}

// A kinematic body with a probe and, on a child `offset` below or beside it, a 1 m box.
SceneObject* MakeBodyWithPart(Scene& s, const std::string& name, Vector3 pos, const std::string& part, Vector3 offset,
                             bool partIsTrigger, Journal* journal) {
  SceneObject* body = &s.CreateObject(name);
  body->transform().SetPosition(pos);
  body->AddComponent<Rigidbody>().isKinematic = true;
  auto& probe = body->AddComponent<TriggerProbe>();
  probe.journal = journal;
  probe.label = name;
  MakeBox(s, part, pos + offset, {1, 1, 1}, partIsTrigger, BodyKind::None, journal).object->SetParent(body);
  return body;
}

TEST(PhysicsTest, ColliderOnChildOfBodyReachesTheBodyObjectToo) {
  Engine engine;
  Journal journal;
  SceneObject* truck = nullptr;
  SceneObject* crane = nullptr;
  test::LoadTestScene(engine, [&](Scene& s) {
    MakeBox(s, "ShopPoint", {0, 0, 0}, {4, 4, 4}, true, BodyKind::None, &journal);
    truck = MakeBodyWithPart(s, "Truck", {20, 0, 0}, "Bumper", {1, 0, 0}, false, &journal);
    // A trigger on a child of a body meeting a plain static collider (the crane's magnet).
    MakeBox(s, "CarRoof", {0, 20, 0}, {1, 1, 1}, false, BodyKind::None, &journal);
    crane = MakeBodyWithPart(s, "Crane", {0, 30, 0}, "Magnet", {0, -2, 0}, true, &journal);
  });
  engine.RunFor(0.1, kFrame);
  ASSERT_TRUE(journal.empty());

  truck->transform().SetPosition({0, 0, 0});  // the bumper, at x = 1, is inside the zone
  engine.RunFor(0.05, kFrame);
  EXPECT_EQ(journal, (Journal{"ShopPoint.Enter:Bumper", "Bumper.Enter:ShopPoint", "Truck.Enter:ShopPoint"}));

  journal.clear();
  crane->transform().SetPosition({0, 22, 0});  // the magnet reaches the roof
  engine.RunFor(0.05, kFrame);
  EXPECT_EQ(journal, (Journal{"Magnet.Enter:CarRoof", "Crane.Enter:CarRoof", "CarRoof.Enter:Magnet"}));
}

// Which pairs make contacts: a trigger on one side, a body on at least one, never one body
// with itself.
TEST(PhysicsTest, ContactNeedsATriggerAndABody) {
  struct Side {
    bool trigger;
    BodyKind body;
  };
  struct Case {
    const char* name;
    Side a, b;
    bool contact;
  };
  const Case cases[] = {
      {"two plain statics", {false, BodyKind::None}, {false, BodyKind::None}, false},
      {"static trigger, static solid", {true, BodyKind::None}, {false, BodyKind::None}, false},
      {"two static triggers", {true, BodyKind::None}, {true, BodyKind::None}, false},
      {"two solids with bodies", {false, BodyKind::Kinematic}, {false, BodyKind::Kinematic}, false},
      {"static trigger, kinematic solid", {true, BodyKind::None}, {false, BodyKind::Kinematic}, true},
      {"static trigger, dynamic solid", {true, BodyKind::None}, {false, BodyKind::Dynamic}, true},
      {"kinematic trigger, static solid", {true, BodyKind::Kinematic}, {false, BodyKind::None}, true},
      {"static trigger, kinematic trigger", {true, BodyKind::None}, {true, BodyKind::Kinematic}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Journal journal;
    test::LoadTestScene(engine, [&](Scene& s) {
      MakeBox(s, "A", {0, 0, 0}, {2, 2, 2}, c.a.trigger, c.a.body, &journal);
      MakeBox(s, "B", {0.5f, 0, 0}, {1, 1, 1}, c.b.trigger, c.b.body, &journal);
    });
    engine.RunFor(0.2, kFrame);
    EXPECT_EQ(journal, (c.contact ? Journal{"A.Enter:B", "B.Enter:A"} : Journal{}));
  }

  // Two colliders of the same body, one a trigger, overlapping each other: nothing.
  Engine engine;
  Journal journal;
  test::LoadTestScene(engine, [&](Scene& s) {
    Built root = MakeBox(s, "Root", {0, 0, 0}, {2, 2, 2}, true, BodyKind::Kinematic, &journal);
    Built child = MakeBox(s, "Child", {0, 0, 0}, {1, 1, 1}, false, BodyKind::None, &journal);
    child.object->SetParent(root.object);
  });
  engine.RunFor(0.2, kFrame);
  EXPECT_TRUE(journal.empty());
}

// The shape, its centre and the object's scale decide the overlap. The mover (a kinematic
// body) is teleported next to a thin trigger wall at x in [-0.05, 0.05].
TEST(PhysicsTest, ShapesCentresAndScaleDecideOverlap) {
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> shape;
    Vector3 scale;
    float x;
    bool contact;
  };
  auto sphere = [](float r, Vector3 center = {0, 0, 0}) {
    return [=](SceneObject& o) {
      auto& c = o.AddComponent<SphereCollider>();
      c.radius = r;
      c.center = center;
    };
  };
  auto capsule = [](float r, float h, int dir) {
    return [=](SceneObject& o) {
      auto& c = o.AddComponent<CapsuleCollider>();
      c.radius = r;
      c.height = h;
      c.direction = dir;
    };
  };
  auto box = [](Vector3 size) { return [=](SceneObject& o) { o.AddComponent<BoxCollider>().size = size; }; };
  const Case cases[] = {
      {"sphere just reaching", sphere(0.5f), {1, 1, 1}, 0.53f, true},
      {"sphere just short", sphere(0.5f), {1, 1, 1}, 0.57f, false},
      {"sphere scaled by largest axis", sphere(0.5f), {1, 3, 1}, 1.5f, true},
      {"sphere centre offset", sphere(0.5f, {-1, 0, 0}), {1, 1, 1}, 1.5f, true},
      {"capsule along x reaches", capsule(0.25f, 3, 0), {1, 1, 1}, 1.5f, true},
      {"capsule along y does not", capsule(0.25f, 3, 1), {1, 1, 1}, 1.5f, false},
      {"capsule shorter than its width is a ball", capsule(0.5f, 0.2f, 0), {1, 1, 1}, 0.6f, false},
      {"scaled box reaches", box({1, 1, 1}), {3, 1, 1}, 1.5f, true},
      {"box far away", box({1, 1, 1}), {1, 1, 1}, 2, false},
      {"box wholly inside a wider trigger", box({0.05f, 0.05f, 0.05f}), {1, 1, 1}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Journal journal;
    SceneObject* mover = nullptr;
    test::LoadTestScene(engine, [&](Scene& s) {
      MakeBox(s, "Wall", {0, 0, 0}, {0.1f, 4, 4}, true, BodyKind::None, &journal);
      mover = &s.CreateObject("Mover");
      mover->transform().SetPosition({50, 0, 0});
      mover->transform().SetLocalScale(c.scale);
      mover->AddComponent<Rigidbody>().isKinematic = true;
      c.shape(*mover);
    });
    engine.RunFor(0.05, kFrame);
    mover->transform().SetPosition({c.x, 0, 0});
    engine.RunFor(0.05, kFrame);
    EXPECT_EQ(journal, (c.contact ? Journal{"Wall.Enter:Mover"} : Journal{}));
  }
}

// What code changes between steps (fields, a parent's pose, a body coming or going) is seen
// on the next step. The mover starts 3 m from a 2 m trigger zone, out of reach.
TEST(PhysicsTest, ChangesByCodeAreSeenOnTheNextStep) {
  struct Case {
    const char* name;
    bool moverHasBody;
    std::function<void(Built& zone, Built& mover, SceneObject& shop)> change;
    Journal expected;
  };
  const Journal enter{"Zone.Enter:Mover"};
  const Case cases[] = {
      {"zone grows", true, [](Built& z, Built&, SceneObject&) { static_cast<BoxCollider*>(z.collider)->size = {6, 2, 2}; },
       enter},
      {"zone centre moves", true, [](Built& z, Built&, SceneObject&) { z.collider->center = {2.5f, 0, 0}; }, enter},
      {"zone's parent moves", true,
       [](Built&, Built&, SceneObject& shop) { shop.transform().SetPosition({2.5f, 0, 0}); }, enter},
      {"zone's parent scales", true,
       [](Built&, Built&, SceneObject& shop) { shop.transform().SetLocalScale({3, 1, 1}); }, enter},
      {"mover is given a body", false,
       [](Built&, Built& m, SceneObject&) {
         m.collider->center = {-2.5f, 0, 0};
         m.object->AddComponent<Rigidbody>().isKinematic = true;
       },
       enter},
      {"zone stops being a trigger", true,
       [](Built& z, Built& m, SceneObject&) {
         m.collider->center = {-2.5f, 0, 0};
         z.collider->isTrigger = false;
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Journal journal;
    Built zone, mover;
    SceneObject* shop = nullptr;
    test::LoadTestScene(engine, [&](Scene& s) {
      shop = &s.CreateObject("Shop");
      zone = MakeBox(s, "Zone", {0, 0, 0}, {2, 2, 2}, true, BodyKind::None, &journal);
      zone.object->SetParent(shop);
      mover = MakeBox(s, "Mover", {3, 0, 0}, {1, 1, 1}, false, c.moverHasBody ? BodyKind::Kinematic : BodyKind::None,
                      nullptr);
    });
    engine.RunFor(0.1, kFrame);
    ASSERT_TRUE(journal.empty());
    c.change(zone, mover, *shop);
    engine.RunFor(0.05, kFrame);
    EXPECT_EQ(journal, c.expected);
  }

  // A body switched off while its collider is inside: the pair no longer counts, and since
  // both colliders are still there it ends with an exit.
  ZoneAndMover scene({0, 0, 0}, BodyKind::Kinematic, false);
  scene.engine.RunFor(0.05, kFrame);
  scene.mover.body->SetEnabled(false);
  scene.engine.RunFor(0.05, kFrame);
  EXPECT_EQ(scene.journal, (Journal{"Zone.Enter:Mover", "Zone.Exit:Mover"}));
}

// Contacts of one step: those that ended first, then those that began, each in the order in
// which the colliders were added.
TEST(PhysicsTest, ContactsOfAStepComeInAStableOrder) {
  Engine engine;
  Journal journal;
  Built mover;
  test::LoadTestScene(engine, [&](Scene& s) {
    MakeBox(s, "North", {0, 0, 10}, {2, 2, 2}, true, BodyKind::None, &journal);
    MakeBox(s, "East", {10, 0, 0}, {2, 2, 2}, true, BodyKind::None, &journal);
    MakeBox(s, "West", {-10, 0, 0}, {2, 2, 2}, true, BodyKind::None, &journal);
    mover = MakeBox(s, "Mover", {0, 0, 0}, {30, 1, 1}, false, BodyKind::Kinematic, nullptr);
  });
  engine.RunFor(0.05, kFrame);
  EXPECT_EQ(journal, (Journal{"East.Enter:Mover", "West.Enter:Mover"}));
  journal.clear();
  mover.object->transform().SetEulerAngles({0, 90, 0});  // now lying along z, across North only
  engine.RunFor(0.05, kFrame);
  EXPECT_EQ(journal, (Journal{"East.Exit:Mover", "West.Exit:Mover", "North.Enter:Mover"}));
}

// A collider switched off or destroyed while it overlaps reports no exit; when it comes
// back inside, its contact begins again.
TEST(PhysicsTest, DisablingOrDestroyingWhileOverlappingEndsWithoutExit) {
  struct Case {
    const char* name;
    std::function<void(Engine&, Built& zone, Built& mover)> act;
    std::function<void(Built& zone, Built& mover)> restore;  // may be empty
  };
  const Case cases[] = {
      {"mover hidden", [](Engine&, Built&, Built& m) { m.object->SetActive(false); },
       [](Built&, Built& m) { m.object->SetActive(true); }},
      {"zone collider disabled", [](Engine&, Built& z, Built&) { z.collider->SetEnabled(false); },
       [](Built& z, Built&) { z.collider->SetEnabled(true); }},
      {"zone destroyed", [](Engine& e, Built& z, Built&) { e.Destroy(z.object); }, nullptr},
      {"mover destroyed", [](Engine& e, Built&, Built& m) { e.Destroy(m.object); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoneAndMover scene({0, 0, 0});
    auto& [engine, journal, zone, mover] = scene;
    engine.RunFor(0.05, kFrame);
    ASSERT_EQ(journal, (Journal{"Zone.Enter:Mover", "Mover.Enter:Zone"}));
    journal.clear();
    c.act(engine, zone, mover);
    engine.RunFor(0.2, kFrame);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine.log().CountErrors(), 0);
    if (c.restore) {
      c.restore(zone, mover);
      engine.RunFor(0.05, kFrame);
      EXPECT_EQ(journal, (Journal{"Zone.Enter:Mover", "Mover.Enter:Zone"}));
    } else {
      EXPECT_EQ(engine.physics().colliderCount(), 1);
    }
  }
}

// A callback that hides the other side, or its own, while contacts of the same step are
// still to come: those contacts are dropped, nothing dangles.
class HideOnEnter : public ComponentOf<HideOnEnter> {
 public:
  static constexpr std::string_view kClassName = "HideOnEnter";
  bool destroy = false;
  void OnTriggerBegin(Collider& other) override {
    if (destroy) engine().Destroy(other.object());
    other.object().SetActive(false);
  }
};

TEST(PhysicsTest, CallbackHidingAColliderDropsItsPendingContacts) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "hidden");
    Engine engine;
    Journal journal;
    test::LoadTestScene(engine, [&](Scene& s) {
      Built zone = MakeBox(s, "Zone", {0, 0, 0}, {4, 4, 4}, true, BodyKind::None, &journal);
      zone.object->AddComponent<HideOnEnter>().destroy = destroy;
      MakeBox(s, "A", {0, 0, 0}, {1, 1, 1}, false, BodyKind::Kinematic, &journal);
      MakeBox(s, "B", {1, 0, 0}, {1, 1, 1}, false, BodyKind::Kinematic, &journal);
    });
    engine.RunFor(0.3, kFrame);
    // A's contact reaches the zone's probe, then HideOnEnter hides A before A hears it; B's
    // contact comes next and is handled the same way.
    EXPECT_EQ(journal, (Journal{"Zone.Enter:A", "Zone.Enter:B"}));
    EXPECT_EQ(engine.log().CountErrors(), 0);
  }
}

TEST(PhysicsTest, DisabledComponentsHearContactsToo) {
  ZoneAndMover scene({0, 0, 0}, BodyKind::Kinematic, false);
  scene.zone.probe->SetEnabled(false);
  scene.engine.RunFor(0.05, kFrame);
  EXPECT_EQ(scene.journal, (Journal{"Zone.Enter:Mover"}));
}

TEST(PhysicsTest, DynamicBodyFallsUnderGravityAndRestsOnStaticBox) {
  Engine engine;
  SceneObject* crate = nullptr;
  Rigidbody* body = nullptr;
  test::LoadTestScene(engine, [&](Scene& s) {
    SceneObject& ground = s.CreateObject("Ground");
    ground.AddComponent<BoxCollider>().size = {10, 1, 10};  // top at y = 0.5
    crate = &s.CreateObject("Crate");
    crate->transform().SetPosition({0, 5, 0});
    body = &crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>();
  });
  // Free fall: y = 5 - g t² / 2 (the first physics step runs in the first frame).
  engine.RunFor(0.5, kFrame);
  const float t = static_cast<float>(engine.clock().physicsSteps) * engine.clock().physicsStepSeconds;
  EXPECT_NEAR(crate->transform().position().y, 5 - 0.5f * 9.81f * t * t, 0.1f);
  EXPECT_NEAR(body->velocity.y, -9.81f * t, 0.05f);

  engine.RunFor(3, kFrame);
  const Vector3 p = crate->transform().position();
  EXPECT_NEAR(p.y, 1.0f, 0.03f);
  EXPECT_NEAR(p.x, 0, 1e-3f);
  EXPECT_NEAR(p.z, 0, 1e-3f);
  EXPECT_LT(glm::length(body->velocity), 0.05f);
  EXPECT_GT(std::abs(crate->transform().rotation().w), 0.9999f);  // lands flat and stays so

  // Code may teleport it and give it a velocity; the body takes both.
  crate->transform().SetPosition({3, 3, 0});
  body->useGravity = false;
  body->velocity = {1, 0, 0};
  engine.RunFor(1, kFrame);
  EXPECT_NEAR(crate->transform().position().x, 4, 0.05f);
  EXPECT_NEAR(crate->transform().position().y, 3, 1e-4f);
}

TEST(PhysicsTest, KinematicBodyPushesDynamicBody) {
  Engine engine;
  Built crate, pusher;
  test::LoadTestScene(engine, [&](Scene& s) {
    crate = MakeBox(s, "Crate", {2, 0, 0}, {1, 1, 1}, false, BodyKind::Dynamic, nullptr);
    pusher = MakeBox(s, "Pusher", {-2, 0, 0}, {1, 2, 2}, false, BodyKind::Kinematic, nullptr);
    pusher.object->AddComponent<Slider>().speed = 2;
  });
  engine.RunFor(3, kFrame);
  // The pusher's front is at x = 4.5 now; the crate is ahead of it, never inside it.
  const float pusherFront = pusher.object->transform().position().x + 0.5f;
  EXPECT_NEAR(pusherFront, 4.5f, 0.05f);
  EXPECT_GE(crate.object->transform().position().x - 0.5f, pusherFront - 0.05f);
  EXPECT_GT(crate.body->velocity.x, 1.0f);
}

TEST(PhysicsTest, CompoundBodyOfChildCollidersLandsOnItsChildren) {
  Engine engine;
  SceneObject* cart = nullptr;
  test::LoadTestScene(engine, [&](Scene& s) {
    s.CreateObject("Ground").AddComponent<BoxCollider>().size = {20, 1, 20};
    cart = &s.CreateObject("Cart");
    cart->transform().SetPosition({0, 3, 0});
    cart->AddComponent<Rigidbody>();
    // Two wheels below the body's origin, left and right: the cart rests on them.
    for (float x : {-1.0f, 1.0f}) {
      SceneObject& wheel = s.CreateObject("Wheel", cart);
      wheel.transform().SetLocalPosition({x, -0.5f, 0});
      wheel.AddComponent<SphereCollider>().radius = 0.25f;
    }
  });
  engine.RunFor(3, kFrame);
  // Wheels rest on y = 0.5 with their centres at 0.75, the cart's origin 0.5 above.
  EXPECT_NEAR(cart->transform().position().y, 1.25f, 0.03f);
  EXPECT_GT(std::abs(cart->transform().rotation().w), 0.999f);
}

// A collider put under a dynamic body at run time becomes part of it and falls with it;
// taken out again it stays where it was left, as a static collider.
TEST(PhysicsTest, ReparentedColliderJoinsAndLeavesADynamicBody) {
  Engine engine;
  SceneObject* crate = nullptr;
  SceneObject* lid = nullptr;
  test::LoadTestScene(engine, [&](Scene& s) {
    s.CreateObject("Ground").AddComponent<BoxCollider>().size = {20, 1, 20};
    crate = &s.CreateObject("Crate");
    crate->transform().SetPosition({0, 4, 0});
    crate->AddComponent<Rigidbody>().useGravity = false;
    crate->AddComponent<BoxCollider>();
    lid = &s.CreateObject("Lid");
    lid->transform().SetPosition({0, 2.5f, 0});  // under the crate, not touching
    lid->AddComponent<BoxCollider>().size = {1, 1, 1};
  });
  engine.RunFor(0.5, kFrame);
  ASSERT_NEAR(crate->transform().position().y, 4, 1e-4f);

  lid->SetParent(crate);
  crate->GetComponent<Rigidbody>()->useGravity = true;
  engine.RunFor(3, kFrame);
  // The crate now rests on its lid, which rests on the ground.
  EXPECT_NEAR(lid->transform().position().y, 1.0f, 0.03f);
  EXPECT_NEAR(crate->transform().position().y, 2.5f, 0.03f);

  lid->SetParent(nullptr);
  lid->transform().SetPosition({5, 1, 0});
  engine.RunFor(2, kFrame);
  EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.03f);  // fell onto the ground
  EXPECT_EQ(lid->transform().position(), Vector3(5, 1, 0));   // static: nothing moves it
}

TEST(PhysicsTest, RaycastFindsNearestColliderAndItsBody) {
  Engine engine;
  Collider* ground = nullptr;
  Collider* pick = nullptr;
  Collider* drop = nullptr;
  SceneObject* car = nullptr;
  test::LoadTestScene(engine, [&](Scene& s) {
    SceneObject& g = s.CreateObject("Ground");
    ground = &g.AddComponent<BoxCollider>();
    static_cast<BoxCollider*>(ground)->size = {20, 1, 20};  // top at 0.5
    SceneObject& p = s.CreateObject("PickPoint");
    p.SetTag("PickPoint");
    p.transform().SetPosition({0, 1, 0});
    pick = &p.AddComponent<BoxCollider>();  // top at 1.5
    pick->isTrigger = true;
    car = &s.CreateObject("Car");
    car->transform().SetPosition({5, 1, 0});
    car->AddComponent<Rigidbody>().isKinematic = true;
    SceneObject& d = s.CreateObject("DropPoint", car);
    d.SetTag("DropPoint");
    d.transform().SetLocalPosition({0, 1, 0});  // top at 2.5
    drop = &d.AddComponent<BoxCollider>();
    drop->isTrigger = true;
    // The character the crane's ray is cast from: it stands inside its own capsule.
    SceneObject& hero = s.CreateObject("Hero");
    hero.transform().SetPosition({0, 6, 0});
    hero.AddComponent<Rigidbody>().isKinematic = true;
    hero.AddComponent<CapsuleCollider>();
  });
  engine.Frame(kFrame);

  struct Case {
    const char* name;
    Vector3 origin, direction;
    float maxDistance;
    bool triggers;
    Collider** expected;  // null: no hit
    float distance;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"down through a trigger", {0, 6, 0}, {0, -1, 0}, inf, true, &pick, 4.5f},
      {"triggers filtered", {0, 6, 0}, {0, -1, 0}, inf, false, &ground, 5.5f},
      {"short ray", {0, 6, 0}, {0, -1, 0}, 4, true, nullptr, 0},
      {"unnormalised direction", {0, 6, 0}, {0, -7, 0}, inf, true, &pick, 4.5f},
      {"child of a body", {5, 6, 0}, {0, -1, 0}, inf, true, &drop, 3.5f},
      {"sideways", {-8, 1, 0}, {1, 0, 0}, inf, true, &pick, 7.5f},
      {"up into nothing", {0, 6, 0}, {0, 1, 0}, inf, true, nullptr, 0},
      {"zero direction", {0, 6, 0}, {0, 0, 0}, inf, true, nullptr, 0},
      {"origin inside the ground", {0, 0, 0}, {0, -1, 0}, inf, true, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool got = Raycast(engine, c.origin, c.direction, hit, c.maxDistance, c.triggers);
    ASSERT_EQ(got, c.expected != nullptr);
    if (!got) {
      EXPECT_FALSE(hit.collider);
      continue;
    }
    EXPECT_EQ(hit.collider.get(), *c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0, 1e-3f);
    EXPECT_NEAR(glm::dot(hit.normal, -glm::normalize(c.direction)), 1, 1e-3f);
  }

  // The hit body: the owning body's object, or the collider's own.
  RaycastHit hit;
  ASSERT_TRUE(Raycast(engine, {5, 6, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->object().name(), "DropPoint");
  EXPECT_EQ(hit.rigidbody.get(), car->GetComponent<Rigidbody>());
  EXPECT_EQ(&hit.transform().object(), car);
  ASSERT_TRUE(Raycast(engine, {0, 6, 0}, {0, -1, 0}, hit));
  EXPECT_FALSE(hit.rigidbody);
  EXPECT_EQ(&hit.transform().object(), &pick->object());

  // Once the car is gone the ray finds the ground; a hit kept from before raises instead of
  // dangling.
  RaycastHit kept;
  ASSERT_TRUE(Raycast(engine, {5, 6, 0}, {0, -1, 0}, kept));
  engine.Destroy(car);
  engine.Frame(kFrame);
  ASSERT_TRUE(Raycast(engine, {5, 6, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.get(), ground);
  EXPECT_FALSE(kept.collider);
  EXPECT_FALSE(kept.rigidbody);
  EXPECT_THROW(kept.transform(), MissingReferenceError);
}

TEST(PhysicsTest, TimeScaleZeroRunsNoStepsAndNoContacts) {
  ZoneAndMover scene({0, 5, 0}, BodyKind::Dynamic);
  auto& [engine, journal, zone, crate] = scene;
  crate.body->useGravity = true;
  engine.clock().timeScale = 0;
  crate.object->transform().SetPosition({0, 0, 0});
  engine.RunFor(1, kFrame);
  EXPECT_EQ(engine.clock().physicsSteps, 0);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(crate.object->transform().position().y, 0);
  engine.clock().timeScale = 1;
  engine.RunFor(0.05, kFrame);
  EXPECT_EQ(journal, (Journal{"Zone.Enter:Mover", "Mover.Enter:Zone"}));
}

// A pile of boxes tumbling onto the ground, and a kinematic sweeper through triggers: the
// same run twice gives bit-identical poses and the same contacts.
TEST(PhysicsTest, SameInputsGiveIdenticalResults) {
  auto run = [](Journal& journal, std::vector<float>& poses) {
    Engine engine;
    std::vector<SceneObject*> crates;
    test::LoadTestScene(engine, [&](Scene& s) {
      s.CreateObject("Ground").AddComponent<BoxCollider>().size = {30, 1, 30};
      for (int i = 0; i < 12; ++i) {
        Built b = MakeBox(s, "Crate" + std::to_string(i), {0.3f * (i % 3), 1.5f + 1.1f * i, 0.2f * (i % 2)},
                          {1, 1, 1}, false, BodyKind::Dynamic, &journal);
        b.body->useGravity = true;
        b.object->transform().SetEulerAngles({7.0f * i, 11.0f * i, 0});
        crates.push_back(b.object);
      }
      for (int i = 0; i < 4; ++i) {
        MakeBox(s, "Zone" + std::to_string(i), {-6.0f + 4 * i, 1, 5}, {1, 2, 1}, true, BodyKind::None, &journal);
      }
      Built sweeper = MakeBox(s, "Sweeper", {-10, 1, 5}, {1, 1, 1}, false, BodyKind::Kinematic, &journal);
      sweeper.object->AddComponent<Slider>().speed = 5;
    });
    engine.RunFor(4, kFrame);
    for (SceneObject* c : crates) {
      const Vector3 p = c->transform().position();
      const Quaternion q = c->transform().rotation();
      poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
  };
  Journal j1, j2;
  std::vector<float> p1, p2;
  run(j1, p1);
  run(j2, p2);
  EXPECT_EQ(j1, j2);
  // The sweeper enters and leaves four zones; where the tumbling pile ends up, and so whether a
  // crate rolls into a zone too, is up to the maths library and the compiler.
  const auto sweeper = std::count_if(j1.begin(), j1.end(), [](const std::string& e) { return e.rfind("Sweeper.", 0) == 0; });
  EXPECT_EQ(sweeper, 8);
  ASSERT_EQ(p1.size(), p2.size());
  EXPECT_EQ(std::memcmp(p1.data(), p2.data(), p1.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace gy
