// Engine: the headless core that owns scenes, objects, clocks and services, and runs frames.
//
// One call of Frame(dt) is one frame, in these phases (the same list is in docs/engine.md):
//   1. services     real time += dt; web requests advance, tickers (simulated SDKs) run,
//                   events posted to the main thread are delivered. While the app is paused
//                   (a full-screen ad is on screen) the frame commits (11) and ends here.
//   2. clock        unscaled time += dt; game time += min(dt, maxFrameSeconds) × timeScale;
//                   frame count + 1
//   3. input        keys queued since the last frame become this frame's presses
//   4. start        OnStart of every component enabled since the last frame, by execution order
//   5. physics      as many 0.02 s physics steps as game time has passed (capped): for each,
//                   OnPhysicsStep, then the collision step, then OnTriggerBegin/End
//   6. frame        OnFrame, by execution order
//   7. sequences    timed sequences whose wait is over resume
//   8. calls        delayed calls that are due run
//   9. after frame  OnAfterFrame, by execution order
//  10. end of frame destroys take effect; async loads advance; a requested scene switch
//                   happens (the new scene's objects are created now and start next frame)
//  11. commit       changed preferences are written in one transaction
//
// Every callback runs inside Guard: an exception is logged as one error line,
// "Class.Callback: what went wrong", and the frame goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/scene_load.h"
#include "platform/timing/delayed_calls.h"
#include "platform/core/scene_object.h"
#include "platform/core/input.h"
#include "platform/base/log.h"
#include "platform/device/platform_services.h"
#include "platform/device/wall_clock.h"
#include "platform/io/preference_store.h"
#include "platform/base/random.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/timing/sequence_runner.h"
#include "platform/core/canvas_registry.h"
#include "platform/io/web_request.h"

