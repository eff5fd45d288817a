#include "services/ui_bubble_effect.h"

#include <cmath>

#include "platform/core/engine.h"

namespace gy {

void UIBubbleEffect::StartEffect() {
  if (!(ScaleTime > 0) || !std::isfinite(ScaleTime)) throw EngineError("ScaleTime must be a number above 0");
  CancelCall("ScaleOnce");  // a second start restarts the rhythm instead of doubling it
  CallRepeatingRealtime("ScaleOnce", ScaleTime, ScaleTime);
}

void UIBubbleEffect::StopEffect() {
  CancelCall("ScaleOnce");
  // The running animation (up, then back) completes at once: back at the start scale.
  scaling_ = false;
  ApplyScale(StartScale);
}

bool UIBubbleEffect::running() const { return IsCallPending("ScaleOnce"); }

void UIBubbleEffect::ScaleOnce() {
  scaling_ = true;
  scaling_since_ = engine().clock().unscaledSeconds;
}

void UIBubbleEffect::OnFrame() {
  if (!scaling_) return;
  const double half = ScaleTime / 2.0;
  const double t = engine().clock().unscaledSeconds - scaling_since_;
  if (t >= ScaleTime || half <= 0) {
    scaling_ = false;
    ApplyScale(StartScale);
  } else if (t < half) {
    ApplyScale(StartScale + (EndScale - StartScale) * static_cast<float>(t / half));
  } else {
    ApplyScale(EndScale + (StartScale - EndScale) * static_cast<float>((t - half) / half));
  }
}

void UIBubbleEffect::ApplyScale(float s) { transform().SetLocalScale({s, s, s}); }

}  // namespace gy
