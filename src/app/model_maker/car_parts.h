// The parts of the garage's two cars, one node per job, each shaped within its look's size
// and centred as the look's primitive is (a cylinder's axis along y), so the part shows
// where the game's stand-in stood. Wheels carry their tyre, rim and hub as child nodes.
#pragma once

#include "app/model_maker/model.h"
#include "app/model_maker/model_data.h"

namespace gy::model_maker {

// A wheel's tyre, rim and hub as children of `n` ("<name>Tyre", ...), its axle along y and
// alike on both faces, so it fits either side of a car.
void BuildWheel(Node& n, float diameter, float width);

// The node of one job's part, named NodeName(part.name).
Node BuildJobPart(const JobPart& part);

// car.glb (jobs before `firstJeepJob`) or jeep.glb (the rest): the parts, then the car's
// chassis under "Chassis", sized over the parts' mount points as the garage builds it.
ModelFile BuildCarFile(const std::vector<JobPart>& jobs, int car, int firstJeepJob);

}  // namespace gy::model_maker
