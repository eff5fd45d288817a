// The canvas layout and the hit test live in the engine's UI room (platform/ui/canvas_layout.h,
// platform/ui/hit_test.h), so the window and the headless automation driver follow one rule.
// This header keeps the client's own names for them.
#pragma once

#include "platform/ui/canvas_layout.h"
#include "platform/ui/hit_test.h"

namespace gy::desktop {

using gy::BuildCanvasLayout;
using gy::CanvasPlacement;
using gy::FindHandler;
using gy::HitTest;
using gy::IsRaycastTarget;
using gy::PlaceCanvas;
using gy::PulseScale;
using gy::UiWidget;

}  // namespace gy::desktop
