#include "platform/core/canvas_registry.h"

#include <algorithm>
#include <utility>

#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/canvas.h"

namespace gy {

namespace {

bool HasCanvasAbove(const SceneObject& o) {
  for (SceneObject* p = o.parent(); p != nullptr; p = p->parent()) {
    if (p->GetComponent<Canvas>() != nullptr) return true;
  }
  return false;
}

template <class List, class T>
std::ptrdiff_t IndexIn(const List& list, const T* item) {
  const auto it = std::find(list.begin(), list.end(), item);
  return it == list.end() ? -1 : it - list.begin();
}

// Where `o` comes in a walk of the loaded scenes, parents before children: the scene's rank,
// then the index among its siblings at every level from the root down. Empty when `o` is in no
// loaded scene.
std::vector<std::ptrdiff_t> HierarchyPlace(const SceneObject& o, const std::vector<const Scene*>& scenes) {
  std::vector<std::ptrdiff_t> place;
  const SceneObject* at = &o;
  for (; at->parent() != nullptr; at = at->parent()) {
    const std::ptrdiff_t i = IndexIn(at->parent()->children(), at);
    if (i < 0) return {};
    place.push_back(i);
  }
  const std::ptrdiff_t rank = IndexIn(scenes, at->scene());
  const std::ptrdiff_t root = rank < 0 ? -1 : IndexIn(scenes[static_cast<std::size_t>(rank)]->roots(), at);
  if (root < 0) return {};
  place.push_back(root);
  place.push_back(rank);
  std::reverse(place.begin(), place.end());
  return place;
}

}  // namespace

void CanvasRegistry::Add(Canvas& canvas) {
  canvases_.emplace_back(&canvas);
  ++changes_;
}

void CanvasRegistry::Drop(const std::unordered_set<const Component*>& dead) {
  const auto gone = std::remove_if(canvases_.begin(), canvases_.end(), [&](const Ref<Canvas>& c) {
    return !c || dead.count(c.get_unchecked()) != 0;
  });
  if (gone == canvases_.end()) return;
  canvases_.erase(gone, canvases_.end());
  ++changes_;
}

std::vector<Canvas*> CanvasRegistry::Roots(bool activeOnly) const {
  std::vector<const Scene*> scenes;
  for (const Scene* s : scenes_.loadedScenes()) scenes.push_back(s);
  scenes.push_back(&scenes_.survivors());
  std::vector<std::pair<std::vector<std::ptrdiff_t>, Canvas*>> placed;
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.get();
    if (c == nullptr) continue;
    const SceneObject& o = c->object();
    // The object's first canvas stands for it, as a search of its components finds it.
    if (o.GetComponent<Canvas>() != c || (activeOnly && !c->isActiveAndEnabled()) || HasCanvasAbove(o)) continue;
    std::vector<std::ptrdiff_t> place = HierarchyPlace(o, scenes);
    if (!place.empty()) placed.emplace_back(std::move(place), c);
  }
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Canvas*> out;
  out.reserve(placed.size());
  for (auto& p : placed) out.push_back(p.second);
  return out;
}

}  // namespace gy
