// Component: the base of every piece of game code attached to a SceneObject.
//
// The engine calls a component back at fixed moments of its life and of every frame:
//   OnCreate        the creation step: once, when its object is first active in the hierarchy
//                   (for a loaded scene: after the whole scene is built, before any OnStart)
//   OnEnable / OnDisable   when the component becomes active-and-enabled, and stops being so
//   OnStart         the scene-start step: once, before its first OnFrame
//   OnPhysicsStep   every physics step;  OnTriggerBegin / OnTriggerEnd  on trigger contacts
//   OnFrame         every frame;  OnAfterFrame  after every component's OnFrame of the frame
//   OnAppPause(bool), OnAppQuit, OnDestroyed
// The order of a frame's phases is in engine.h; the vocabulary is in docs/engine.md.
//
// A concrete component derives from ComponentOf<Self> and declares, next to its definition:
//   static constexpr std::string_view kClassName = "LoadingManager";
//   static constexpr int kExecutionOrder = 0;          // optional; lower runs first
//   static void DeclareOperations(Operations<Self>& ops) {   // optional
//     ops.Add("StartLoading", &Self::StartLoading);       // public argument-less operations
//     ops.AddSequence("Loading", &Self::Loading);         // sequences startable by name
//   }
// Declared operations are what buttons bind to, what CallLater runs by name, and what the
// automation driver can call.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/base/engine_error.h"
#include "platform/base/ref.h"
#include "platform/timing/delayed_calls.h"
#include "platform/timing/sequence.h"

namespace gy {

class Collider;
class Engine;
class SceneObject;
class Transform;

// What the engine knows of a component class: its name, order and named operations.
struct ComponentClass {
  std::string name;
  int executionOrder = 0;
  // Which per-frame callbacks the class overrides: the engine calls only those, so a class
  // without an OnAfterFrame costs nothing in the after-frame phase.
  bool physicsStep = true, frame = true, afterFrame = true;
  std::map<std::string, std::function<void(class Component&)>, std::less<>> operations;
  std::map<std::string, std::function<Sequence(class Component&)>, std::less<>> sequences;
};

template <class T>
class Operations {
 public:
  explicit Operations(ComponentClass& c) : c_(c) {}
  void Add(std::string name, void (T::*op)()) {
    c_.operations[std::move(name)] = [op](Component& self) { (static_cast<T&>(self).*op)(); };
  }
  void AddSequence(std::string name, Sequence (T::*seq)()) {
    c_.sequences[std::move(name)] = [seq](Component& self) { return (static_cast<T&>(self).*seq)(); };
  }

 private:
  ComponentClass& c_;
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual const ComponentClass& Class() const = 0;
  const std::string& className() const { return Class().name; }

  // --- callbacks -------------------------------------------------------------------------
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnAfterFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnTriggerBegin(Collider& /*other*/) {}
  virtual void OnTriggerEnd(Collider& /*other*/) {}
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnAppQuit() {}
  virtual void OnDestroyed() {}

  // --- state -----------------------------------------------------------------------------
  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  Lifetime& lifetime() { return lifetime_; }
  const Lifetime& lifetime() const { return lifetime_; }

  template <class T> T* GetComponent() const;

  // --- named operations, delayed calls, sequences -------------------------------------------
  // Runs a declared operation; raises EngineError when this class has none of that name.
  void CallOperation(std::string_view name);
  bool HasOperation(std::string_view name) const;

  // Delayed calls in game time (frozen at time scale 0)...
  void CallLater(const std::string& operation, float delay);
  void CallRepeating(const std::string& operation, float firstDelay, float rate);
  // ...and in real time (the unscaled clock: goes on at time scale 0, as a pulse on a pause
  // screen must). The cancels and IsCallPending below cover both.
  void CallLaterRealtime(const std::string& operation, float delay);
  void CallRepeatingRealtime(const std::string& operation, float firstDelay, float rate);
  void CancelCalls();
  void CancelCall(const std::string& operation);
  bool IsCallPending(const std::string& operation) const;
  bool IsAnyCallPending() const;

  // Starts a sequence and runs it at once to its first wait.
  SequenceHandle StartSequence(Sequence sequence, std::string name = {});
  // Starts a declared sequence by name.
  SequenceHandle StartSequence(const std::string& name);
  void StopSequence(const std::string& name);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();

 private:
  friend class SceneObject;
  friend class Engine;

  void ScheduleCall(const char* what, const std::string& operation, float delay, bool repeating, float rate,
                    CallClock clock);

  SceneObject* object_ = nullptr;
  Lifetime lifetime_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool start_queued_ = false;
  bool enable_sent_ = false;  // OnEnable delivered and OnDisable not yet
  std::uint64_t seq_ = 0;     // creation order, the tie-break of execution order
};

template <class T>
const ComponentClass& ClassOf() {
  static const ComponentClass cls = [] {
    ComponentClass c;
    c.name = std::string(T::kClassName);
    if constexpr (requires { T::kExecutionOrder; }) c.executionOrder = T::kExecutionOrder;
    // &T::OnFrame names Component's own member unless T (or a base between) overrides it.
    using Callback = void (Component::*)();
    c.physicsStep = !std::is_same_v<decltype(&T::OnPhysicsStep), Callback>;
    c.frame = !std::is_same_v<decltype(&T::OnFrame), Callback>;
    c.afterFrame = !std::is_same_v<decltype(&T::OnAfterFrame), Callback>;
    Operations<T> ops(c);
    if constexpr (requires { T::DeclareOperations(ops); }) T::DeclareOperations(ops);
    return c;
  }();
  return cls;
}

// CRTP base that gives a component class its ComponentClass.
template <class T>
class ComponentOf : public Component {
 public:
  const ComponentClass& Class() const override { return ClassOf<T>(); }
};

}  // namespace gy
