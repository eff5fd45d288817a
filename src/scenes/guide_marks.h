// The guide's pieces in a mission scene: the beacon (a see-through column standing on the
// goal, a chevron of two bars above it) and, on the HUD canvas, the edge pointer with its
// distance; outdoors the small map and the turn sign; in the looks of assets/guide.json. The
// mission wires the guide's `goal` itself.
#pragma once

#include "platform/core/scene.h"

namespace gy {

class Guide;
class OutdoorData;
class RouteMap;

// Built after the HUD's walking and action controls and before its panels, so the panels and
// the loading cover lie over the pointer.
Guide& BuildGuide(Scene& scene, SceneObject& canvas);

// The outdoor HUD's small map in its corner of `parent` (the main HUD: it hides with it in
// the shop), from the map's roads and check points, marking `guide`'s goal; the turn sign
// at the top, under the objective. The pointer keeps clear of the map.
RouteMap& BuildRouteMap(Scene& scene, SceneObject& parent, const OutdoorData& map, Guide& guide);

}  // namespace gy
