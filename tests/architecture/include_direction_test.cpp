// The layers link in one direction (engine <- sdk <- game <- app; desktop on the sdk), but a
// header include crosses a library line without the linker noticing, and inside a layer the
// rooms have an order no linker sees at all. This reads every source file's project includes
// and names each one that points the wrong way.
//
// Inside a layer, a room includes itself and the rooms of a lower rank, never a room of its
// own rank or above: rooms of one rank stay independent of each other. A folder the table
// does not know is always reported, so a new room is placed here when it is made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSrc = fs::path(GEARYARD_SOURCE_DIR) / "src";

struct Room {
  std::string_view name;   // the folder under src/
  std::string_view layer;  // engine, sdk, desktop, game or app
  int rank;                // within its layer: higher ranks may include lower ones
};

// Every room, bottom first within each layer.
constexpr Room kRooms[] = {
    // engine: the utilities that need no engine, then what the engine is made of, then the
    // pieces that sit on the object model, then the browser's stand-ins for the desktop's.
    {"platform/base", "engine", 0},    // math, errors, log, List, Ref, random numbers
    {"platform/timing", "engine", 1},  // sequences and delayed calls
    {"platform/io", "engine", 2},      // a web request's reply is awaited in a sequence
    {"platform/device", "engine", 3},  // platform services read the settings
    {"platform/core", "engine", 4},    // Engine, scene objects, components, scenes
    {"platform/render", "engine", 5},
    {"platform/physics", "engine", 6},  // the walking character feeds its Animator its speed
    {"platform/ui", "engine", 6},       // the hit test scales a button as its Animator pulses
    {"platform/web", "engine", 7},
    {"platform/sdk", "sdk", 0},
    {"platform/desktop", "desktop", 0},
    // game: rules and effects at the bottom, the outside services, the screens, then the
    // builders that wire every scene.
    {"core", "game", 0},
    {"effects", "game", 0},
    {"services", "game", 1},
    {"promo", "game", 1},
    {"menu", "game", 2},
    {"crane", "game", 2},
    {"outdoor", "game", 3},  // the garage's poses and part looks, the showroom's camera glide
    {"scenes", "game", 4},
    // app: the driver, the autopilots that play through it, the program that runs both.
    {"app/driver", "app", 0},
    {"app/autopilot", "app", 1},
    {"app/program", "app", 2},
    {"app/model_maker", "app", 0},  // a build-time program of its own, beside the game
    {"app/icon_maker", "app", 0},  // a build tool of its own: draws the icon, needs no game
};

// The room of a project path such as "platform/core/engine.h" or "app/driver/x.cpp", or null
// for a folder no rule knows (a file directly in src/app/ included).
const Room* RoomOf(std::string_view path) {
  for (const Room& r : kRooms) {
    if (path.size() > r.name.size() && path.substr(0, r.name.size()) == r.name && path[r.name.size()] == '/') return &r;
  }
  return nullptr;
}

// Which layers each layer may include besides its own.
bool LayerMayInclude(std::string_view from, std::string_view to) {
  if (from == "sdk") return to == "engine";
  if (from == "game") return to == "engine" || to == "sdk";
  if (from == "desktop") return to == "engine" || to == "sdk";
  if (from == "app") return true;
  return false;  // the engine includes nothing above it
}

// Includes that run up inside a layer on purpose.
struct Allowed {
  std::string_view fromRoom, fromExtension, target, why;
};
constexpr Allowed kUpwardOnPurpose[] = {
    {"platform/timing", ".cpp", "platform/core/component.h",
     "a call's or a sequence's owner is a Component, which the runners ask whether it still lives"},
    {"platform/core", ".cpp", "platform/physics/physics.h",
     "the engine hands each collider and body it enables to the collision world"},
    {"platform/core", ".cpp", "platform/physics/physics_world.h", "the frame runs the physics step"},
    {"platform/core", ".cpp", "platform/ui/canvas.h",
     "the engine knows each canvas from when it is added to its object, so no layout searches the scenes"},
    {"platform/render", ".cpp", "platform/physics/physics_world.h",
     "the follow camera casts a sphere in the collision world so that nothing solid hides its target"},
};

// Includes that point the wrong way today and are on their way out: each names its file and
// the room it may still reach. An entry no include uses any more is reported, so the list only
// shrinks.
struct Known {
  std::string_view file, toRoom;
};
const std::vector<Known> kKnownWrongWay = {
};

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

bool MayInclude(std::string_view file, std::string_view target) {
  const Room* from = RoomOf(file);
  const Room* to = RoomOf(target);
  if (from == nullptr || to == nullptr) return false;  // a room the rules do not know
  if (from == to) return true;
  if (from->layer != to->layer) return LayerMayInclude(from->layer, to->layer);
  if (from->rank > to->rank) return true;
  for (const Allowed& a : kUpwardOnPurpose) {
    if (a.fromRoom == from->name && EndsWith(file, a.fromExtension) && a.target == target) return true;
  }
  return false;
}

