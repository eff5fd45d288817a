// HelpSlide: shows the help panel's Animator flag "Help" on screen. Open, the panel stands at
// its place; collapsed, it slides off to the left (or up) until only its edge with the button
// that opens it again shows. The buttons follow the flag: the close button while open, the
// open button while collapsed, whoever set it (a button, or a HUD setting it for a new text).
// Which value of the flag means open is the HUD's: the outdoor panel opens on true; the
// garage's, which comes down from the top of the screen into view, is open while it is false.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/ref.h"

namespace gy {

class SceneObject;

class HelpSlide final : public ComponentOf<HelpSlide> {
 public:
  static constexpr std::string_view kClassName = "HelpSlide";
  static constexpr std::string_view kFlag = "Help";

  Ref<SceneObject> openButton;
  Ref<SceneObject> closeButton;
  float shown = 70;     // of the panel's width left on screen when collapsed, in canvas units
  // On a narrow canvas, where the panel stands under the top bar: how much of it stays below
  // its place there when collapsed (negative: it slides as far as on a wide canvas).
  float compactShown = -1;
  float seconds = 0.3f; // a slide's length
  bool openWhen = true;  // the flag's value that means open
  bool collapseUp = false;  // slides up off the top instead of left off the side

  // The panel's offset from its open place now (0 open, negative collapsed).
  float offset() const { return offset_; }

  void OnStart() override;
  void OnFrame() override;

 private:
  float open_ = 0;  // the panel's own place along the axis it slides on
  float compactOpen_ = 0;  // the same in its place on a narrow canvas
  float offset_ = 0;
  float collapsed_ = 0;  // 0 open, 1 collapsed, between while it slides
};

}  // namespace gy
