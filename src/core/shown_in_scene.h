// ShownInScene: shows an object only while one scene is active and, optionally, one of its
// screens is in front. An object that survives scene changes but belongs to one screen (the
// time reward's canvas belongs to the menu's home screen) carries it on its root and names
// the child to show and hide; the root stays active, so what runs on it (the time reward's
// count) goes on in every scene.
//
// "In front" is how the scenes draw: a screen is in front while it is active and none of
// the objects after it under the same parent (dialogs, panels, loading covers) is.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/base/ref.h"

namespace gy {

class ShownInScene : public ComponentOf<ShownInScene> {
 public:
  static constexpr std::string_view kClassName = "ShownInScene";

  std::string sceneName;
  // A path from a root of that scene ("Canvas/HomePanel"); empty: the scene alone decides.
  std::string frontScreen;
  Ref<SceneObject> view;

  void OnStart() override { Apply(); }
  // A scene switched at the end of the last frame, or a dialog opened by a press between
  // two frames, is seen before the frame is drawn.
  void OnFrame() override { Apply(); }
  void OnAfterFrame() override { Apply(); }

  bool ShouldShow() const;

 private:
  void Apply();
};

}  // namespace gy
