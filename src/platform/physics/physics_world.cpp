// The collision world on Bullet. One Bullet dynamics world holds:
//   - one collision object per collider, at the collider's pose: a static object, a kinematic
//     one (its velocity taken from how far its transform moved), or, for a collider of a
//     dynamic body or a trigger, one without contact response that only answers overlap and
//     ray questions;
//   - one rigid body per dynamic Rigidbody, whose compound shape holds the solid colliders
//     that belong to it.
// The pair filter keeps only the pairs that matter (a dynamic body against a solid collider,
// two dynamic bodies, and collider pairs that can make a trigger contact). Trigger pairs are
// left out of the simulation's narrow phase and tested after the step instead, at the poses
// the step produced. A car is a raycast vehicle (raycast_vehicle.h) on its dynamic body's
// rigid body, an action of the world that steps with it.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/scene_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_shape.h"
#include "platform/physics/raycast_vehicle.h"
#include "platform/physics/vehicle_controller.h"

namespace gy {
namespace {

// Tags in btCollisionObject::getUserIndex, telling what its user pointer is.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

enum class Role { Static, Kinematic, DynamicPart };

struct BodySlot;

// Where a collider sits, as read from the hierarchy. Reading it walks the parent chain with
// matrix products, so it is kept until a transform of the chain or the set of bodies changes.
struct Placement {
  struct Link {
    std::shared_ptr<const LifeToken> object;  // held, so its identity cannot be reused
    unsigned version;
  };
  std::vector<Link> chain;  // the collider's object, then its ancestors
  std::uint64_t bodies = 0;  // the world's body generation it was read in
  BodySlot* owner = nullptr;
  glm::mat4 world{1};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1};
  glm::mat4 toBody{1};  // the collider's object in the owner's frame, the owner's scale apart
  Quaternion rotationInBody{1, 0, 0, 0};
  Vector3 bodyScale{1};
  // The shape's poses for `center`, worked out when first asked for.
  bool posed = false;
  Vector3 center{0};
  btTransform pose = btTransform::getIdentity();
  btTransform inBody = btTransform::getIdentity();
};

struct ColliderSlot {
  Ref<Collider> ref;
  std::uint64_t id = 0;  // order of adding: the order of contacts and of ray ties
  ShapeDesc::Kind kind = ShapeDesc::Kind::Point;
  Placement placement;
  // As built into `object`:
  ShapeDesc desc;
  Role role = Role::Static;
  bool trigger = false;
  BodySlot* owner = nullptr;
  btTransform pose = btTransform::getIdentity();    // world pose of the shape
  btTransform inBody = btTransform::getIdentity();  // pose in the dynamic owner's frame
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> object;
};

struct BodySlot {
  Ref<Rigidbody> ref;
  std::uint64_t id = 0;
  bool dirty = true;  // rebuild before the next step
  // As built:
  bool dynamic = false;
  float mass = 0;
  btVector3 com{0, 0, 0};  // centre of mass in the body object's frame
  std::unique_ptr<btCollisionShape> shape;  // compound of the members, or empty
  std::unique_ptr<btRigidBody> rb;
  // What was last given to or taken from the transform and fields, to notice changes by code.
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 velocity{0};
  Vector3 angularVelocity{0};
};

struct VehicleSlot {
  Ref<VehicleController> ref;
  std::unique_ptr<RaycastVehicle> rig;  // while the car's body is simulated
};

ColliderSlot* ColliderOf(const btCollisionObject* o) {
  return o->getUserIndex() == kColliderObject ? static_cast<ColliderSlot*>(o->getUserPointer()) : nullptr;
}

// One of the two is a trigger and at least one has a body; a body never meets itself.
bool TriggerPair(const ColliderSlot& a, const ColliderSlot& b) {
  return (a.trigger || b.trigger) && (a.owner || b.owner) && a.owner != b.owner;
}

bool SolidObstacle(const ColliderSlot& c) { return !c.trigger && c.role != Role::DynamicPart; }

class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const ColliderSlot* a = ColliderOf(o0);
    const ColliderSlot* b = ColliderOf(o1);
    if (a && b) return TriggerPair(*a, *b);
    if (a) return SolidObstacle(*a);
    if (b) return SolidObstacle(*b);
    return true;  // two dynamic bodies
  }
};

