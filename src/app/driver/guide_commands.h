// The driver's `guide` command: what the guide shows the player now — the current goal (its
// name, where it stands, how far the player is from it), whether its beacon is in view or
// else its pointer at the screen's edge (`onScreen`), and outdoors the HUD's small map (where
// it marks the truck, the player and the goal, and the turn sign ahead).
#pragma once

namespace gy {

class AutomationDriver;
class Engine;
class Guide;
class RouteMap;

// The scene's guide and small map (null where there is none: the menu; the garage has no map).
const Guide* FindGuide(const Engine& engine);
const RouteMap* FindRouteMap(const Engine& engine);

void AddGuideCommand(AutomationDriver& driver, Engine& engine);

}  // namespace gy
