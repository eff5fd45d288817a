#include "platform/ui/button_keys.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/hit_test.h"

namespace gy {

namespace {

bool Lists(const Button& b, KeyCode key) { return std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end(); }

Button* TargetIn(const std::vector<UiWidget>& layout, const SceneObject& canvas, KeyCode key) {
  for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
    const Button* listed = it->object->GetComponent<Button>();
    if (listed == nullptr || !Lists(*listed, key) || !it->object->IsAtOrBelow(canvas)) continue;
    if (Button* b = ReachableButton(layout, *it)) return b;
  }
  return nullptr;
}

}  // namespace

Button* ButtonKeys::Target(KeyCode key) const {
  return TargetIn(BuildLaidOutCanvasLayout(engine()), object(), key);
}

void ButtonKeys::OnFrame() {
  const Input& in = engine().input();
  for (KeyCode key : in.keysUp()) {
    auto it = held_.find(key);
    if (it == held_.end()) continue;
    Ref<Button> button = std::move(it->second);
    held_.erase(it);
    if (Button* b = button.get()) b->PointerUp();
  }
  if (in.keysDown().empty()) return;
  // Every key's button is chosen on the screen as the frame found it, before any press acts.
  const std::vector<UiWidget> layout = BuildLaidOutCanvasLayout(engine());
  std::vector<std::pair<KeyCode, Ref<Button>>> presses;
  for (KeyCode key : in.keysDown()) {
    if (Button* b = TargetIn(layout, object(), key)) presses.emplace_back(key, b);
  }
  for (auto& [key, ref] : presses) {
    Button* b = ref.get();
    if (b == nullptr || !b->PointerDown()) continue;
    held_[key] = ref;
    b->Click();
  }
}

void ButtonKeys::OnDisable() {
  // A canvas going away lets go of what its keys held, as a hidden panel does.
  for (auto& [key, ref] : held_) {
    if (Button* b = ref.get()) b->PointerUp();
  }
  held_.clear();
}

}  // namespace gy
