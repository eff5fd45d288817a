// Widgets for the UI tests: a canvas root and widgets placed by their rectangle in reference
// pixels, the way the game's scene builders place theirs.
#pragma once

#include <string>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace gy::test {

// A canvas root for test widgets.
inline SceneObject& MakeCanvas(Scene& s, int sortingOrder = 0) {
  SceneObject& o = s.CreateObject("Canvas");
  o.AddComponent<Canvas>().sortingOrder = sortingOrder;
  o.AddComponent<RectTransform>();
  return o;
}

// A widget at (x, y) with size (w, h) in reference pixels from the canvas's top-left.
inline SceneObject& MakeWidget(Scene& s, SceneObject& parent, const std::string& name, Rect r) {
  SceneObject& o = s.CreateObject(name, &parent);
  o.AddComponent<RectTransform>().Anchored({0, 0}, {r.x, r.y}, {r.width, r.height});
  return o;
}

}  // namespace gy::test
