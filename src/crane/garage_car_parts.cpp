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
  const int levelIndex = LevelIndex(level);
  if (levelIndex >= 1 && levelIndex <= 12) car1buyParts->SetActive(true);
  if (levelIndex >= 13) car2buyParts->SetActive(true);
}

}  // namespace gy