// Collider pairs are trigger candidates only: the simulation does not compute their contacts.
class Dispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (a->getUserIndex() == kColliderObject && b->getUserIndex() == kColliderObject) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

struct Overlap {
  ColliderSlot* a;  // a->id < b->id
  ColliderSlot* b;
  bool operator<(const Overlap& o) const { return a->id != o.a->id ? a->id < o.a->id : b->id < o.b->id; }
  bool operator==(const Overlap& o) const { return a == o.a && b == o.b; }
};

struct PenetrationTest final : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() < 0) touching = true;
    return 0;
  }
};

bool SamePose(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

}  // namespace

struct PhysicsWorld::Impl {
  Impl() {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);
  }
  ~Impl() {
    vehicles.clear();
    for (auto& b : bodies) DetachBody(*b);
    for (auto& c : colliders) DestroyObject(*c);
  }

  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  std::vector<std::unique_ptr<ColliderSlot>> colliders;  // in the order they were added
  std::vector<std::unique_ptr<BodySlot>> bodies;
  std::vector<std::unique_ptr<VehicleSlot>> vehicles;  // in the order they were added
  std::unordered_map<const Collider*, ColliderSlot*> colliderIndex;
  std::unordered_map<const Rigidbody*, BodySlot*> bodyIndex;
  std::vector<Overlap> overlaps;  // trigger pairs overlapping after the latest step, sorted
  std::uint64_t nextId = 1;

  // --- ownership and geometry, read from the hierarchy -----------------------------------

  // The nearest Rigidbody on the collider's object or an ancestor, if it is in the world.
  BodySlot* OwnerOf(const Collider& c) const {
    for (const SceneObject* o = &c.object(); o != nullptr; o = o->parent()) {
      if (const Rigidbody* b = o->GetComponent<Rigidbody>()) {
        auto it = bodyIndex.find(b);
        return it == bodyIndex.end() ? nullptr : it->second;
      }
    }
    return nullptr;
  }

  static Role RoleFor(const BodySlot* owner) {
    if (owner == nullptr) return Role::Static;
    return owner->ref->isKinematic ? Role::Kinematic : Role::DynamicPart;
  }

  std::uint64_t bodyGeneration = 1;  // bumped whenever a body comes or goes

  static bool ChainChanged(const ColliderSlot& s) {
    const auto& chain = s.placement.chain;
    std::size_t i = 0;
    for (const SceneObject* o = &s.ref->object(); o != nullptr; o = o->parent(), ++i) {
      if (i >= chain.size() || chain[i].object.get() != o->lifetime().token().get() ||
          chain[i].version != o->transform().version()) {
        return true;
      }
    }
    return i != chain.size();
  }

  const Placement& PlacementOf(ColliderSlot& s) const {
    Placement& p = s.placement;
    if (p.bodies == bodyGeneration && !ChainChanged(s)) return p;
    const SceneObject& obj = s.ref->object();
    p.chain.clear();
    for (const SceneObject* o = &obj; o != nullptr; o = o->parent()) {
      p.chain.push_back({o->lifetime().token(), o->transform().version()});
    }
    p.bodies = bodyGeneration;
    p.posed = false;
    p.owner = OwnerOf(*s.ref);
    p.world = obj.transform().localToWorld();
    p.rotation = obj.transform().rotation();
    p.scale = obj.transform().lossyScale();
    // The local transforms between the collider and its body, so that the pose in the body
    // stays bit-identical while nothing between them changes.
    p.toBody = glm::mat4(1);
    p.rotationInBody = Quaternion(1, 0, 0, 0);
    p.bodyScale = Vector3(1);
    if (p.owner != nullptr) {
      const SceneObject& bodyObject = p.owner->ref->object();
      for (const SceneObject* o = &obj; o != nullptr && o != &bodyObject; o = o->parent()) {
        p.toBody = o->transform().localMatrix() * p.toBody;
        p.rotationInBody = o->transform().localRotation() * p.rotationInBody;
      }
      p.bodyScale = bodyObject.transform().lossyScale();
    }
    return p;
  }

  // The placement with the shape's world pose and its pose in the owner's frame.
  const Placement& PosedPlacementOf(ColliderSlot& s) const {
    const Placement& read = PlacementOf(s);
    Placement& p = s.placement;
    const Vector3 center = s.ref->center;
    if (read.posed && center == p.center) return p;
    p.posed = true;
    p.center = center;
    p.pose = btTransform(ToBt(p.rotation), ToBt(Vector3(p.world * glm::vec4(center, 1))));
    p.inBody = btTransform(ToBt(p.rotationInBody), ToBt(Vector3(p.toBody * glm::vec4(center, 1)) * p.bodyScale));
    return p;
  }

  // --- collision objects -----------------------------------------------------------------

  void DestroyObject(ColliderSlot& s) {
    if (s.object) world.removeRigidBody(s.object.get());
    s.object.reset();
    s.shape.reset();
  }

  void BuildObject(ColliderSlot& s) {
    s.shape = BuildShape(s.desc);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape.get());
    s.object = std::make_unique<btRigidBody>(info);
    int flags = s.object->getCollisionFlags();
    if (s.role == Role::Kinematic) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (s.trigger || s.role == Role::DynamicPart) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.object->setCollisionFlags(flags);
    // Static colliders sleep, so the world refreshes their bounds only when they are moved;
    // the rest move with their transforms or bodies every step.
    s.object->forceActivationState(s.role == Role::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    s.object->setUserIndex(kColliderObject);
    s.object->setUserPointer(&s);
    s.object->setWorldTransform(s.pose);
    s.object->setInterpolationWorldTransform(s.pose);
    world.addRigidBody(s.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }

  void MoveObject(ColliderSlot& s, const btTransform& pose) {
    if (SamePose(pose, s.pose)) return;
    s.pose = pose;
    s.object->setWorldTransform(pose);
    // A kinematic object keeps its previous pose there, so the step knows how fast it moved.
    if (s.role != Role::Kinematic) s.object->setInterpolationWorldTransform(pose);
    if (s.role == Role::Static) world.updateSingleAabb(s.object.get());
  }

  // --- bodies ----------------------------------------------------------------------------

  // Takes the body out of the simulation (its compound points at member shapes).
  void DetachBody(BodySlot& b) {
    // A car's vehicle holds the body: it goes first.
    for (auto& v : vehicles) {
      if (v->rig && b.rb && v->rig->chassis() == b.rb.get()) v->rig.reset();
    }
    if (b.rb) world.removeRigidBody(b.rb.get());
    b.rb.reset();
    b.shape.reset();
    b.dirty = true;
  }

  void BuildBody(BodySlot& b) {
    Rigidbody& body = *b.ref;
    b.dirty = false;
    b.dynamic = !body.isKinematic;
    if (!b.dynamic) return;
    b.mass = std::isfinite(body.mass) ? std::clamp(body.mass, 1e-4f, 1e7f) : 1.0f;

    std::vector<ColliderSlot*> members;
    for (auto& c : colliders) {
      if (c->owner == &b && c->role == Role::DynamicPart && !c->trigger) members.push_back(c.get());
    }
    // Centre of mass: the members' centres weighted by volume, as for a uniform density.
    btVector3 com(0, 0, 0);
    float volume = 0;
    for (ColliderSlot* m : members) {
      const float v = std::max(ShapeVolume(m->desc), 1e-9f);
      com += m->inBody.getOrigin() * v;
      volume += v;
    }
    if (volume > 0) com /= volume;
    b.com = com;

    btVector3 inertia(1, 1, 1);
    if (members.empty()) {
      b.shape = std::make_unique<btEmptyShape>();
      inertia *= b.mass;
    } else {
      auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(members.size()));
      for (ColliderSlot* m : members) {
        compound->addChildShape(btTransform(m->inBody.getRotation(), m->inBody.getOrigin() - com), m->shape.get());
      }
      compound->calculateLocalInertia(b.mass, inertia);
      b.shape = std::move(compound);
    }
    btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.shape.get(), inertia);
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setActivationState(DISABLE_DEACTIVATION);
    b.rb->setUserIndex(kBodyObject);
    b.rb->setUserPointer(&b);
    const Transform& t = body.transform();
    b.position = t.position();
    b.rotation = t.rotation();
    const btTransform pose = btTransform(ToBt(b.rotation), ToBt(b.position)) * btTransform(btQuaternion::getIdentity(), com);
    b.rb->setWorldTransform(pose);
    b.rb->setInterpolationWorldTransform(pose);
    world.addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.velocity = body.velocity;
    b.angularVelocity = body.angularVelocity;
    b.rb->setLinearVelocity(ToBt(b.velocity));
    b.rb->setAngularVelocity(ToBt(b.angularVelocity));
  }

  // Takes in what code changed on a built dynamic body since the previous step.
  void SyncBody(BodySlot& b, const btVector3& gravity) {
    Rigidbody& body = *b.ref;
    const Transform& t = body.transform();
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    if (p != b.position || q != b.rotation) {  // teleported
      b.position = p;
      b.rotation = q;
      const btTransform pose = btTransform(ToBt(q), ToBt(p)) * btTransform(btQuaternion::getIdentity(), b.com);
      b.rb->setWorldTransform(pose);
      b.rb->setInterpolationWorldTransform(pose);
    }
    if (body.velocity != b.velocity) b.rb->setLinearVelocity(ToBt(b.velocity = body.velocity));
    if (body.angularVelocity != b.angularVelocity) b.rb->setAngularVelocity(ToBt(b.angularVelocity = body.angularVelocity));
    b.rb->setGravity(body.useGravity ? gravity : btVector3(0, 0, 0));
  }

  void WriteBack(BodySlot& b) {
    Rigidbody& body = *b.ref;
    Transform& t = body.transform();
    const btTransform pose = b.rb->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -b.com);
    t.SetPosition(FromBt(pose.getOrigin()));
    t.SetRotation(FromBt(pose.getRotation()));
    // What the transform reads back, so that rounding is not taken for a teleport.
    b.position = t.position();
    b.rotation = t.rotation();
    body.velocity = b.velocity = FromBt(b.rb->getLinearVelocity());
    body.angularVelocity = b.angularVelocity = FromBt(b.rb->getAngularVelocity());
  }

  // --- adding and removing ---------------------------------------------------------------

  void RemoveCollider(ColliderSlot* s) {
    if (s->owner && s->role == Role::DynamicPart) DetachBody(*s->owner);
    std::erase_if(overlaps, [&](const Overlap& o) { return o.a == s || o.b == s; });
    DestroyObject(*s);
    // Keyed by address, which is only compared here, never followed.
    if (auto it = colliderIndex.find(s->ref.get_unchecked()); it != colliderIndex.end() && it->second == s) {
      colliderIndex.erase(it);
    }
    std::erase_if(colliders, [&](const std::unique_ptr<ColliderSlot>& c) { return c.get() == s; });
  }

  void RemoveBody(BodySlot* b) {
    ++bodyGeneration;
    DetachBody(*b);
    // Its colliders become static until the next step finds their new owner, if any.
    for (auto& c : colliders) {
      if (c->owner == b) c->owner = nullptr;
    }
    if (auto it = bodyIndex.find(b->ref.get_unchecked()); it != bodyIndex.end() && it->second == b) bodyIndex.erase(it);
    std::erase_if(bodies, [&](const std::unique_ptr<BodySlot>& x) { return x.get() == b; });
  }

  // Drops whatever was freed without being removed, so no dead component is ever touched.
  void PurgeDead() {
    std::vector<ColliderSlot*> deadColliders;
    for (auto& c : colliders) {
      if (!c->ref) deadColliders.push_back(c.get());
    }
    for (ColliderSlot* c : deadColliders) RemoveCollider(c);
    std::vector<BodySlot*> deadBodies;
    for (auto& b : bodies) {
      if (!b->ref) deadBodies.push_back(b.get());
    }
    for (BodySlot* b : deadBodies) RemoveBody(b);
    std::erase_if(vehicles, [](const std::unique_ptr<VehicleSlot>& v) { return !v->ref; });
  }

  // --- cars ------------------------------------------------------------------------------

  // Builds a car's vehicle once its body is simulated, and again when the body was rebuilt.
  void SyncVehicles() {
    for (auto& v : vehicles) {
      const VehicleController& car = *v->ref;
      BodySlot* body = nullptr;
      if (const Rigidbody* rb = car.object().GetComponent<Rigidbody>()) {
        if (auto it = bodyIndex.find(rb); it != bodyIndex.end()) body = it->second;
      }
      btRigidBody* chassis = body != nullptr && body->rb ? body->rb.get() : nullptr;
      if (v->rig && v->rig->chassis() != chassis) v->rig.reset();
      if (!v->rig && chassis != nullptr) {
        // A wheel stands on solid colliders and other bodies: never on a trigger zone, a
        // body's shadow collider (its compound is met instead) or the car itself.
        auto ground = [chassis](const btCollisionObject& o) {
          if (const ColliderSlot* c = ColliderOf(&o)) return SolidObstacle(*c);
          return o.getUserIndex() == kBodyObject && &o != chassis;
        };
        v->rig = std::make_unique<RaycastVehicle>(world, *chassis, body->com, car, ground);
      }
    }
  }

  void ApplyVehicles(float stepSeconds) {
    for (auto& v : vehicles) {
      if (v->rig) v->rig->Apply(*v->ref, stepSeconds);
    }
  }

  static constexpr int kMostSubsteps = 8;

  int Substeps(float dt) const {
    int n = 1;
    for (const auto& v : vehicles) {
      if (v->rig) n = std::max(n, v->rig->SubstepsFor(dt, kMostSubsteps));
    }
    return n;
  }

  void ReadVehicles() {
    for (auto& v : vehicles) {
      if (v->rig) v->ref->TakeWheelResults(v->rig->Results());
    }
  }

  // --- one step --------------------------------------------------------------------------

  // What a collider should be now, compared with what it was built as.
  struct Wanted {
    BodySlot* owner;
    Role role;
    ShapeDesc desc;
    bool trigger;
    btTransform pose;
    btTransform inBody;
    bool rebuild;
  };

  Wanted WantedOf(ColliderSlot& s) const {
    const Collider& c = *s.ref;
    const Placement& p = PosedPlacementOf(s);
    Wanted w;
    w.owner = p.owner;
    w.role = RoleFor(w.owner);
    w.desc = DescOf(c, s.kind, p.scale);
    w.trigger = c.isTrigger;
    w.pose = p.pose;
    w.inBody = w.role == Role::DynamicPart ? p.inBody : btTransform::getIdentity();
    w.rebuild = !s.object || w.owner != s.owner || w.role != s.role || !(w.desc == s.desc) || w.trigger != s.trigger;
    return w;
  }

  void SyncColliders() {
    for (auto& b : bodies) {
      const Rigidbody& body = *b->ref;
      if (!b->dirty && (b->dynamic == body.isKinematic || (b->dynamic && body.mass != b->mass))) b->dirty = true;
    }
    std::vector<Wanted> wanted;
    wanted.reserve(colliders.size());
    for (auto& s : colliders) {
      Wanted w = WantedOf(*s);
      const bool solidPartBefore = s->owner && s->role == Role::DynamicPart && !s->trigger;
      const bool solidPartNow = w.role == Role::DynamicPart && !w.trigger;
      if (solidPartBefore && (w.rebuild || !SamePose(w.inBody, s->inBody))) s->owner->dirty = true;
      if (solidPartNow && (w.rebuild || !SamePose(w.inBody, s->inBody))) w.owner->dirty = true;
      wanted.push_back(w);
    }
    // Compounds go before the shapes they point at.
    for (auto& b : bodies) {
      if (b->dirty) DetachBody(*b);
    }
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      ColliderSlot& s = *colliders[i];
      const Wanted& w = wanted[i];
      s.inBody = w.inBody;
      if (w.rebuild) {
        DestroyObject(s);
        s.owner = w.owner;
        s.role = w.role;
        s.desc = w.desc;
        s.trigger = w.trigger;
        s.pose = w.pose;
        BuildObject(s);
      } else {
        MoveObject(s, w.pose);
      }
    }
    const btVector3 g = world.getGravity();
    for (auto& b : bodies) {
      if (b->dirty) BuildBody(*b);
      if (b->rb) SyncBody(*b, g);
    }
  }

  // After the step: colliders follow the bodies that were written back.
  void FollowTransforms() {
    for (auto& s : colliders) MoveObject(*s, PosedPlacementOf(*s).pose);
  }

  std::vector<TriggerContact> UpdateOverlaps() {
    world.updateAabbs();
    world.computeOverlappingPairs();
    std::vector<Overlap> now;
    const btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
      auto* o0 = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
      auto* o1 = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
      ColliderSlot* a = ColliderOf(o0);
      ColliderSlot* b = ColliderOf(o1);
      if (!a || !b || !TriggerPair(*a, *b)) continue;
      PenetrationTest test;
      world.contactPairTest(o0, o1, test);
      if (!test.touching) continue;
      if (b->id < a->id) std::swap(a, b);
      now.push_back({a, b});
    }
    std::sort(now.begin(), now.end());
    std::vector<Overlap> ended, began;
    std::set_difference(overlaps.begin(), overlaps.end(), now.begin(), now.end(), std::back_inserter(ended));
    std::set_difference(now.begin(), now.end(), overlaps.begin(), overlaps.end(), std::back_inserter(began));
    overlaps = std::move(now);

    std::vector<TriggerContact> out;
    out.reserve(ended.size() + began.size());
    auto add = [&](const Overlap& o, bool isBegin) {
      const bool aIsTrigger = o.a->trigger;
      ColliderSlot* t = aIsTrigger ? o.a : o.b;
      ColliderSlot* x = aIsTrigger ? o.b : o.a;
      TriggerContact c;
      c.trigger = t->ref;
      c.other = x->ref;
      if (t->owner) c.triggerBody = t->owner->ref;
      if (x->owner) c.otherBody = x->owner->ref;
      c.began = isBegin;
      out.push_back(std::move(c));
    };
    for (const Overlap& o : ended) add(o, false);
    for (const Overlap& o : began) add(o, true);
    return out;
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& c) {
  Impl& w = *impl_;
  if (!c.lifetime().Alive()) return;
  if (auto it = w.colliderIndex.find(&c); it != w.colliderIndex.end()) {
    if (it->second->ref) return;
    w.RemoveCollider(it->second);  // a freed collider's address, reused
  }
  auto slot = std::make_unique<ColliderSlot>();
  ColliderSlot& s = *slot;
  s.ref = &c;
  s.id = w.nextId++;
  s.kind = KindOf(c);
  const Impl::Wanted wanted = w.WantedOf(s);
  s.owner = wanted.owner;
  s.role = wanted.role;
  s.desc = wanted.desc;
  s.trigger = wanted.trigger;
  s.pose = wanted.pose;
  s.inBody = wanted.inBody;
  // A solid part of a dynamic body joins the body's compound at the next step.
  if (s.role == Role::DynamicPart && !s.trigger) w.DetachBody(*s.owner);
  w.BuildObject(s);
  w.colliderIndex[&c] = &s;
  w.colliders.push_back(std::move(slot));
}

