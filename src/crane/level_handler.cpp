#include "crane/level_handler.h"

#include <fmt/format.h>

#include "core/pref_keys.h"
#include "platform/core/engine.h"

namespace gy {
namespace {

// The saved value of `key`, clamped to first..last. A value outside can only come from a
// damaged save: one error line names the key, the value and what is used instead. An empty
// range gives `first`, so the list's own check reports the missing templates.
int SavedInRange(Engine& engine, const IntKey& key, int first, int last) {
  const int saved = key.Read(engine.prefs());
  if (last < first) return first;
  if (saved >= first && saved <= last) return saved;
  const int used = saved < first ? first : last;
  engine.log().Error(fmt::format("LevelHandler: \"{}\" {} is out of range ({} to {}); {} is used", key.name, saved,
                                 first, last, used));
  return used;
}

}  // namespace

void LevelHandler::OnCreate() {
  Engine& e = engine();
  const int level = SavedInRange(e, keys::LevelNo, kFirstLevel, Level.Length());
  e.CreateFromTemplate(PerLevel(Level, level));

  // Looked up only now, so that a marker the level template carries is found.
  VehiclePosition = e.FindByTag(kStartMarkerTag);
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  if (VehiclePosition) {
    position = VehiclePosition->transform().position();
    rotation = VehiclePosition->transform().rotation();
  } else {
    e.log().Error(fmt::format("LevelHandler: no object tagged \"{}\" in level {}; the vehicle stands at the origin",
                              kStartMarkerTag, level));
  }

  const int vehicle = SavedInRange(e, keys::WeaponNo, 0, Vehicles.Length() - 1);
  e.CreateFromTemplate(Vehicles[vehicle], position, rotation);
}

}  // namespace gy
