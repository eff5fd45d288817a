#include "platform/core/engine.h"

#include "platform/io/assets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unordered_set>

#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/canvas.h"

namespace gy {

namespace {
// The object and all its descendants, parents before children.
std::vector<SceneObject*> Subtree(SceneObject& root) {
  std::vector<SceneObject*> objs{&root};
  for (std::size_t i = 0; i < objs.size(); ++i) {
    for (SceneObject* ch : objs[i]->children()) objs.push_back(ch);
  }
  return objs;
}

// The object and its descendants that are active themselves: what showing or hiding it
// turns on or off in the hierarchy.
std::vector<SceneObject*> ActiveSubtree(SceneObject& root) {
  std::vector<SceneObject*> objs{&root};
  for (std::size_t i = 0; i < objs.size(); ++i) {
    for (SceneObject* ch : objs[i]->children()) {
      if (ch->activeSelf()) objs.push_back(ch);
    }
  }
  return objs;
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      platform_(log_),
      wall_clock_(clock_.realSeconds, platform_, log_),
      random_(config_.seed),
      web_(log_),
      physics_(std::make_unique<PhysicsWorld>()),
      scenes_(*this) {
  if (config_.assetsDir.empty()) config_.assetsDir = FindAssetsDir();
  if (config_.modelsDir.empty()) config_.modelsDir = FindModelsDir();
  platform_.settings.SetDefaultsPath((std::filesystem::path(config_.assetsDir) / "settings.json").string());
  platform_.platform = config_.platform;
  platform_.headless = config_.headless;
  platform_.dataDir = config_.dataDir;
  web_.maxResponseBytes = config_.maxWebResponseBytes;
  if (!config_.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(config_.dataDir, ec);
    log_.AttachFile((std::filesystem::path(config_.dataDir) / "gearyard.log").string());
    prefs_.Open((std::filesystem::path(config_.dataDir) / "prefs.sqlite").string(), log_, config_.storeVfs);
    // The log may have no file to go to either: the player must still hear it once.
    if (prefs_.state() == PreferenceStore::State::Memory) {
      std::fputs(fmt::format("gearyard: the data directory {} cannot be used; progress will not be kept\n",
                             config_.dataDir).c_str(), stderr);
    }
  }
  sequences_.SetReporter([this](std::string_view className, std::string_view what, std::string_view message) {
    log_.Error(fmt::format("{}.{}: {}", className, what, message));
  });
}

Engine::~Engine() {
  // Objects go without callbacks: game code must not run while the engine is torn down.
  std::vector<SceneObject*> roots;
  for (Scene* s : scenes_.loadedScenes()) roots.insert(roots.end(), s->roots().begin(), s->roots().end());
  roots.insert(roots.end(), scenes_.survivors().roots().begin(), scenes_.survivors().roots().end());
  DestroyNow(roots, false);
  prefs_.Commit();
}

void Engine::ReportError(const Component& c, std::string_view what, std::string_view message) {
  log_.Error(fmt::format("{}.{}: {}", c.className(), what, message));
}

int Engine::AddTicker(std::function<void(double)> tick, std::string name) {
  tickers_.push_back(std::make_unique<Ticker>(Ticker{next_ticker_, std::move(name), std::move(tick)}));
  return next_ticker_++;
}

void Engine::RemoveTicker(int id) {
  for (auto& t : tickers_) {
    if (t->id == id) t->removed = true;
  }
  // While tickers run, the one being run must stay alive: it is dropped after the loop.
  if (ticking_ == 0) {
    tickers_.erase(std::remove_if(tickers_.begin(), tickers_.end(), [](auto& t) { return t->removed; }), tickers_.end());
  }
}

void Engine::Post(std::function<void()> event) { posted_.push_back(std::move(event)); }

// --- lifecycle ----------------------------------------------------------------------------

void Engine::Attached(Component& c) {
  c.seq_ = next_component_seq_++;
  // Known from now on, shown or not: the window gives hidden canvases the screen's shape too.
  if (auto* canvas = dynamic_cast<Canvas*>(&c)) canvases_.Add(*canvas);
  if (!building() && c.object().activeInHierarchy()) CreateAndEnable(c);
}

void Engine::CreateAndEnable(Component& c) {
  if (c.object().dying_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    live_.push_back(&c);
    live_dirty_ = true;
    Guard(c, "OnCreate", [&] { c.OnCreate(); });
  }
  if (!c.lifetime().Alive()) return;
  if (c.enabled_ && c.object().activeInHierarchy()) SendEnable(c);
}

void Engine::SendEnable(Component& c) {
  if (c.enable_sent_ || c.object().dying_) return;
  c.enable_sent_ = true;
  if (auto* col = dynamic_cast<Collider*>(&c)) physics_->Add(*col);
  if (auto* body = dynamic_cast<Rigidbody*>(&c)) physics_->Add(*body);
  Guard(c, "OnEnable", [&] { c.OnEnable(); });
  if (!c.started_ && !c.start_queued_) {
    c.start_queued_ = true;
    start_queue_.emplace_back(&c);
  }
}

void Engine::SendDisable(Component& c) {
  if (!c.enable_sent_) return;
  c.enable_sent_ = false;
  if (auto* col = dynamic_cast<Collider*>(&c)) physics_->Remove(*col);
  if (auto* body = dynamic_cast<Rigidbody*>(&c)) physics_->Remove(*body);
  Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::CreateObjects(const std::vector<SceneObject*>& objects) {
  // Hierarchy order; an object hidden now is created when it is first shown.
  std::vector<Ref<Component>> order;
  for (SceneObject* o : objects) {
    if (!o->activeInHierarchy()) continue;
    for (auto& c : o->components_) order.emplace_back(c.get());
  }
  for (auto& r : order) {
    if (Component* c = r.get(); c && c->object().activeInHierarchy()) CreateAndEnable(*c);
  }
}

void Engine::ActivateTree(SceneObject& root) { CreateObjects(ActiveSubtree(root)); }

void Engine::DeactivateTree(SceneObject& root) {
  const std::vector<SceneObject*> objs = ActiveSubtree(root);
  // Sequences stop when their object is hidden (their frames belong to the shown object); delayed calls
  // go on.
  std::unordered_set<const Component*> owners;
  for (SceneObject* o : objs) {
    for (auto& c : o->components_) owners.insert(c.get());
  }
  sequences_.StopAll(owners);
  std::vector<Ref<Component>> targets;
  for (SceneObject* o : objs) {
    for (auto& c : o->components_) targets.emplace_back(c.get());
  }
  for (auto& r : targets) {
    if (Component* c = r.get(); c && !c->isActiveAndEnabled()) SendDisable(*c);
  }
}

void Engine::DestroyNow(const std::vector<SceneObject*>& roots, bool callbacks) {
  std::vector<SceneObject*> objs;
  for (SceneObject* r : roots) {
    if (r == nullptr || r->dying_) continue;
    for (SceneObject* o : Subtree(*r)) {
      if (o->dying_) continue;  // a descendant listed as a root of its own
      o->dying_ = true;
      objs.push_back(o);
    }
  }
  if (objs.empty()) return;
  // 1. Callbacks. A dying object takes no new components, children or parents, so the trees
  //    collected above are exactly what is freed below.
  if (callbacks) {
    for (SceneObject* o : objs) {
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        SendDisable(c);
        if (c.awoken_) Guard(c, "OnDestroyed", [&] { c.OnDestroyed(); });
      }
    }
  }
  // 2. Everything that refers to them, one pass per list.
  std::unordered_set<const Component*> dead;
  for (SceneObject* o : objs) {
    for (auto& c : o->components_) {
      dead.insert(c.get());
      if (c->enable_sent_) {
        c->enable_sent_ = false;
        if (auto* col = dynamic_cast<Collider*>(c.get())) physics_->Remove(*col);
        if (auto* body = dynamic_cast<Rigidbody*>(c.get())) physics_->Remove(*body);
      }
      c->lifetime().Expire();
    }
    o->lifetime().Expire();
  }
  sequences_.StopAll(dead);
  delayed_.Cancel(dead);
  canvases_.Drop(dead);
  for (auto* list : {&live_, &steppers_[0], &steppers_[1], &steppers_[2]}) {
    for (Component*& c : *list) {
      if (c != nullptr && dead.count(c) != 0) c = nullptr;
    }
  }
  live_dirty_ = true;
  // 3. Unlink the roots and free the trees; children are owned by the scene, not by their
  //    parent.
  std::unordered_set<Scene*> scenes;
  for (SceneObject* o : objs) {
    if (o->scene_) scenes.insert(o->scene_);
  }
  for (SceneObject* r : roots) {
    if (r == nullptr || r->parent_ == nullptr || r->parent_->dying_) continue;
    auto& sib = r->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), r), sib.end());
    r->parent_ = nullptr;
  }
  std::vector<std::unique_ptr<SceneObject>> freed;
  for (Scene* sc : scenes) {
    sc->roots_.erase(std::remove_if(sc->roots_.begin(), sc->roots_.end(), [](SceneObject* o) { return o->dying_; }),
                     sc->roots_.end());
    auto keep = std::stable_partition(sc->objects_.begin(), sc->objects_.end(), [](auto& o) { return !o->dying_; });
    std::move(keep, sc->objects_.end(), std::back_inserter(freed));
    sc->objects_.erase(keep, sc->objects_.end());
  }
  freed.clear();
}

