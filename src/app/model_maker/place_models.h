// The models of the places and people: the character (a node per limb and per cap, hand and
// boot, pivots where the game's figure has its joints), the crane (turntable, boom, arm, magnet), the garage's hall and fittings, and the
// outdoor map (roads with kerbs and markings, buildings with windows, fences, trees, the
// shop's parts).
#pragma once

#include "app/model_maker/model.h"
#include "app/model_maker/model_data.h"
#include "effects/figure_measures.h"

namespace gy::model_maker {

// The character in the measures of assets/figure.json.
ModelFile BuildCharacter(const FigureMeasures& m);
ModelFile BuildCrane();
ModelFile BuildGarage();
ModelFile BuildOutdoor(const GameData& data);

}  // namespace gy::model_maker
