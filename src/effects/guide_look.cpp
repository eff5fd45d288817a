/*
 * Builds a GuideLook by starting from the built-in values and overwriting only the entries that
 * pass their check. Of loads the text of guide.json and hands it to Parse, which looks up each
 * group and passes it to a Reader. The Reader writes straight into the look's fields, or logs an
 * error and leaves them alone. A group that is left out arrives as a null pointer and is treated
 * like a missing entry, without an error.
 */
#include "effects/guide_look.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/io/data_file.h"
#include "platform/io/json_values.h"

namespace gy {
namespace {

using nlohmann::json;
using namespace json_values;

struct Reader {
  const std::string& source;
  Log& log;

  // `out` must already hold the built-in value: it stays untouched on failure and is what the
  // error line prints. A beacon height of 150 fails the range 1 to 100, so 14 is kept and
  // reported.
  void Number(const json* group, const char* group_name, const char* name, float lo, float hi, float& out) {
    const json* v = group ? Field(*group, name) : nullptr;
    if (v == nullptr) return;  // not given: the built-in value
    // The type test comes first because get<double>() throws on a value that is not a number.
    if (v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() >= lo &&
        v->get<double>() <= hi) {
      out = v->get<float>();
      return;
    }
    log.Errorf("GuideLook: {}: {}.{} is not a number from {} to {}; {} is used", source, group_name, name, lo, hi, out);
  }
  void Colour(const json* group, const char* group_name, const char* name, Color& out) {
    // The text form carries no alpha, so the field's own is put back: a new beacon colour keeps
    // 0.55 unless "alpha" changes it.
    const float alpha = out.a;
    const json* v = group ? Field(*group, name) : nullptr;
    if (v == nullptr) return;
    if (const auto c = ParseColour(v)) {
      out = *c;
      out.a = alpha;
      return;
    }
    log.Errorf("GuideLook: {}: {}.{} is no colour \"#rrggbb\"; the built-in one is used", source, group_name, name);
  }
};

}  // namespace

std::string_view MapCornerName(MapCorner corner) {
  switch (corner) {
    case MapCorner::TopRight: return "topRight";
    case MapCorner::TopLeft: return "topLeft";
    case MapCorner::BottomRight: return "bottomRight";
    case MapCorner::BottomLeft: return "bottomLeft";
  }
  // Reached only by a value outside the enumerators.
  return "topRight";
}

GuideLook GuideLook::Parse(const std::string& text, const std::string& source, Log& log) {
  GuideLook look;
  // With exceptions off, malformed text yields a discarded value, which is no object, so syntax
  // errors also end in the branch below.
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) {
    log.Errorf("GuideLook: {}: not a JSON object; the built-in look is used", source);
    return look;
  }
  Reader r{source, log};
  const json* b = Field(root, "beacon");
  r.Number(b, "beacon", "height", 1, 100, look.beacon.height);
  r.Number(b, "beacon", "radius", 0.05f, 5, look.beacon.radius);
  r.Colour(b, "beacon", "colour", look.beacon.colour);
  r.Number(b, "beacon", "alpha", 0.05f, 1, look.beacon.colour.a);
  r.Number(b, "beacon", "chevronSize", 0.1f, 10, look.beacon.chevronSize);
  r.Number(b, "beacon", "chevronHeight", 0.5f, 100, look.beacon.chevronHeight);
  r.Number(b, "beacon", "bobHeight", 0, 5, look.beacon.bobHeight);
  r.Number(b, "beacon", "bobPerSecond", 0, 10, look.beacon.bobPerSecond);
  const json* p = Field(root, "pointer");
  r.Number(p, "pointer", "size", 24, 200, look.pointer.size);
  r.Number(p, "pointer", "margin", 0, 200, look.pointer.margin);
  r.Colour(p, "pointer", "colour", look.pointer.colour);
  r.Colour(p, "pointer", "textColour", look.pointer.textColour);
  const json* m = Field(root, "map");
  const json* corner = m ? Field(*m, "corner") : nullptr;
  bool known = false;
  // Matching against MapCornerName keeps one spelling for both directions; the comparison is
  // exact, so "TopRight" is not recognised.
  for (MapCorner c : {MapCorner::TopRight, MapCorner::TopLeft, MapCorner::BottomRight, MapCorner::BottomLeft}) {
    if (corner != nullptr && corner->is_string() && corner->get<std::string>() == MapCornerName(c)) {
      look.map.corner = c;
      known = true;
    }
  }
  // Without a match look.map.corner still has its default, top right; an absent corner is not
  // reported.
  if (!known && corner != nullptr) log.Errorf("GuideLook: {}: map.corner names no corner of the screen; the top right is used", source);
  r.Number(m, "map", "size", 80, 600, look.map.size);
  r.Number(m, "map", "compactSize", 60, 600, look.map.compactSize);
  r.Number(m, "map", "margin", 0, 200, look.map.margin);
  r.Colour(m, "map", "ground", look.map.ground);
  r.Colour(m, "map", "road", look.map.road);
  r.Colour(m, "map", "route", look.map.route);
  r.Colour(m, "map", "truck", look.map.truck);
  r.Colour(m, "map", "target", look.map.target);
  const json* t = Field(root, "turnSign");
  r.Number(t, "turnSign", "distance", 5, 300, look.turnSign.distance);
  r.Colour(t, "turnSign", "colour", look.turnSign.colour);
  return look;
}

const GuideLook& GuideLook::Of(Engine& engine) {
  return engine.Attachment<GuideLook>([&engine] {
    const std::string path = (std::filesystem::path(engine.assetsDir()) / "guide.json").string();
    std::string text, why;
    if (!ReadDataFile(path, text, &why)) {
      engine.log().Errorf("GuideLook: {}; the built-in look is used", why);
      return std::make_shared<GuideLook>();
    }
    // The path doubles as the source name in Parse's error lines.
    return std::make_shared<GuideLook>(Parse(text, path, engine.log()));
  });
}

}  // namespace gy
