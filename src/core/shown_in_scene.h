// ShownInScene: shows an object only while one scene is the active one. An object that
// survives scene changes but belongs to one screen (the time reward's canvas, which belongs
// to the menu) carries it on its root and names the child to show and hide; the root stays
// active, so what runs on it (the time reward's count) goes on in every scene.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gy {

class ShownInScene : public ComponentOf<ShownInScene> {
 public:
  static constexpr std::string_view kClassName = "ShownInScene";

  std::string sceneName;
  Ref<SceneObject> view;

  void OnStart() override { Apply(); }
  // A scene switched at the end of the last frame is seen in this frame's first phase that
  // runs game code.
  void OnFrame() override { Apply(); }

 private:
  void Apply();
};

}  // namespace gy
