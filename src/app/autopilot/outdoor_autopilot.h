// OutdoorAutopilot: plays an outdoor mission of "OutdoorEnv" (levels 2 and 13) as a player
// would.
//
// It takes over with every finger off the walking and driving controls, then every frame
// looks at what the screen shows and does what a player does next:
//   - a full-screen ad is up: watch it, and close it once its time is up (the simulated
//     networks' "ads finish", done as a player does it); the pause panel: press Resume; the
//     driving tutorial: close it; a shop message (not enough coins, purchase not complete):
//     press its OK;
//   - the walking controls are shown: walk to the zone shown for the character (the truck's
//     door at the start, the shop's entrance, the truck at the shop), along a path planned
//     round the solid colliders near the way;
//   - the driving controls are shown with the truck: drive along the route, the scene's
//     `CheckPoints` (in their order to the shop, backwards to the garage), then into the
//     parking zone shown; it steers toward the next point, slows before it so as to take the
//     turn there, stops inside the parking zone and stays, backs up when the truck is
//     blocked and presses "right it" when it lies tipped over (truck_driver.h holds the
//     pedals and the steering of the scheme on screen);
//   - the shop is open: buy each part not bought yet, with coins while the shop's counter
//     shows the price (the part's coins button, then the confirmation's buy button), else
//     with its video button; then the back button;
//   - a cut-scene, the celebration: wait.
// Getting in and out follow by themselves from the zones and the parkings. The mission is
// done when the completion panel shows; the failure panel, a walk or a drive that cannot go
// on, or a part that neither coins nor a video buy raise DriverError naming the stage, the
// goal and where the character or the truck stands.
#pragma once

#include "app/autopilot/mission_autopilot.h"

namespace gy {

// "outdoor": on while the outdoor HUD is in the active scene.
MissionAutopilotKind OutdoorAutopilotKind();

}  // namespace gy
