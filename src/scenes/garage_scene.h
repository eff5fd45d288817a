// The crane missions' scene, "garage_scene": one scene for every crane level, built from the
// campaign data (assets/garage.json, GarageData). The builder loops over the data's levels and
// jobs and does the wiring: the level and vehicle templates of LevelHandler, the two cars with
// one part per job (CarAssemble), the loose parts (GarageCarParts), the job markers with their
// pick and drop points (JobHandler), the crane (BotScript, Magnit), the walking character
// (Player_Controller) with its cameras, and the HUD (UIManager, garage_hud.h).
#pragma once

#include "platform/core/scene.h"

namespace gy {

void BuildGarageScene(Scene& scene);

}  // namespace gy
