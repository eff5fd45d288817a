/*
 * Turns the "props" section of a JSON text into checked kinds and placements, then builds scene
 * objects from them. Kinds are read first, because a placement is accepted only if its kind was. A
 * wrong entry is logged with its reason and dropped while the rest carry on. BuildProps then takes
 * each prop's centre from its footprint and its look and solid box from its kind.
 */
#include "scenes/scene_props.h"

#include <cmath>
#include <map>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/base/engine_error.h"
#include "platform/base/log.h"
#include "platform/io/data_file.h"
#include "platform/io/json_values.h"
#include "platform/physics/physics.h"
#include "scenes/scene_building.h"

namespace gy {
namespace {

using nlohmann::json;
using namespace json_values;

// Metres. The coordinate limit applies on both sides of zero, the size limit to each single
// length.
constexpr float kMaxCoordinate = 1000, kMaxSize = 20;
constexpr std::size_t kMaxName = 60, kMaxEntries = 400;

std::optional<std::string> Name(const json& e) {
  const json* n = Field(e, "name");
  if (n == nullptr || !n->is_string()) return std::nullopt;
  const std::string s = n->get<std::string>();
  // It becomes an object's name and a part of a model entry's path.
  if (s.empty() || s.size() > kMaxName || s.find('/') != std::string::npos) return std::nullopt;
  return s;
}

// The checks run in order and the first to fail sets `why`. Each refusal must fill it: ParseText
// takes an empty `why` to mean a repeated name.
std::optional<PropKind> ReadKind(const json& e, std::string& why) {
  static const std::map<std::string, PrimitiveType> kShapes{
      {"box", PrimitiveType::Box}, {"cylinder", PrimitiveType::Cylinder}, {"sphere", PrimitiveType::Sphere}};
  PropKind k;
  const auto name = Name(e);
  const json* shape = Field(e, "shape");
  // A missing shape, one that is not a string and an unknown word all end as `end()`, so one test
  // below covers the three.
  const auto s = shape != nullptr && shape->is_string() ? kShapes.find(shape->get<std::string>()) : kShapes.end();
  const auto colour = ParseColour(Field(e, "colour"));
  if (!name) {
    why = fmt::format("has no name of 1 to {} characters without a '/'", kMaxName);
  } else if (s == kShapes.end()) {
    why = "has a shape that is not box, cylinder or sphere";
  } else if (!ReadVec3(Field(e, "size"), 0.01f, kMaxSize, k.look.size)) {
    why = fmt::format("has no size of three lengths from 0.01 to {} m", kMaxSize);
  } else if (!colour) {
    why = "has no colour \"#rrggbb\"";
  } else {
    k.name = *name;
    k.look.shape = s->second;
    k.look.color = *colour;
    // Optional: without it the prop gets no collider. One that is present but wrong refuses the
    // whole kind.
    if (const json* solid = Field(e, "solid")) {
      Vector3 size;
      if (!ReadVec3(solid, 0.01f, kMaxSize, size)) {
        why = fmt::format("has a solid that is not three lengths from 0.01 to {} m", kMaxSize);
        return std::nullopt;
      }
      k.solid = size;
    }
    const json* hangs = Field(e, "hangs");
    if (hangs != nullptr && !hangs->is_boolean()) {
      why = "has a hangs that is not true or false";
      return std::nullopt;
    }
    k.hangs = hangs != nullptr && hangs->get<bool>();
    return k;
  }
  return std::nullopt;
}

// `props` must already hold its kinds. A placement of a kind that was refused is therefore refused
// too.
std::optional<PlacedProp> ReadPlaced(const json& e, const SceneProps& props, const std::set<std::string>& names,
                                     std::string& why) {
  PlacedProp p;
  const auto name = Name(e);
  const json* kind = Field(e, "kind");
  if (!name) {
    why = fmt::format("has no name of 1 to {} characters without a '/'", kMaxName);
  } else if (names.count(*name)) {
    why = fmt::format("has the name {} of an earlier prop", *name);
  } else if (kind == nullptr || !kind->is_string() || props.Kind(kind->get<std::string>()) == nullptr) {
    why = "has no kind of the kinds above";
  } else if (!ReadVec3(Field(e, "position"), -kMaxCoordinate, kMaxCoordinate, p.position)) {
    why = fmt::format("has no position of three numbers within {} m", kMaxCoordinate);
  } else {
    const json* yaw = Field(e, "yaw");
    if (yaw != nullptr && (!yaw->is_number() || !std::isfinite(yaw->get<double>()) || std::abs(yaw->get<double>()) > 720)) {
      why = "has a yaw that is not an angle in degrees";
      return std::nullopt;
    }
    p.name = *name;
    p.kind = kind->get<std::string>();
    p.yaw = yaw != nullptr ? yaw->get<float>() : 0;
    return p;
  }
  return std::nullopt;
}

}  // namespace

// The pointer leads into `kinds`, so it goes stale once that vector grows or is moved from.
const PropKind* SceneProps::Kind(const std::string& name) const {
  for (const PropKind& k : kinds) {
    if (k.name == name) return &k;
  }
  return nullptr;
}

// Measures the look, not the solid box. Throws for an unknown kind, which ParseText lets through
// for no placement, so this concerns props put together in code.
SceneProps::Footprint SceneProps::FootprintOf(const PlacedProp& p) const {
  const PropKind* k = Kind(p.kind);
  if (k == nullptr) throw EngineError(fmt::format("prop {} has no kind {}", p.name, p.kind));
  const Vector3 s = k->look.size;
  // Absolute values make the reach the same for any turn direction. A 4 by 1 m look at yaw 90 has
  // c = 0 and n = 1, giving halfX 0.5 and halfZ 2.
  const float a = glm::radians(p.yaw), c = std::abs(std::cos(a)), n = std::abs(std::sin(a));
  Footprint f;
  f.halfX = (c * s.x + n * s.z) / 2;
  f.halfZ = (n * s.x + c * s.z) / 2;
  // Hanging from y = 3 with a height of 0.5, a prop spans 2.5 to 3 and its middle is at 2.75.
  f.bottom = k->hangs ? p.position.y - s.y : p.position.y;
  f.top = f.bottom + s.y;
  f.middle = {p.position.x, (f.bottom + f.top) / 2, p.position.z};
  return f;
}

SceneProps SceneProps::ParseText(const std::string& text, const std::string& source, Log& log) {
  SceneProps out;
  // With exceptions off, text that does not parse gives a discarded value, which is not an object,
  // and so ends as no props.
  const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  const json* section = doc.is_object() ? Field(doc, "props") : nullptr;
  if (section == nullptr) return out;
  const json* kinds = Field(*section, "kinds");
  const json* placed = Field(*section, "placed");
  if (kinds == nullptr || !kinds->is_array() || placed == nullptr || !placed->is_array()) {
    log.Errorf("SceneProps: {}: props needs the arrays kinds and placed; no props are placed", source);
    return out;
  }
  for (std::size_t i = 0; i < kinds->size() && i < kMaxEntries; ++i) {
    std::string why;
    // A well-formed kind whose name is taken also lands in the else branch, with `why` still
    // empty. The earlier kind stays.
    if (auto k = ReadKind((*kinds)[i], why); k && out.Kind(k->name) == nullptr) {
      out.kinds.push_back(std::move(*k));
    } else {
      log.Errorf("SceneProps: {}: props kind {} {}; it is left out", source, i, why.empty() ? "repeats an earlier kind's name" : why);
    }
  }
  // Holds accepted names only, so a refused entry leaves its name free for a later one.
  std::set<std::string> names;
  for (std::size_t i = 0; i < placed->size() && i < kMaxEntries; ++i) {
    std::string why;
    if (auto p = ReadPlaced((*placed)[i], out, names, why)) {
      // Has to come before the move below, which empties the name.
      names.insert(p->name);
      out.placed.push_back(std::move(*p));
    } else {
      log.Errorf("SceneProps: {}: placed prop {} {}; it is left out", source, i, why);
    }
  }
  // Refused entries count towards the limit as well, since the loops stop by index: 400 entries
  // pass, the 401st is not read.
  if (kinds->size() > kMaxEntries || placed->size() > kMaxEntries) {
    log.Errorf("SceneProps: {}: more than {} entries; the rest are left out", source, kMaxEntries);
  }
  return out;
}

SceneProps SceneProps::Load(const std::string& path, Log& log) {
  std::string text, why;
  if (!ReadDataFile(path, text, &why)) {
    log.Errorf("SceneProps: {}; no props are placed", why);
    return {};
  }
  return ParseText(text, path, log);
}

// The root is made even when there are no props.
SceneObject& BuildProps(Scene& scene, const SceneProps& props) {
  SceneObject& root = scene.CreateObject("Props");
  for (const PlacedProp& p : props.placed) {
    const SceneProps::Footprint f = props.FootprintOf(p);  // raises for a prop of no kind
    // Cannot be null here, as FootprintOf has already thrown for an unknown kind.
    const PropKind& kind = *props.Kind(p.kind);
    // Centred on its box, as the stand-in and the model node are.
    SceneObject& o = build::Part(scene, p.name, &root, kind.look.shape, kind.look.color, f.middle, kind.look.Scale(), {0, p.yaw, 0});
    if (kind.solid) {
      // In the object's scaled space: the solid box stands on the prop's base.
      const Vector3 scale = kind.look.Scale(), size = *kind.solid;
      // The collider is scaled with its object, so lengths in metres are divided by that scale
      // first.
      auto& solid = o.AddComponent<BoxCollider>();
      solid.size = size / scale;
      // Lowers the box from the look's centre until both bases meet. With a look 2 high, a solid 1
      // high and scale.y 2, the centre is (1 - 2) / 2 / 2 = -0.25 and the half height 0.25, so the
      // bottom is at -0.5, the look's base.
      solid.center = {0, (size.y - kind.look.size.y) / 2 / scale.y, 0};
    }
  }
  return root;
}

}  // namespace gy
