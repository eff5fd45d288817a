// The layers link in one direction (engine <- sdk <- game <- app; desktop on the sdk), but a
// header include crosses a library line without the linker noticing. This reads every
// source file's project includes and names each one that points the wrong way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSrc = fs::path(GEARYARD_SOURCE_DIR) / "src";

// The layer of a project path such as "platform/core/engine.h" or "menu/menu_manager.cpp".
std::string LayerOf(const std::string& path) {
  static const std::vector<std::string> engine = {"core", "timing", "physics", "render", "ui", "io", "device", "web"};
  if (path.rfind("platform/", 0) == 0) {
    const std::string room = path.substr(9, path.find('/', 9) - 9);
    if (room == "sdk") return "sdk";
    if (room == "desktop") return "desktop";
    for (const std::string& r : engine) {
      if (room == r) return "engine";
    }
    return "platform/" + room;  // a room the rules do not know: always reported
  }
  if (path.rfind("app/", 0) == 0) return "app";
  return "game";
}

// Which layers each layer may include.
bool MayInclude(const std::string& from, const std::string& to) {
  if (from == to) return true;
  if (from == "sdk") return to == "engine";
  if (from == "game") return to == "engine" || to == "sdk";
  if (from == "desktop") return to == "engine" || to == "sdk";
  if (from == "app") return to != "app";
  return false;  // the engine includes nothing above it
}

struct Include {
  std::string file, target;
};

std::vector<Include> ProjectIncludes() {
  static const std::regex kLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(kSrc)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), kSrc).generic_string();
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (std::regex_search(line, m, kLine) && fs::exists(kSrc / m[1].str())) out.push_back({file, m[1].str()});
    }
  }
  return out;
}

TEST(IncludeDirectionTest, TheRulesThemselves) {
  const struct { const char* from; const char* to; bool allowed; } cases[] = {
      {"platform/core/engine.cpp", "platform/timing/sequence.h", true},
      {"platform/core/engine.cpp", "platform/sdk/ad_services.h", false},
      {"platform/io/settings.cpp", "core/level_table.h", false},
      {"platform/sdk/ad_unit.h", "platform/core/engine.h", true},
      {"platform/sdk/ad_unit.h", "services/ads_loader.h", false},
      {"platform/desktop/ad_view.h", "platform/sdk/ad_services.h", true},
      {"platform/desktop/ad_view.h", "menu/menu_manager.h", false},
      {"services/ads_loader.cpp", "platform/sdk/ad_services.h", true},
      {"menu/menu_manager.cpp", "app/program.h", false},
      {"menu/menu_manager.cpp", "platform/desktop/window.h", false},
      {"app/program.cpp", "platform/desktop/desktop_client.h", true},
      {"platform/newroom/x.h", "platform/core/engine.h", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MayInclude(LayerOf(c.from), LayerOf(c.to)), c.allowed) << c.from << " -> " << c.to;
  }
}

TEST(IncludeDirectionTest, NoSourceFileIncludesALayerAboveIts) {
  const std::vector<Include> includes = ProjectIncludes();
  ASSERT_GT(includes.size(), 100u) << "the source tree was not found at " << kSrc;
  for (const Include& inc : includes) {
    EXPECT_TRUE(MayInclude(LayerOf(inc.file), LayerOf(inc.target)))
        << inc.file << " (" << LayerOf(inc.file) << ") includes " << inc.target << " (" << LayerOf(inc.target) << ")";
  }
}

}  // namespace
