// Where the parts of a widget lie inside its rectangle, shared by drawing and dragging so
// what the player grabs is what they see: a Slider's fill grows from the left; a Scrollbar's
// handle is `size` of the track and moves from left to right, or (vertical) from the bottom
// up as the value goes from 0 to 1.
#pragma once

#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace gy::desktop {

Rect SliderFill(const Rect& track, float value);
float SliderValueAt(const Rect& track, Vector2 point);

Rect ScrollbarHandle(const Scrollbar& bar, const Rect& track);
// The value that puts the handle's start `grab` pixels before `point`.
float ScrollbarValueAt(const Scrollbar& bar, const Rect& track, Vector2 point, float grab);
// How far into the handle `point` lies (along the bar); negative when it is outside it.
float ScrollbarGrab(const Scrollbar& bar, const Rect& track, Vector2 point);

}  // namespace gy::desktop
