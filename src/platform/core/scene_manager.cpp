#include "platform/core/scene_manager.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/engine.h"

namespace gy {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), survivors_(std::make_unique<Scene>(engine, "Survivors", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) {
  if (BuildIndexOf(name) >= 0) throw EngineError("scene '" + name + "' is registered twice");
  registry_.push_back({std::move(name), std::move(builder)});
}

int SceneManager::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < registry_.size(); ++i) {
    if (registry_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& SceneManager::NameOf(int buildIndex) const {
  CheckIndex(buildIndex, registry_.size(), "scenes in the build");
  return registry_[static_cast<std::size_t>(buildIndex)].name;
}

// Nothing of a half-built scene stays: its objects, and the ones its builder made survivors
// (or hung under survivors), go without callbacks, since none of them was created yet. The
// scene stays loaded, empty: the old scenes ended before the build, and the survivors go on.
void SceneManager::DiscardBuild(Scene& scene, const std::vector<SceneObject*>& survivedBefore) {
  std::vector<SceneObject*> made = scene.roots();
  const std::unordered_set<SceneObject*> before(survivedBefore.begin(), survivedBefore.end());
  for (SceneObject* o : survivors_->AllObjects()) {
    if (before.count(o) == 0) made.push_back(o);
  }
  engine_.DestroyNow(made, false);
}

int SceneManager::CheckedIndex(std::string_view name) const {
  int i = BuildIndexOf(name);
  if (i < 0) {
    throw EngineError(fmt::format("scene '{}' couldn't be loaded because it is not in the build", name));
  }
  return i;
}

void SceneManager::LoadScene(std::string_view name) { LoadScene(CheckedIndex(name)); }

void SceneManager::LoadScene(int buildIndex) {
  CheckIndex(buildIndex, registry_.size(), "scenes in the build");
  pending_index_ = buildIndex;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  return LoadSceneAsync(CheckedIndex(name));
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  CheckIndex(buildIndex, registry_.size(), "scenes in the build");
  auto op = std::make_shared<SceneLoad>();
  op->scene_ = registry_[static_cast<std::size_t>(buildIndex)].name;
  op->build_index_ = buildIndex;
  async_.push_back(op);
  return op;
}

void SceneManager::LoadFirstScene() {
  if (registry_.empty()) throw EngineError("no scene is registered");
  // From inside a frame (or a switch), loading at once would free the caller while it runs.
  if (engine_.inFrame() || switching_) {
    pending_index_ = 0;
    return;
  }
  SwitchTo(0);
}

Scene* SceneManager::GetActiveScene() const { return loaded_.empty() ? nullptr : loaded_.front().get(); }

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : loaded_) out.push_back(s.get());
  return out;
}

std::string SceneManager::pendingScene() const {
  return pending_index_ >= 0 ? registry_[static_cast<std::size_t>(pending_index_)].name : std::string();
}

void SceneManager::EndOfFrame() {
  // Asynchronous loads advance one step per frame; the first that is ready and allowed to
  // activate becomes the switch of this frame (a direct load asked for this frame wins).
  std::shared_ptr<SceneLoad> activating;
  for (auto& op : async_) {
    if (op->done_ || op->cancelled_) continue;
    if (op->frames_loaded_ < asyncLoadFrames) ++op->frames_loaded_;
    op->progress_ = std::min(0.9f, 0.9f * static_cast<float>(op->frames_loaded_) / static_cast<float>(std::max(1, asyncLoadFrames)));
    if (!activating && op->frames_loaded_ >= asyncLoadFrames && op->switchWhenReady) activating = op;
  }
  int target = pending_index_;
  pending_index_ = -1;
  if (target < 0 && activating) target = activating->build_index_;
  if (target < 0) return;
  if (activating && target == activating->build_index_) {
    activating->progress_ = 1;
    activating->done_ = true;
  }
  // Every other load in flight is superseded by this switch.
  for (auto& op : async_) {
    if (!op->done_) op->cancelled_ = true;
  }
  async_.clear();
  SwitchTo(target);
}

void SceneManager::SwitchTo(int buildIndex) {
  const Entry& entry = registry_[static_cast<std::size_t>(buildIndex)];
  // Unload: every object of every loaded scene ends, with its callbacks.
  switching_ = true;
  std::vector<std::unique_ptr<Scene>> old = std::move(loaded_);
  loaded_.clear();
  std::vector<SceneObject*> roots;
  for (auto& s : old) {
    s->unloading_ = true;
    roots.insert(roots.end(), s->roots().begin(), s->roots().end());
  }
  engine_.DestroyNow(roots, true);
  old.clear();
  switching_ = false;

  auto scene = std::make_unique<Scene>(engine_, entry.name, buildIndex);
  Scene& ref = *scene;
  loaded_.push_back(std::move(scene));
  // What survived before the build: anything else among the survivors afterwards was made by
  // this builder.
  const std::vector<SceneObject*> survivedBefore = survivors_->AllObjects();
  ++engine_.building_;
  std::string failure;
  bool failed = false;
  try {
    entry.builder(ref);
  } catch (const std::exception& e) {
    failed = true;
    failure = e.what();
  } catch (...) {
    failed = true;
    failure = "unknown error";
  }
  --engine_.building_;
  if (failed) {
    DiscardBuild(ref, survivedBefore);
    engine_.log().Error(fmt::format("Scene '{}': builder raised: {}", entry.name, failure));
    return;
  }
  engine_.CreateObjects(ref.AllObjects());
  // Objects the builder marked to survive have moved out of the scene; they are created too.
  engine_.CreateObjects(survivors_->AllObjects());
  engine_.log().Info(fmt::format("scene '{}' loaded", entry.name));
}

}  // namespace gy
