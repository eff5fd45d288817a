// HelpSlide: shows the help panel's Animator flag "Help" on screen. Open (true), the panel
// stands at its place; collapsed (false), it slides off to the left until only its edge with
// the button that opens it again shows. The buttons follow the flag: the close button while
// open, the open button while collapsed, whoever set it (a button, or the HUD collapsing the
// panel for a new objective).
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gy {

class SceneObject;

class HelpSlide final : public ComponentOf<HelpSlide> {
 public:
  static constexpr std::string_view kClassName = "HelpSlide";
  static constexpr std::string_view kFlag = "Help";

  Ref<SceneObject> openButton;
  Ref<SceneObject> closeButton;
  float shown = 70;     // of the panel's width left on screen when collapsed, in canvas units
  float seconds = 0.3f; // a slide's length

  // The panel's offset from its open place now (0 open, negative collapsed).
  float offset() const { return offset_; }

  void OnStart() override;
  void OnFrame() override;

 private:
  float openX_ = 0;
  float offset_ = 0;
};

}  // namespace gy