void PhysicsWorld::Remove(Collider& c) {
  Impl& w = *impl_;
  if (auto it = w.colliderIndex.find(&c); it != w.colliderIndex.end()) w.RemoveCollider(it->second);
}

void PhysicsWorld::Add(Rigidbody& b) {
  Impl& w = *impl_;
  if (!b.lifetime().Alive()) return;
  if (auto it = w.bodyIndex.find(&b); it != w.bodyIndex.end()) {
    if (it->second->ref) return;
    w.RemoveBody(it->second);
  }
  ++w.bodyGeneration;
  auto slot = std::make_unique<BodySlot>();
  slot->ref = &b;
  slot->id = w.nextId++;
  w.bodyIndex[&b] = slot.get();
  w.bodies.push_back(std::move(slot));
}

void PhysicsWorld::Remove(Rigidbody& b) {
  Impl& w = *impl_;
  if (auto it = w.bodyIndex.find(&b); it != w.bodyIndex.end()) w.RemoveBody(it->second);
}

std::vector<TriggerContact> PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  if (!(dt > 0) || !std::isfinite(dt)) return {};
  w.PurgeDead();
  w.world.setGravity(ToBt(gravity));
  w.SyncColliders();
  // One step of exactly dt: the engine already runs at a fixed step.
  w.SyncVehicles();
  // A fast car cuts the step into substeps (raycast_vehicle.h); the world steps whole
  // otherwise. In a cut step a kinematic collider's whole move counts in the first piece.
  const int substeps = w.Substeps(dt);
  const float sub = dt / static_cast<float>(substeps);
  w.ApplyVehicles(sub);
  for (int i = 0; i < substeps; ++i) w.world.stepSimulation(sub, 0);
  for (auto& b : w.bodies) {
    if (b->rb) w.WriteBack(*b);
  }
  w.ReadVehicles();
  w.FollowTransforms();
  return w.UpdateOverlaps();
}

