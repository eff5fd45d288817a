// The four vehicles of the store as the scenes show them: the menu's showroom turns them on
// their stands, the garage parks the selected one beside the walking character. Built of
// primitives; the body's origin is on the floor between the wheels.
#pragma once

#include "core/pref_keys.h"
#include "platform/core/scene.h"
#include "platform/render/render.h"

namespace gy {

struct VehicleLook {
  const char* name;
  const char* details;
  int price;  // coins; the first vehicle comes with the garage
  Color color;
  Vector3 size;  // body width, height, length
};

// A new player's 3000 coins buy the first of these but not all of them.
extern const VehicleLook kVehicleLooks[kVehicleCount];

// Body, cabin, windscreen and four wheels of vehicle `index` under `vehicle`, facing its +z.
void BuildVehicleBody(Scene& scene, SceneObject& vehicle, int index);
// Gives the parts BuildVehicleBody made the models the showroom's vehicle `index` shows
// (assets/models.json's "MainMenu" entries), for a body built after its scene was, which the
// model table no longer reaches: the garage's parked vehicle.
void ShowVehicleModels(Engine& engine, SceneObject& vehicle, int index);

}  // namespace gy