const Known* KnownWrongWay(std::string_view file, std::string_view target) {
  const Room* to = RoomOf(target);
  for (const Known& k : kKnownWrongWay) {
    if (k.file == file && to != nullptr && to->name == k.toRoom) return &k;
  }
  return nullptr;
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
      // between layers
      {"platform/core/engine.cpp", "platform/timing/sequence.h", true},
      {"platform/core/engine.cpp", "platform/sdk/ad_services.h", false},
      {"platform/io/settings.cpp", "core/level_table.h", false},
      {"platform/sdk/ad_unit.h", "platform/core/engine.h", true},
      {"platform/sdk/ad_unit.h", "services/ads_loader.h", false},
      {"platform/desktop/ad_view.h", "platform/sdk/ad_services.h", true},
      {"platform/desktop/ad_view.h", "menu/menu_manager.h", false},
      {"services/ads_loader.cpp", "platform/sdk/ad_services.h", true},
      {"menu/menu_manager.cpp", "app/program/program.h", false},
      {"menu/menu_manager.cpp", "platform/desktop/window.h", false},
      {"app/program/program.cpp", "platform/desktop/desktop_client.h", true},
      {"platform/newroom/x.h", "platform/core/engine.h", false},
      // inside the engine
      {"platform/core/engine.h", "platform/base/log.h", true},
      {"platform/base/list.h", "platform/core/scene.h", false},
      {"platform/base/ref.h", "platform/base/engine_error.h", true},
      {"platform/io/web_request.h", "platform/timing/sequence.h", true},
      {"platform/timing/sequence.h", "platform/io/web_request.h", false},
      {"platform/io/settings.cpp", "platform/core/engine.h", false},
      {"platform/timing/sequence_runner.cpp", "platform/core/component.h", true},
      {"platform/timing/sequence_runner.h", "platform/core/component.h", false},
      {"platform/timing/sequence_runner.cpp", "platform/core/engine.h", false},
      {"platform/core/engine.cpp", "platform/physics/physics_world.h", true},
      {"platform/core/engine.h", "platform/physics/physics_world.h", false},
      {"platform/core/scene.cpp", "platform/physics/rigidbody.h", false},
      {"platform/physics/character_controller.cpp", "platform/render/animator.h", true},
      {"platform/render/animator.cpp", "platform/physics/rigidbody.h", false},
      {"platform/ui/canvas.cpp", "platform/physics/rigidbody.h", false},
      {"platform/web/fetch_transport.cpp", "platform/io/web_request.h", true},
      // inside the game
      {"services/ads_loader.cpp", "core/pref_keys.h", true},
      {"core/pref_keys.cpp", "effects/typing_text.h", false},
      {"promo/promo_panel.cpp", "services/sdk_handler.h", false},
      {"menu/menu_store.cpp", "services/sdk_handler.h", true},
      {"crane/magnit.cpp", "menu/menu_manager.h", false},
      {"outdoor/outdoor_data.h", "crane/garage_data.h", true},
      {"crane/ui_manager.cpp", "outdoor/out_door_ui_manager.h", false},
      {"services/reward.cpp", "outdoor/out_door_ui_manager.h", false},
      {"scenes/outdoor_scene.cpp", "outdoor/chase_yaw.h", true},
      {"outdoor/chase_yaw.cpp", "scenes/scene_building.h", false},
      {"mission/flow.h", "core/pref_keys.h", false},
      // inside the app
      {"app/autopilot/walker.cpp", "app/driver/automation_driver.h", true},
      {"app/driver/driver_commands.cpp", "app/autopilot/walker.h", false},
      {"app/program/program.cpp", "app/autopilot/autopilot_commands.h", true},
      {"app/driver/automation_driver.cpp", "app/program/program.h", false},
      {"app/stray.cpp", "app/driver/automation_driver.h", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MayInclude(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
  }
}

TEST(IncludeDirectionTest, NoSourceFileIncludesARoomAboveIts) {
  const std::vector<Include> includes = ProjectIncludes();
  ASSERT_GT(includes.size(), 100u) << "the source tree was not found at " << kSrc;
  std::set<const Known*> used;
  for (const Include& inc : includes) {
    if (MayInclude(inc.file, inc.target)) continue;
    if (const Known* k = KnownWrongWay(inc.file, inc.target)) {
      used.insert(k);
      continue;
    }
    const Room* from = RoomOf(inc.file);
    const Room* to = RoomOf(inc.target);
    ADD_FAILURE() << inc.file << " (" << (from ? from->name : "a folder no rule knows") << ") includes " << inc.target
                  << " (" << (to ? to->name : "a folder no rule knows") << ")";
  }
  for (const Known& k : kKnownWrongWay) {
    EXPECT_TRUE(used.count(&k) != 0) << k.file << " no longer includes " << k.toRoom
                                     << ": delete its entry from kKnownWrongWay";
  }
}

}  // namespace
