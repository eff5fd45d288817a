// DebugOverlay: the F1 developer windows, drawn with Dear ImGui over the game: the loaded
// scenes' object trees with their active flags, the selected object's components with the
// fields every component shows (class, enabled, transform, a widget's text or value, ...),
// the preference store, the latest log lines, and the clocks (time scale, frame time). It
// only reads the core; while it is open and the pointer is over one of its windows, the
// game does not see the mouse.
#pragma once

#include <string>

#include "platform/base/ref.h"

union SDL_Event;
struct SDL_Window;

namespace gy {
class Engine;
class SceneObject;
}  // namespace gy

namespace gy::desktop {

class DebugOverlay {
 public:
  DebugOverlay() = default;
  ~DebugOverlay();
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  bool Init(SDL_Window* window, void* glContext, std::string* error);
  // Returns whether ImGui took the event (the game should not see it).
  bool ProcessEvent(const SDL_Event& event);
  void Toggle() { visible_ = !visible_; }
  bool visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  void Draw(Engine& engine, float frameMilliseconds);
  bool wantsMouse() const;

 private:
  void ObjectTree(SceneObject& o);
  void Inspector();
  bool ready_ = false;
  bool visible_ = false;
  Ref<SceneObject> selected_;
  float frame_ms_smoothed_ = 0;
};

}  // namespace gy::desktop
