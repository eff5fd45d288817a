// SceneLoad: a scene load in progress. Its raw progress climbs from 0 to 0.9 over
// several frames while the scene "loads", holds at 0.9 until activation is allowed, and the
// scene switch happens at the end of that frame, when progress becomes 1 and isDone true.
#pragma once

#include <memory>
#include <string>

#include "platform/base/engine_error.h"
#include "platform/timing/sequence.h"

namespace gy {

class SceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool switchWhenReady = true;
  const std::string& sceneName() const { return scene_; }

 private:
  friend class SceneManager;
  std::string scene_;
  int build_index_ = -1;
  int frames_loaded_ = 0;
  float progress_ = 0;
  bool done_ = false;
  bool cancelled_ = false;
};

inline WaitUntil WaitFor(std::shared_ptr<SceneLoad> op) {
  if (!op) throw MissingReferenceError("WaitFor: the scene load operation is not set");
  return WaitUntil([op = std::move(op)] { return op->isDone(); });
}

}  // namespace gy