// --- objects ------------------------------------------------------------------------------

SceneObject& Engine::CreateFromTemplate(const TemplateObject& templ, Vector3 position, Quaternion rotation, SceneObject* parent) {
  return Build(templ, parent, &position, &rotation);
}

SceneObject& Engine::CreateFromTemplate(const TemplateObject& templ, SceneObject* parent) {
  return Build(templ, parent, nullptr, nullptr);
}

SceneObject& Engine::Build(const TemplateObject& templ, SceneObject* parent, const Vector3* position, const Quaternion* rotation) {
  Scene* scene = parent ? parent->scene() : scenes_.GetActiveScene();
  if (scene == nullptr) throw EngineError("CreateFromTemplate '" + templ.name + "': no scene is loaded");
  SceneObject* root = &scene->CreateObject(templ.name, parent);
  ++building_;
  try {
    if (templ.build) templ.build(*root);
  } catch (...) {
    // A template that fails to build leaves nothing half-made behind.
    --building_;
    DestroyNow({root}, false);
    throw;
  }
  --building_;
  if (position) root->transform().SetPosition(*position);
  if (rotation) root->transform().SetRotation(*rotation);
  // Inside a scene build the copy is created with the rest of the scene.
  if (!building()) CreateObjects(Subtree(*root));
  return *root;
}

