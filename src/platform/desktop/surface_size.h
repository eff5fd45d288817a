// SurfaceSize: the size of the GL surface the window draws into, asked of GL's own window
// system binding (GLX or EGL) rather than of SDL.
//
// SDL's idea of the window's size can run ahead of the surface: without a window manager a
// full-screen request changes SDL's size at once while the X window keeps its own, and the
// offscreen driver's surface keeps the size it was made at. Laying out and setting the
// viewport by SDL's size then draws a picture cut to the surface's corner; the surface's own
// size keeps the picture, the layout and the hit tests together.
#pragma once

namespace gy::desktop {

// The current context's draw surface, in pixels; false when there is no GLX or EGL surface
// to ask (the caller then keeps SDL's drawable size).
bool CurrentSurfaceSize(int* width, int* height);

}  // namespace gy::desktop
