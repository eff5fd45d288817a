/*
 * Starts from Linux's /proc/self/exe link, so the result does not depend on the working directory;
 * a link that cannot be read gives an empty string.
 */
#include "platform/io/assets.h"

#include <filesystem>
#include <system_error>

namespace gy {

std::string FindAssetsDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const fs::path dir = exe.parent_path();
  for (const fs::path& candidate : {dir / ".." / GEARYARD_INSTALL_DATA_DIR, dir / "assets"}) {
    if (fs::is_regular_file(candidate / "settings.json", ec)) return fs::weakly_canonical(candidate, ec).string();
  }
  return {};
}

}  // namespace gy
