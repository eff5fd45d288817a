// Where the game's data files (levels.json, settings.json) live.
//
// A run names them with `--assets DIR`; otherwise they are found beside the executable:
// an installed game's ../share/gearyard, or the `assets` link a build folder holds to the
// checkout's assets/. The first folder that holds settings.json wins.
#pragma once

#include <string>

namespace gy {

// The assets folder found beside the running executable; empty when there is none.
std::string FindAssetsDir();

// The folder of the generated model files found beside the running executable: a build
// folder's models/, an install's ../share/gearyard/models, the browser's packed /models;
// empty when there is none.
std::string FindModelsDir();

}  // namespace gy