namespace {

// Nearest hit over the collider objects; skips bodies' compounds, filtered triggers and
// colliders that contain the origin.
struct NearestRay final : btCollisionWorld::ClosestRayResultCallback {
  NearestRay(const btVector3& from, const btVector3& to, bool triggers)
      : ClosestRayResultCallback(from, to), hitTriggers(triggers) {
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ColliderSlot* s = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (s == nullptr || (s->trigger && !hitTriggers)) return false;
    return !ShapeContains(s->desc, s->pose, m_rayFromWorld);
  }
  bool hitTriggers;
};

// The nearest solid collider that `shape` meets moved from `from` to `to`, leaving out
// triggers, the colliders `skip` names, and contacts the move leaves (a normal that does not
// face the motion), so a shape that starts against a wall can leave it.
template <typename Skip>
bool SweepShape(btCollisionWorld& world, const btConvexShape& shape, const btTransform& from, const btTransform& to,
                const Skip& skip, SweepHit& hit) {
  struct Nearest final : btCollisionWorld::ClosestConvexResultCallback {
    Nearest(const btVector3& a, const btVector3& b, const Skip& skip)
        : ClosestConvexResultCallback(a, b), skip(skip), motion(b - a) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const ColliderSlot* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return c != nullptr && !c->trigger && c->ref && !skip(*c);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      if (n.dot(motion) >= 0) return m_closestHitFraction;
      return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const Skip& skip;
    btVector3 motion;
  };
  Nearest nearest(from.getOrigin(), to.getOrigin(), skip);
  world.convexSweepTest(&shape, from, to, nearest);
  if (!nearest.hasHit()) return false;
  const ColliderSlot* met = ColliderOf(nearest.m_hitCollisionObject);
  if (met == nullptr || !met->ref) return false;
  hit.collider = met->ref;
  hit.point = FromBt(nearest.m_hitPointWorld);
  hit.normal = FromBt(nearest.m_hitNormalWorld.length2() > 0 ? nearest.m_hitNormalWorld.normalized() : nearest.m_hitNormalWorld);
  hit.fraction = std::clamp(static_cast<float>(nearest.m_closestHitFraction), 0.0f, 1.0f);
  return true;
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, bool hitTriggers) {
  Impl& w = *impl_;
  hit = RaycastHit{};
  const float len = glm::length(direction);
  if (!(len > 0) || !std::isfinite(len) || !std::isfinite(origin.x) || !std::isfinite(origin.y) ||
      !std::isfinite(origin.z) || !(maxDistance > 0) || w.colliders.empty()) {
    return false;
  }
  const Vector3 dir = direction / len;
  // An unlimited ray ends just past the far side of the world, so the hit fraction keeps
  // its precision.
  btVector3 lo, hi;
  w.broadphase.getBroadphaseAabb(lo, hi);
  const btVector3 from = ToBt(origin);
  btVector3 far;
  for (int i = 0; i < 3; ++i) far[i] = std::max(std::abs(lo[i] - from[i]), std::abs(hi[i] - from[i]));
  const float reach = std::min(maxDistance, far.length() + 1.0f);
  const btVector3 to = ToBt(origin + dir * reach);

  NearestRay ray(from, to, hitTriggers);
  w.world.rayTest(from, to, ray);
  if (!ray.hasHit()) return false;
  const ColliderSlot* s = ColliderOf(ray.m_collisionObject);
  if (s == nullptr || !s->ref) return false;
  hit.collider = s->ref;
  if (BodySlot* owner = w.OwnerOf(*s->ref)) hit.rigidbody = owner->ref;
  hit.point = FromBt(ray.m_hitPointWorld);
  hit.normal = FromBt(ray.m_hitNormalWorld.length2() > 0 ? ray.m_hitNormalWorld.normalized() : ray.m_hitNormalWorld);
  hit.distance = ray.m_closestHitFraction * reach;
  return true;
}

bool PhysicsWorld::Sweep(const Collider& shape, Vector3 displacement, SweepHit& hit) {
  Impl& w = *impl_;
  hit = SweepHit{};
  const float len = glm::length(displacement);
  if (!(len > 0) || !std::isfinite(len)) return false;
  auto it = w.colliderIndex.find(&shape);
  if (it == w.colliderIndex.end() || !it->second->ref) return false;
  ColliderSlot& s = *it->second;
  const Placement& p = w.PosedPlacementOf(s);
  const std::unique_ptr<btCollisionShape> built = BuildShape(DescOf(shape, s.kind, p.scale));
  const btTransform from = p.pose;
  btTransform to = p.pose;
  to.setOrigin(from.getOrigin() + ToBt(displacement));

  // The nearest solid collider met, leaving out the shape itself and its body's other colliders.
  const BodySlot* owner = p.owner;
  const auto skip = [&](const ColliderSlot& c) {
    return &c == &s || (owner != nullptr && w.OwnerOf(*c.ref) == owner);
  };
  return SweepShape(w.world, *static_cast<const btConvexShape*>(built.get()), from, to, skip, hit);
}

bool PhysicsWorld::SphereCast(Vector3 from, Vector3 to, float radius, SweepHit& hit, const SceneObject* ignore) {
  Impl& w = *impl_;
  hit = SweepHit{};
  const Vector3 move = to - from;
  const float len = glm::length(move);
  if (!(len > 0) || !std::isfinite(len) || !(radius > 0) || !std::isfinite(radius) || !std::isfinite(from.x) ||
      !std::isfinite(from.y) || !std::isfinite(from.z)) {
    return false;
  }
  const btSphereShape sphere(radius);
  btTransform a = btTransform::getIdentity();
  a.setOrigin(ToBt(from));
  btTransform b = btTransform::getIdentity();
  b.setOrigin(ToBt(to));
  const auto skip = [ignore](const ColliderSlot& c) { return ignore != nullptr && c.ref->object().IsAtOrBelow(*ignore); };
  return SweepShape(w.world, sphere, a, b, skip, hit);
}

Collider* PhysicsWorld::SolidColliderAt(Vector3 point) const {
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return nullptr;
  const btVector3 at = ToBt(point);
  for (const auto& c : impl_->colliders) {
    if (c->ref && !c->trigger && ShapeContains(c->desc, c->pose, at)) return c->ref.get();
  }
  return nullptr;
}

bool PhysicsWorld::BoxOverlapsSolid(Vector3 center, Vector3 halfExtents, Quaternion rotation, const Rigidbody* ignore) {
  Impl& w = *impl_;
  if (!(halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0) || w.colliders.empty()) return false;
  btBoxShape box(ToBt(halfExtents));
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(btTransform(ToBt(rotation), ToBt(center)));

  struct SolidContact final : btCollisionWorld::ContactResultCallback {
    SolidContact(const Rigidbody* ignore, const Impl& world) : ignore(ignore), world(world) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const ColliderSlot* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      if (c == nullptr || c->trigger || !c->ref) return false;
      const BodySlot* owner = world.OwnerOf(*c->ref);
      return ignore == nullptr || owner == nullptr || owner->ref.get() != ignore;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      if (cp.getDistance() < 0) overlapping = true;
      return 0;
    }
    const Rigidbody* ignore;
    const Impl& world;
    bool overlapping = false;
  };
  SolidContact contact(ignore, w);
  w.world.contactTest(&probe, contact);
  return contact.overlapping;
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }

int PhysicsWorld::vehicleCount() const {
  return static_cast<int>(std::count_if(impl_->vehicles.begin(), impl_->vehicles.end(),
                                        [](const std::unique_ptr<VehicleSlot>& v) { return v->rig != nullptr; }));
}

void PhysicsWorld::Add(VehicleController& v) {
  Impl& w = *impl_;
  if (!v.lifetime().Alive()) return;
  std::erase_if(w.vehicles, [](const std::unique_ptr<VehicleSlot>& s) { return !s->ref; });
  for (auto& s : w.vehicles) {
    if (s->ref.get() == &v) return;
  }
  auto slot = std::make_unique<VehicleSlot>();
  slot->ref = &v;
  w.vehicles.push_back(std::move(slot));
}

void PhysicsWorld::Remove(VehicleController& v) {
  // Compared by address only, never followed: the controller may be on its way out.
  std::erase_if(impl_->vehicles, [&](const std::unique_ptr<VehicleSlot>& s) { return s->ref.get_unchecked() == &v; });
}

}  // namespace gy