namespace gy {

class PhysicsWorld;
class Collider;
class Rigidbody;

// The engine's clocks. Game time is scaled by timeScale and stops at 0; unscaled time is
// the frames' own time and stops while the app is paused under a full-screen ad; real time
// never stops.
struct Clock {
  double gameSeconds = 0;              // game time since start
  float frameSeconds = 0;              // this frame's game time
  double unscaledSeconds = 0;          // time of the frames that ran unpaused
  float unscaledFrameSeconds = 0;      // this frame's time, whatever the time scale
  double realSeconds = 0;              // advances even while the app is paused
  float timeScale = 1;
  long long frameCount = 0;
  float physicsStepSeconds = 0.02f;
  double physicsSeconds = 0;           // start time of the latest physics step
  long long physicsSteps = 0;
  float maxFrameSeconds = 1.0f / 3.0f; // caps a frame's game time, and so the catch-up steps
};

struct EngineConfig {
  std::string dataDir;             // empty: nothing on disk
  bool headless = true;
  DevicePlatform platform = DevicePlatform::Android;
  std::uint64_t seed = 1;
  // The largest web response kept in memory; a larger one fails (see web_request.h).
  std::size_t maxWebResponseBytes = 8u << 20;
  std::string assetsDir = {};      // the game's data files; empty: found beside the executable
  std::string modelsDir = {};      // the generated models; empty: found beside the executable
  std::string storeVfs = {};       // the preference store's SQLite VFS; empty: the default (tests)
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- services -------------------------------------------------------------------------
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Log& log() { return log_; }
  // The folder of the game's data files (see platform/io/assets.h).
  const std::string& assetsDir() const { return config_.assetsDir; }
  // The folder of the generated model files, after the assets' own models/ (render/model_catalog.h).
  const std::string& modelsDir() const { return config_.modelsDir; }
  PreferenceStore& prefs() { return prefs_; }
  PlatformServices& platform() { return platform_; }
  // The local date and time the game sees (see platform/device/wall_clock.h).
  WallClock& wallClock() { return wall_clock_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  SceneManager& scenes() { return scenes_; }
  PhysicsWorld& physics() { return *physics_; }
  SequenceRunner& sequences() { return sequences_; }
  DelayedCalls& delayedCalls() { return delayed_; }
  WebRequests& web() { return web_; }
  // Every canvas of the loaded scenes (see platform/core/canvas_registry.h).
  const CanvasRegistry& canvases() const { return canvases_; }
  // One object of type T per engine, made by `make()` (a std::shared_ptr<T>) on first use and
  // kept until the engine ends: the layers above keep per-engine state here (the simulated
  // SDKs, game data read once) without the engine knowing their types.
  template <class T, class Make>
  T& Attachment(Make&& make) {
    auto& slot = attachments_[std::type_index(typeid(T))];
    if (!slot) {
      std::shared_ptr<T> made = make();
      slot = made;
      return *made;
    }
    return *static_cast<T*>(slot.get());
  }
  // The global audio volume (0..1) every audio source is scaled by.
  float globalVolume = 1;

  // Runs `tick(realTime)` in the services phase of every frame, paused or not. Returns an id.
  // An error in a ticker is logged as "name: message". A ticker removed while the tickers
  // run (by itself or another) does not run again.
  int AddTicker(std::function<void(double realTime)> tick, std::string name = "ticker");
  void RemoveTicker(int id);
  // Delivers `event` on the main thread in the next services phase (SDK callbacks).
  void Post(std::function<void()> event);

  // --- frames ---------------------------------------------------------------------------
  void Frame(float unscaledFrameSeconds);
  void RunFrames(int frames, float dt = 1.0f / 60.0f);
  // Runs whole frames of `dt` for `seconds`; raises EngineError unless dt is above 0.
  void RunFor(double seconds, float dt = 1.0f / 60.0f);
  // True while Frame() runs (a scene then loads at the end of the frame, never at once).
  bool inFrame() const { return in_frame_; }

  // --- objects --------------------------------------------------------------------------
  // A copy of the template at this world pose, under `parent` when given.
  SceneObject& CreateFromTemplate(const TemplateObject& templ, Vector3 position, Quaternion rotation, SceneObject* parent = nullptr);
  // A copy of the template with the pose its builder gave it (local to `parent` when given).
  SceneObject& CreateFromTemplate(const TemplateObject& templ, SceneObject* parent = nullptr);
  // Takes effect at the end of the frame.
  void Destroy(SceneObject& object);
  void Destroy(SceneObject* object) { if (object) Destroy(*object); }
  void KeepAcrossScenes(SceneObject& object);

  // First active object with this tag, in hierarchy order over the loaded scenes.
  SceneObject* FindByTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllByTag(std::string_view tag) const;
  // A "/"-path from a scene root, or a bare name: the first active object of that name.
  SceneObject* Find(std::string_view nameOrPath) const;
  template <class T>
  T* FindComponent() const {
    for (Component* c : live_) {
      if (c == nullptr || !c->object().activeInHierarchy() || !c->lifetime().Alive()) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents() const {
    std::vector<T*> out;
    for (Component* c : live_) {
      if (c == nullptr || !c->object().activeInHierarchy() || !c->lifetime().Alive()) continue;
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
  }
  // First live component with this class name (the driver's `call`).
  Component* FindComponentByClass(std::string_view className) const;
  // Every loaded object in hierarchy order: loaded scenes (active first), then survivors.
  std::vector<SceneObject*> AllObjects() const;

  // --- application ----------------------------------------------------------------------
  void SetAppPaused(bool paused);
  bool appPaused() const { return paused_; }
  // Sends OnAppQuit, commits preferences, closes the files the engine and its services keep
  // open, and asks the program to end.
  void Quit();
  // `close` runs at the end of Quit, after the last commit: a service that keeps a file open
  // closes it there, so what is left of the program once its window has gone waits for no
  // disk (closing an SQLite file syncs it).
  void AtQuit(std::function<void()> close) { at_quit_.push_back(std::move(close)); }

  // Runs `body` as callback `what` of `c`, logging any exception as one error line.
  template <class F>
  void Guard(const Component& c, std::string_view what, F&& body) {
    try {
      body();
    } catch (const std::exception& e) {
      ReportError(c, what, e.what());
    } catch (...) {
      ReportError(c, what, "unknown error");
    }
  }
  void ReportError(const Component& c, std::string_view what, std::string_view message);

 private:
  friend class Component;
  friend class SceneObject;
  friend class Scene;
  friend class SceneManager;

  // Lifecycle (game_object/component call these).
  void Attached(Component& c);
  void ActivateTree(SceneObject& root);    // became active in hierarchy
  void DeactivateTree(SceneObject& root);  // stopped being active in hierarchy
  void CreateAndEnable(Component& c);
  void SendEnable(Component& c);
  void SendDisable(Component& c);
  void CreateObjects(const std::vector<SceneObject*>& objects);  // after a build
  // Ends these trees now: OnDisable/OnDestroyed (when `callbacks`), then their sequences,
  // delayed calls and references, then their memory, in one pass over the engine's lists.
  void DestroyNow(const std::vector<SceneObject*>& roots, bool callbacks);
  SceneObject& Build(const TemplateObject& templ, SceneObject* parent, const Vector3* position, const Quaternion* rotation);
  bool building() const { return building_ > 0; }

  // Phases.
  void RunServices();
  void RunStarts();
  void RunPhysics();
  enum class Step { Physics, Frame, AfterFrame };
  void RunSteppers(Step step);
  void RunDelayedCalls();
  void FlushDestroys();
  void CommitStore();
  void SortLive();
  void DispatchTrigger(const Ref<Collider>& self, const Ref<Rigidbody>& body, const Ref<Collider>& other, bool began);
  void DeliverTrigger(SceneObject& target, Collider& other, bool began);

  EngineConfig config_;
  Clock clock_;
  Log log_;
  PreferenceStore prefs_;
  PlatformServices platform_;
  WallClock wall_clock_;
  Random random_;
  Input input_;
  SequenceRunner sequences_;
  DelayedCalls delayed_;
  WebRequests web_;
  std::unique_ptr<PhysicsWorld> physics_;
  SceneManager scenes_;
  CanvasRegistry canvases_{scenes_};
  // Declared after the services they may use, so they end first.
  std::unordered_map<std::type_index, std::shared_ptr<void>> attachments_;

  std::vector<Component*> live_;        // awoken components, sorted by (order, creation)
  // The live components whose class has OnPhysicsStep, OnFrame, OnAfterFrame: rebuilt with live_.
  std::vector<Component*> steppers_[3];
  bool live_dirty_ = false;
  std::vector<Ref<Component>> start_queue_;
  std::vector<Ref<SceneObject>> destroy_queue_;
  struct Ticker {
    int id;
    std::string name;
    std::function<void(double)> tick;
    bool removed = false;
  };
  // Held by pointer: a ticker may add or remove tickers while it runs.
  std::vector<std::unique_ptr<Ticker>> tickers_;
  int next_ticker_ = 1;
  int ticking_ = 0;
  bool in_frame_ = false;
  std::vector<std::function<void()>> posted_;
  std::uint64_t next_component_seq_ = 1;
  int building_ = 0;
  bool paused_ = false;
  bool quitting_ = false;
  std::vector<std::function<void()>> at_quit_;
};

}  // namespace gy