void Engine::Destroy(SceneObject& object) {
  if (object.destroy_requested_) return;
  object.destroy_requested_ = true;
  destroy_queue_.emplace_back(&object);
}

void Engine::KeepAcrossScenes(SceneObject& object) {
  if (object.dying_) return;
  if (object.parent_ != nullptr) {
    log_.Warning("KeepAcrossScenes only works for root objects: '" + object.Path() + "'");
    return;
  }
  Scene* from = object.scene_;
  if (from == &scenes_.survivors()) return;
  if (from) {
    from->RemoveRoot(&object);
    scenes_.survivors().Take(from->Release(&object));
  }
  scenes_.survivors().AdoptRoot(&object);
}

std::vector<SceneObject*> Engine::AllObjects() const {
  std::vector<SceneObject*> out;
  for (Scene* s : scenes_.loadedScenes()) {
    auto v = s->AllObjects();
    out.insert(out.end(), v.begin(), v.end());
  }
  auto v = scenes_.survivors().AllObjects();
  out.insert(out.end(), v.begin(), v.end());
  return out;
}

SceneObject* Engine::FindByTag(std::string_view tag) const {
  for (SceneObject* o : AllObjects()) {
    if (o->tag() == tag && o->activeInHierarchy()) return o;
  }
  return nullptr;
}

std::vector<SceneObject*> Engine::FindAllByTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (SceneObject* o : AllObjects()) {
    if (o->tag() == tag && o->activeInHierarchy()) out.push_back(o);
  }
  return out;
}

SceneObject* Engine::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    for (Scene* s : scenes_.loadedScenes()) {
      if (SceneObject* g = s->Find(nameOrPath)) return g;
    }
    return scenes_.survivors().Find(nameOrPath);
  }
  for (SceneObject* o : AllObjects()) {
    if (o->name() == nameOrPath && o->activeInHierarchy()) return o;
  }
  return nullptr;
}

Component* Engine::FindComponentByClass(std::string_view className) const {
  for (SceneObject* o : AllObjects()) {
    for (auto& c : o->components()) {
      if (c->className() == className && c->lifetime().Alive()) return c.get();
    }
  }
  return nullptr;
}

// --- application --------------------------------------------------------------------------

void Engine::SetAppPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (Component* c : std::vector<Component*>(live_)) {
    if (c && c->lifetime().Alive()) Guard(*c, "OnAppPause", [&] { c->OnAppPause(paused); });
  }
  prefs_.Commit();
  wall_clock_.Save();
}

