#include "platform/desktop/sanitizer_support.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <initializer_list>

// What the graphics and sound stacks keep for the life of the process is theirs; these
// libraries' own allocations are not reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libLLVM\nleak:libgallium\nleak:swrast_dri\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libglapi\n"
         "leak:libdbus\nleak:libfontconfig\nleak:libX11\nleak:libxcb\nleak:libasound\nleak:libpulse\n";
}
#endif

namespace gy::desktop {

#if defined(__SANITIZE_ADDRESS__)
namespace {
int Pin(dl_phdr_info* info, size_t, void*) {
  const char* name = info->dlpi_name;
  if (name == nullptr || *name == '\0') return 0;
  for (const char* part : {"/dri/", "libEGL", "libGLX", "libgallium", "libLLVM", "libglapi", "libGL.so"}) {
    if (std::strstr(name, part) != nullptr) {
      // RTLD_NOLOAD takes another reference to the loaded library; RTLD_NODELETE keeps it.
      dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
      break;
    }
  }
  return 0;
}
}  // namespace

void PinGraphicsDriverLibraries() { dl_iterate_phdr(Pin, nullptr); }
#else
void PinGraphicsDriverLibraries() {}
#endif

}  // namespace gy::desktop
