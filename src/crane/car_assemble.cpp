/*
 * Picks one of two pairs of car objects from the saved job number at scene start, and offers a
 * helper that turns a mounted part to its finished look.
 */
#include "crane/car_assemble.h"

#include "core/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/instance.h"

namespace gy {

void CarAssemble::OnCreate() { PublishInstance(instance, *this); }

void CarAssemble::OnStart() {
  const bool secondCar = CarOfJob(keys::JObNo.Read(engine().prefs())) == 1;
  // All four entries are set either way, so the result does not depend on what the scene left
  // active.
  Car[0]->SetActive(!secondCar);
  Car[1]->SetActive(secondCar);
  Car[2]->SetActive(!secondCar);
  Car[3]->SetActive(secondCar);
}

void CarAssemble::ShowFitted(SceneObject& carPart) {
  carPart.SetActive(true);
  carPart.GetChild(kBeforeLookChild).SetActive(false);
  carPart.GetChild(kFittedLookChild).SetActive(true);
}

}  // namespace gy
