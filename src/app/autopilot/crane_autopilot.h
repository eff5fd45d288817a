// CraneAutopilot: plays a crane mission of "garage_scene" as a player would.
//
// It takes over with every finger off the controls (a button a script left held is let go),
// then every frame looks at what the screen shows and does what a player does next:
//   - a tutorial is up: press its close button; the pause panel is up: press Resume;
//   - the walking controls are shown: walk to the current job's goal, the pick point of the
//     marker shown for it (`JobsPark`[JobNo], child 0), then the drop point in the marker the
//     pick shows (child 1), along a path planned round the garage's solid colliders, and
//     press the action button that entering the point shows;
//   - the crane controls are shown (a crane job, after the seat was taken): hold the crane's
//     buttons to bring the magnet to the level's loose part and, once the part hangs under
//     it, to the part's destination on the car (crane_solver.h plans how long to hold each);
//   - a close-up, the celebration, a loading cover: wait.
// Buttons are pressed and held through the driver's own check (driver_commands.h), so a
// hidden or covered one is never pressed. The mission is done when the completion panel
// shows; the failure panel, a goal it cannot reach or a crane pose that does not touch its
// target raise DriverError naming the job, the goal and where the character stands.
#pragma once

#include "app/autopilot/mission_autopilot.h"

namespace gy {

// "crane": on while the garage's HUD is in the active scene.
MissionAutopilotKind CraneAutopilotKind();

}  // namespace gy
