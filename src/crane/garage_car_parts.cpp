#include "crane/garage_car_parts.h"

#include "core/pref_keys.h"
#include "crane/car_assemble.h"
#include "platform/core/engine.h"
#include "platform/core/instance.h"

namespace gy {

void GarageCarParts::OnCreate() { PublishInstance(instance, *this); }

void GarageCarParts::OnStart() {
  const int job = keys::JObNo.Read(engine().prefs());
  const int level = keys::LevelNo.Read(engine().prefs());
  for (int i = 0; i < job; ++i) {
    GaragePart[i]->SetActive(false);
    CarAssemble::ShowFitted(*CarAssemble::instance->carParts[i]);
  }
  // Compared as levels, not as level − 1: a damaged save's lowest int has no level before it.
  if (level >= 2 && level <= 13) car1buyParts->SetActive(true);
  if (level >= 14) car2buyParts->SetActive(true);
}

}  // namespace gy
