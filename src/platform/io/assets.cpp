#include "platform/io/assets.h"

#include <filesystem>
#include <system_error>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

// Under node the program is the script node runs: /proc/self/exe, read through node's file
// system, is node itself. In a browser there is no program file (the page names its assets).
// Writes the script's path into `out` (at most `size` bytes) and returns its length in bytes.
EM_JS(int, gy_program_file, (char* out, int size), {
  var path = typeof __filename === "string" ? __filename : "";
  stringToUTF8(path, out, size);
  return lengthBytesUTF8(path);
});
#endif

namespace gy {
namespace {

namespace fs = std::filesystem;

fs::path ProgramFile(std::error_code& ec) {
#if defined(__EMSCRIPTEN__)
  std::string path(4096, '\0');
  const int length = gy_program_file(path.data(), static_cast<int>(path.size()));
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
    ec = std::make_error_code(std::errc::no_such_file_or_directory);
    return {};
  }
  path.resize(static_cast<std::size_t>(length));
  return path;
#else
  return fs::read_symlink("/proc/self/exe", ec);
#endif
}

}  // namespace

std::string FindAssetsDir() {
  std::error_code ec;
  const fs::path exe = ProgramFile(ec);
  if (ec) return {};
  const fs::path dir = exe.parent_path();
  for (const fs::path& candidate : {dir / ".." / GEARYARD_INSTALL_DATA_DIR, dir / "assets"}) {
    if (fs::is_regular_file(candidate / "settings.json", ec)) return fs::weakly_canonical(candidate, ec).string();
  }
  return {};
}

std::string FindModelsDir() {
  std::error_code ec;
#if defined(__EMSCRIPTEN__)
  if (fs::is_directory("/models", ec)) return "/models";
#endif
  const fs::path exe = ProgramFile(ec);
  if (!ec) {
    const fs::path dir = exe.parent_path();
    for (const fs::path& candidate : {dir / "models", dir / ".." / GEARYARD_INSTALL_DATA_DIR / "models"}) {
      if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
    }
  }
#if defined(__EMSCRIPTEN__)
  // Under node the script's own path is not always known (an ES module has no __filename):
  // the build folder it runs in holds the generated models.
  ec.clear();
  const fs::path here = fs::current_path(ec) / "models";
  if (!ec && fs::is_directory(here, ec)) return fs::weakly_canonical(here, ec).string();
#endif
  return {};
}

}  // namespace gy