void Engine::Quit() {
  if (quitting_) return;
  quitting_ = true;
  for (Component* c : std::vector<Component*>(live_)) {
    if (c && c->lifetime().Alive()) Guard(*c, "OnAppQuit", [&] { c->OnAppQuit(); });
  }
  prefs_.CommitAtQuit();
  wall_clock_.Save();
  prefs_.CloseAtQuit();
  for (auto& close : at_quit_) close();
  platform_.Quit();
}

// --- frames -------------------------------------------------------------------------------

void Engine::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Frame(dt);
}

void Engine::RunFor(double seconds, float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) throw EngineError(fmt::format("RunFor: a frame time of {} s is not a time", dt));
  const double frames = seconds / dt + 0.5;
  if (!(frames >= 1)) return;
  if (frames > 1e12) throw EngineError(fmt::format("RunFor: {} s in frames of {} s is too many frames", seconds, dt));
  const long long n = static_cast<long long>(frames);
  for (long long i = 0; i < n; ++i) Frame(dt);
}

void Engine::Frame(float dt) {
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  clock_.realSeconds += dt;
  in_frame_ = true;
  RunServices();
  if (paused_) {
    // Writes made under a full-screen ad are committed like any frame's: a phone may kill
    // the app while it is in the background.
    CommitStore();
    in_frame_ = false;
    return;
  }

  clock_.unscaledFrameSeconds = dt;
  clock_.unscaledSeconds += dt;
  const float scale = std::isfinite(clock_.timeScale) && clock_.timeScale > 0 ? clock_.timeScale : 0.0f;
  clock_.frameSeconds = std::min(dt, clock_.maxFrameSeconds) * scale;
  clock_.gameSeconds += clock_.frameSeconds;
  ++clock_.frameCount;
  sequences_.SetClock(clock_.gameSeconds, clock_.unscaledSeconds, clock_.frameCount);

  input_.BeginFrame();
  RunStarts();
  RunPhysics();
  RunSteppers(Step::Frame);
  sequences_.ResumeDue();
  RunDelayedCalls();
  RunSteppers(Step::AfterFrame);
  FlushDestroys();
  scenes_.EndOfFrame();
  CommitStore();
  in_frame_ = false;
}

void Engine::CommitStore() {
  // What the store saved goes with the clock's reading, so after a kill the next run's clock
  // is never behind a time the store kept; a frame that saved nothing writes nothing.
  const bool saves = prefs_.PendingCount() > 0;
  prefs_.Commit();
  if (saves) wall_clock_.SaveWithCommit();
}

namespace {
template <class F>
void GuardService(Log& log, std::string_view what, F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    log.Error(fmt::format("{}: {}", what, e.what()));
  } catch (...) {
    log.Error(fmt::format("{}: unknown error", what));
  }
}
}  // namespace

void Engine::RunServices() {
  web_.Poll();
  ++ticking_;
  const std::size_t count = tickers_.size();  // added while ticking: from the next frame
  for (std::size_t i = 0; i < count; ++i) {
    Ticker& t = *tickers_[i];
    if (!t.removed) GuardService(log_, t.name, [&] { t.tick(clock_.realSeconds); });
  }
  if (--ticking_ == 0) {
    tickers_.erase(std::remove_if(tickers_.begin(), tickers_.end(), [](auto& t) { return t->removed; }), tickers_.end());
  }
  std::vector<std::function<void()>> events = std::move(posted_);
  posted_.clear();
  for (auto& e : events) GuardService(log_, "main-thread event", e);
}

void Engine::SortLive() {
  if (!live_dirty_) return;
  live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
  std::stable_sort(live_.begin(), live_.end(), [](const Component* a, const Component* b) {
    int oa = a->Class().executionOrder, ob = b->Class().executionOrder;
    return oa != ob ? oa < ob : a->seq_ < b->seq_;
  });
  for (auto& list : steppers_) list.clear();
  for (Component* c : live_) {
    const ComponentClass& k = c->Class();
    if (k.physicsStep) steppers_[0].push_back(c);
    if (k.frame) steppers_[1].push_back(c);
    if (k.afterFrame) steppers_[2].push_back(c);
  }
  live_dirty_ = false;
}

