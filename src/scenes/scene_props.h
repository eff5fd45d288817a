// Scenery as data: the "props" section of a scene's data file (assets/garage.json,
// assets/outdoor.json) names kinds of prop (a look and, for what a player bumps into, a solid
// size) and where each one stands. The builders loop over it; assets/models.json gives each
// prop object its model node, the look is its stand-in.
//
//   const SceneProps props = SceneProps::Load(engine.assetsDir() + "/garage.json", engine.log());
//   BuildProps(scene, props);   // a root "Props", one object per placed prop, by its name
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "crane/garage_data.h"  // PartLook
#include "platform/core/scene.h"

namespace gy {

class Log;

struct PropKind {
  std::string name;  // "ToolChest": also the model node the entries name
  PartLook look;     // the stand-in, centred on the prop's box
  // The solid box a player or a vehicle meets, standing on the prop's base; none when it hangs
  // overhead or is walked under.
  std::optional<Vector3> solid;
  bool hangs = false;  // its position is where it hangs from, not its base
};

struct PlacedProp {
  std::string name;  // unique in the scene: the object's name
  std::string kind;
  Vector3 position{0};
  float yaw = 0;  // degrees, clockwise seen from above
};

struct SceneProps {
  std::vector<PropKind> kinds;
  std::vector<PlacedProp> placed;

  const PropKind* Kind(const std::string& name) const;
  // The box a placed prop fills, as its footprint's corners' reach: its middle, its half size
  // turned by its yaw onto the axes (x, z) and its height range.
  struct Footprint {
    Vector3 middle{0};
    float halfX = 0, halfZ = 0, bottom = 0, top = 0;
  };
  Footprint FootprintOf(const PlacedProp& p) const;

  // Entries that are wrong are logged, one line each, and left out; a missing section reads as
  // no props.
  static SceneProps Load(const std::string& path, Log& log);
  static SceneProps ParseText(const std::string& json, const std::string& source, Log& log);
};

// A root object "Props" with one object per placed prop: its stand-in look, its solid box.
SceneObject& BuildProps(Scene& scene, const SceneProps& props);

}  // namespace gy
