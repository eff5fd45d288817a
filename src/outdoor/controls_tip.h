// ControlsTip: a help line that names the controls the player has on screen: the walking
// line while the walking pad shows, the driving line while the driving controls do. Each
// frame it writes `line` from whichever is shown (with neither it keeps the last). It sits
// on the help panel rather than on the line, which the HUD hides and shows again, so the
// line is right on the frame it comes back.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/base/ref.h"

namespace gy {

class SceneObject;
class Text;

class ControlsTip final : public ComponentOf<ControlsTip> {
 public:
  static constexpr std::string_view kClassName = "ControlsTip";

  Ref<Text> line;
  Ref<SceneObject> walking;  // the walking pad's panel
  Ref<SceneObject> driving;  // the driving controls
  std::string walkText;
  std::string driveText;

  void OnFrame() override;
};

}  // namespace gy