void Engine::RunStarts() {
  // Starts queued while starting (an OnStart that shows an object) run in the same phase.
  while (!start_queue_.empty()) {
    std::vector<Ref<Component>> batch = std::move(start_queue_);
    start_queue_.clear();
    // Components destroyed since they were queued are gone: never look at them.
    batch.erase(std::remove_if(batch.begin(), batch.end(), [](const Ref<Component>& r) { return !r; }), batch.end());
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
      const Component* x = a.get_unchecked();
      const Component* y = b.get_unchecked();
      int oa = x->Class().executionOrder, ob = y->Class().executionOrder;
      return oa != ob ? oa < ob : x->seq_ < y->seq_;
    });
    for (auto& r : batch) {
      Component* c = r.get();
      if (c == nullptr) continue;
      c->start_queued_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      Guard(*c, "OnStart", [&] { c->OnStart(); });
    }
  }
}

void Engine::RunPhysics() {
  const float step = clock_.physicsStepSeconds;
  // Steps whose start time game time has reached; physicsSeconds counts in whole steps so it
  // never drifts.
  while (static_cast<double>(clock_.physicsSteps + 1) * step <= clock_.gameSeconds + 1e-9) {
    ++clock_.physicsSteps;
    clock_.physicsSeconds = static_cast<double>(clock_.physicsSteps) * step;
    RunSteppers(Step::Physics);
    for (const TriggerContact& t : physics_->Step(step)) {
      DispatchTrigger(t.trigger, t.triggerBody, t.other, t.began);
      DispatchTrigger(t.other, t.otherBody, t.trigger, t.began);
    }
  }
}

// A contact reaches the collider's object and, for a collider on a child of its rigid body,
// the body's object too. A collider switched off by an earlier callback of the same step
// hears no more contacts.
void Engine::DispatchTrigger(const Ref<Collider>& self, const Ref<Rigidbody>& body, const Ref<Collider>& other,
                             bool began) {
  Collider* s = self.get();
  Collider* o = other.get();
  if (s == nullptr || o == nullptr || !s->isActiveAndEnabled() || !o->isActiveAndEnabled()) return;
  DeliverTrigger(s->object(), *o, began);
  if (Rigidbody* b = body.get(); b != nullptr && &b->object() != &s->object()) {
    DeliverTrigger(b->object(), *o, began);
  }
}

void Engine::DeliverTrigger(SceneObject& obj, Collider& other, bool began) {
  std::vector<Ref<Component>> targets;
  for (auto& c : obj.components_) targets.emplace_back(c.get());
  for (auto& r : targets) {
    Component* c = r.get();
    if (c == nullptr || !c->awoken_ || !c->object().activeInHierarchy()) continue;
    // Disabled components hear contacts too, so one can enable itself in response; an
    // enabled one hears them once it has started.
    if (c->enabled_ && !c->started_) continue;
    if (began) {
      Guard(*c, "OnTriggerBegin", [&] { c->OnTriggerBegin(other); });
    } else {
      Guard(*c, "OnTriggerEnd", [&] { c->OnTriggerEnd(other); });
    }
  }
}

void Engine::RunSteppers(Step step) {
  SortLive();
  // Components created during the loop join live_ (not this list) and wait for their OnStart;
  // one destroyed during it is only marked, and goes at the end of the frame.
  const std::vector<Component*>& list = steppers_[static_cast<int>(step)];
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (c == nullptr || !c->started_ || !c->enable_sent_) continue;
    switch (step) {
      case Step::Physics: Guard(*c, "OnPhysicsStep", [c] { c->OnPhysicsStep(); }); break;
      case Step::Frame: Guard(*c, "OnFrame", [c] { c->OnFrame(); }); break;
      case Step::AfterFrame: Guard(*c, "OnAfterFrame", [c] { c->OnAfterFrame(); }); break;
    }
  }
}

void Engine::RunDelayedCalls() {
  delayed_.RunDue(clock_.gameSeconds, clock_.unscaledSeconds, [this](Component& c, const std::string& op) {
    Guard(c, op, [&] { c.CallOperation(op); });
  });
}

void Engine::FlushDestroys() {
  // An OnDestroyed may destroy more; those go in the same frame, within reason.
  for (int round = 0; round < 8 && !destroy_queue_.empty(); ++round) {
    std::vector<Ref<SceneObject>> queue = std::move(destroy_queue_);
    destroy_queue_.clear();
    std::vector<SceneObject*> roots;
    for (auto& r : queue) {
      if (SceneObject* o = r.get()) roots.push_back(o);
    }
    DestroyNow(roots, true);
  }
}

}  // namespace gy
