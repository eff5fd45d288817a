// The browser's frame loop: the page calls the game once per frame, and the game never holds
// the page's only thread between frames (no loop of its own, no sleep, no wait).
//
// `AnimationFrame` runs a pass per display frame (requestAnimationFrame): the browser paces it
// and stops it in a hidden tab. `Timer` runs one every `timerMs` milliseconds (setTimeout):
// headless browsers that hold animation frames back still advance the game that way.
#pragma once

#include <functional>

namespace gy::web {

enum class LoopTiming { AnimationFrame, Timer };

// A pass gets the seconds since the one before (0 for the first) and says whether to go on.
using Pass = std::function<bool(double seconds)>;

// Starts the loop and returns at once; `ended` runs after the pass that returned false.
void StartBrowserLoop(Pass pass, LoopTiming timing, int timerMs, std::function<void()> ended);

// The page's clock, in seconds since it opened.
double PageSeconds();

}  // namespace gy::web
