// CanvasRegistry: the canvases the engine holds, known from the moment each is added to its
// object until that object is destroyed, so that laying the screen out (canvas_layout.h), the
// window and the driver never search every object of every scene for them.
//
// The engine keeps one (`engine.canvases()`): it adds a Canvas when the component is attached,
// whatever its object's state (a hidden canvas is given the screen's shape too), and drops it in
// the same pass that ends the destroyed objects' other references. `Roots` answers in hierarchy
// order over the loaded scenes, the order of `Engine::AllObjects`, so the layout's ties keep the
// order they had when the scenes were searched.
//
//   for (Canvas* c : engine.canvases().Roots(true)) ...   // the canvases on screen
//   if (engine.canvases().changes() != seen) ...          // one came or went since
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/base/ref.h"

namespace gy {

class Canvas;
class Component;
class SceneManager;

class CanvasRegistry {
 public:
  explicit CanvasRegistry(const SceneManager& scenes) : scenes_(scenes) {}

  void Add(Canvas& canvas);
  // Drops the canvases among `dead` (components whose objects are being destroyed).
  void Drop(const std::unordered_set<const Component*>& dead);

  // The canvases with no canvas above them, in hierarchy order over the loaded scenes (the
  // active one first, the survivors last); only those active and enabled with `activeOnly`.
  // A canvas on an object outside the loaded scenes is left out.
  std::vector<Canvas*> Roots(bool activeOnly) const;
  // Counts every canvas added or dropped: a layout kept from before is stale once it moves.
  std::uint64_t changes() const { return changes_; }
  std::size_t size() const { return canvases_.size(); }

 private:
  const SceneManager& scenes_;
  std::vector<Ref<Canvas>> canvases_;
  std::uint64_t changes_ = 0;
};

}  // namespace gy
