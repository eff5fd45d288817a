// UIBubbleEffect: the pulse of a button that calls for a press (the time reward's). Started,
// it scales the button up to EndScale and back to StartScale, every ScaleTime seconds, the
// first time ScaleTime seconds after the start. It runs on the unscaled clock, so a paused
// game's button still pulses; while the button is hidden it stands still, and it takes up
// again when the button is shown. Stopping it ends the repetition and puts the button back
// at StartScale at once.
#pragma once

#include <string_view>

#include "platform/core/component.h"

namespace gy {

class UIBubbleEffect : public ComponentOf<UIBubbleEffect> {
 public:
  static constexpr std::string_view kClassName = "UIBubbleEffect";
  static void DeclareOperations(Operations<UIBubbleEffect>& ops) {
    ops.Add("StartEffect", &UIBubbleEffect::StartEffect);
    ops.Add("StopEffect", &UIBubbleEffect::StopEffect);
    ops.Add("ScaleOnce", &UIBubbleEffect::ScaleOnce);
  }

  // --- scene settings ------------------------------------------------------------------------
  float StartScale = 1.0f;
  float EndScale = 1.15f;
  float ScaleTime = 1.0f;

  void StartEffect();
  void StopEffect();
  // One scale up and back, over ScaleTime (the repeating call runs it).
  void ScaleOnce();
  bool running() const;

  void OnFrame() override;

 private:
  void ApplyScale(float s);
  bool scaling_ = false;
  double scaling_since_ = 0;  // unscaled seconds
};

}  // namespace gy
