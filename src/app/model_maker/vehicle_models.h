// The vehicles outside the garage's jobs: the showroom's four (vehicles.glb, a node per body
// part of each, "Vehicle0Body" ...) and the outdoor truck (truck.glb), shaped within the
// sizes their builders give the stand-in boxes and cylinders.
#pragma once

#include "app/model_maker/model.h"

namespace gy::model_maker {

ModelFile BuildShowroomVehicles();
ModelFile BuildTruck();

}  // namespace gy::model_maker
