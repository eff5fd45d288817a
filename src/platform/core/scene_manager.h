// SceneManager: the list of scenes in the build and the scenes loaded now.
//
// Scenes are registered by name; the build index is the order of registration. Loading a
// scene, by name or index, replaces every loaded scene at the end of the frame; objects
// marked KeepAcrossScenes live in a scene of their own and stay. LoadSceneAsync spreads the
// load over several frames and reports progress (see scene_load.h). A builder that raises
// leaves its scene loaded but empty, with one error line "Scene 'name': builder raised: ...".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene_load.h"
#include "platform/core/scene.h"

namespace gy {

class Engine;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Frames an asynchronous load takes to reach 0.9.
  int asyncLoadFrames = 20;

  void Register(std::string name, SceneBuilder builder);
  int sceneCountInBuildSettings() const { return static_cast<int>(registry_.size()); }
  int BuildIndexOf(std::string_view name) const;  // -1 when not in the build
  const std::string& NameOf(int buildIndex) const;

  // Raise EngineError for a scene that is not in the build.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
  // Loads the first scene of the build now (program start).
  void LoadFirstScene();

  Scene* GetActiveScene() const;
  // Loaded scenes, the active one first, without the survivors' scene.
  std::vector<Scene*> loadedScenes() const;
  Scene& survivors() { return *survivors_; }
  const Scene& survivors() const { return *survivors_; }
  // Name of the scene a switch was last requested for ("" when none is pending).
  std::string pendingScene() const;

 private:
  friend class Engine;

  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  void EndOfFrame();  // advances async loads, performs a requested switch
  void SwitchTo(int buildIndex);
  void DiscardBuild(Scene& scene, const std::vector<SceneObject*>& survivedBefore);
  int CheckedIndex(std::string_view name) const;

  Engine& engine_;
  std::vector<Entry> registry_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> survivors_;
  int pending_index_ = -1;
  bool switching_ = false;  // the old scenes are ending
  std::vector<std::shared_ptr<SceneLoad>> async_;
};

}  // namespace gy
