// The driver's `models` command: every model the loaded scenes show, as the catalog knows it
// from the files' JSON chunks (no mesh is decoded), so tests and scripts see what is drawn
// without a window.
//
//   models   -> {"models": [{"scene": "garage_scene", "object": "CarAssemble/FirstCar/CarPart3/After",
//                 "file": "car.glb", "node": "Bonnet", "shown": false, "drawn": "model",
//                 "nodes": 1, "triangles": 220, "job": 3}, ...]}
//
// "drawn" is "model", or "stand-in" (the object's primitive) with the "problem"; "shown" says
// whether the object is active now; "job" names the car job whose part the object is.
#pragma once

namespace gy {

class AutomationDriver;
class Engine;

void AddModelCommands(AutomationDriver& driver, Engine& engine);

}  // namespace gy
