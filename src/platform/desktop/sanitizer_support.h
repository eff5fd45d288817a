// Under AddressSanitizer only: the GL driver's libraries (Mesa's DRI driver, EGL, LLVM) are
// pinned in memory once a context exists, so their start-up allocations stay reachable and
// symbolised when LeakSanitizer looks at the end of the process, instead of being reported as
// leaks of an unloaded "<unknown module>". Every leak of the game's own code is still reported.
// In ordinary builds this does nothing.
#pragma once

namespace gy::desktop {

void PinGraphicsDriverLibraries();

}  // namespace gy::desktop
