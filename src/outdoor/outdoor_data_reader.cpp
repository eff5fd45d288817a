// Reading outdoor.json: every entry is checked on its own and falls back on its own; then the
// zones are checked against each other. Each problem is one error line,
// "OutdoorData: <file>: <entry> <what is wrong>; <what is used instead>".
#include <cmath>
#include <map>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "outdoor/outdoor_data.h"
#include "platform/base/log.h"
#include "platform/io/data_file.h"
#include "platform/io/json_values.h"

namespace gy {
namespace {

using nlohmann::json;
using namespace json_values;

// Also bounds the ground: it is centred on the origin, so a side may be twice this long.
constexpr float kMaxCoordinate = 1000;  // metres from the map's middle
constexpr float kMaxSize = 500;
// A list longer than kMaxEntries is refused as a whole, not cut short.
constexpr std::size_t kMaxName = 60, kMaxEntries = 400;

// The problems of one entry, joined into its one line.
struct Problems {
  std::string text;
  // Two faults read "a; b" in the log. The callers take an empty text as acceptance, so a reader
  // that rejects something has to add a problem here.
  void Add(const std::string& p) { text += (text.empty() ? "" : "; ") + p; }
  bool empty() const { return text.empty(); }
};

// An absent field leaves `out` as the caller set it: 0 for a road or building, but the built-in
// yaw for a zone or hall, for instance 180 for the garage.
bool ReadAngle(const json& e, const char* field, float& out, Problems& p) {
  const json* v = Field(e, field);
  if (v == nullptr) return true;  // no yaw: facing north
  // The type is tested first because get<double> throws on a value that is not a number. Two full
  // turns either way are accepted.
  if (!v->is_number() || !std::isfinite(v->get<double>()) || std::abs(v->get<double>()) > 720) {
    p.Add(fmt::format("has a {} that is not an angle in degrees", field));
    return false;
  }
  out = v->get<float>();
  return true;
}

void ReadColour(const json& e, const char* field, Color& out, Problems& p) {
  if (const auto c = ParseColour(Field(e, field))) {
    out = *c;
  } else {
    // Unlike a yaw, a colour may not be omitted; `out` keeps its value and the added problem makes
    // the caller reject the entry.
    p.Add(fmt::format("has no {} \"#rrggbb\"", field));
  }
}

// A pose: a position and either a rotation (Euler degrees) or a point it looks at.
void ReadPose(const json* e, Pose& out, Problems& p) {
  // Filled aside and copied at the end, so a pose that fails halfway never mixes the file's
  // position with the built-in rotation.
  Pose read;
  if (e == nullptr || !ReadVec3(Field(*e, "position"), -kMaxCoordinate, kMaxCoordinate, read.position)) {
    p.Add(fmt::format("has no position of three numbers within {} m", kMaxCoordinate));
    return;
  }
  Vector3 target;
  // A rotation wins when both fields are present. With neither, the pose keeps the rotation of a
  // new Pose, not that of the built-in anchor.
  if (const json* r = Field(*e, "rotation")) {
    if (!ReadVec3(r, -720, 720, read.rotation)) {
      p.Add("has a rotation that is not three angles in degrees");
      return;
    }
  } else if (const json* at = Field(*e, "lookAt")) {
    // A target within 1 cm of the position gives no usable direction, so it counts as a fault.
    if (!ReadVec3(at, -kMaxCoordinate, kMaxCoordinate, target) || glm::length(target - read.position) < 0.01f) {
      p.Add("has a lookAt that is not a point of three numbers away from its position");
      return;
    }
    const Vector3 d = target - read.position;
    // Yaw runs from north (+z) towards east (+x), hence x before z, and looking down is a positive
    // pitch. From (0, 3, 0) to (3, 0, 0) the difference is (3, -3, 0), which gives pitch 45 and
    // yaw 90.
    read.rotation = {glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z))), glm::degrees(std::atan2(d.x, d.z)), 0};
  }
  out = read;
}

// Shared by roads, buildings, zones and halls. Only buildings pass `named` as true; for the others
// neither a name nor a "colour" field is looked for.
void ReadBox(const json& e, OutdoorBox& out, Problems& p, bool named) {
  OutdoorBox read = out;
  if (named) {
    const json* n = Field(e, "name");
    if (n != nullptr && n->is_string() && !n->get<std::string>().empty() && n->get<std::string>().size() <= kMaxName) {
      read.name = n->get<std::string>();
    } else {
      p.Add(fmt::format("has no name of 1 to {} characters", kMaxName));
    }
  }
  if (!ReadVec3(Field(e, "position"), -kMaxCoordinate, kMaxCoordinate, read.position)) {
    p.Add("has no position of three numbers");
  }
  if (!ReadVec3(Field(e, "size"), 0.01f, kMaxSize, read.size)) p.Add(fmt::format("has no size of three lengths up to {} m", kMaxSize));
  ReadAngle(e, "yaw", read.yaw, p);
  if (named) ReadColour(e, "colour", read.color, p);
  // All fields are checked before this point so that one log line can list every fault. A single
  // one leaves `out` as it was.
  if (p.empty()) out = read;
}

void ReadZone(const json* e, OutdoorZone& out, Problems& p) {
  if (e == nullptr || !e->is_object()) {
    p.Add("is missing");
    return;
  }
  // Seeded with the zone's current values, so an omitted yaw keeps the built-in one.
  OutdoorBox box{"", out.position, out.size, out.yaw, {}};
  ReadBox(*e, box, p, false);
  // ReadBox accepts lengths from 0.01 m, but a zone needs 1 m on each side: 0.5 by 2 by 3 passes
  // there and is refused here. The size is tested only when the box was read, since otherwise it
  // is still the built-in one.
  if (p.empty() && (box.size.x < 1 || box.size.z < 1 || box.size.y < 1)) p.Add("is smaller than 1 m on a side");
  if (p.empty()) out = {box.position, box.size, box.yaw};
}

void ReadLook(const json* look, PartLook& out, Problems& p) {
  static const std::map<std::string, PrimitiveType> kShapes{
      {"box", PrimitiveType::Box}, {"cylinder", PrimitiveType::Cylinder}, {"sphere", PrimitiveType::Sphere}};
  if (look == nullptr || !look->is_object()) {
    p.Add("has no look");
    return;
  }
  PartLook read;
  const json* shape = Field(*look, "shape");
  // A shape that is absent or not a string ends up like an unknown word, at end().
  const auto s = shape != nullptr && shape->is_string() ? kShapes.find(shape->get<std::string>()) : kShapes.end();
  // The chain stops at its first fault, so a look adds at most one problem, and `out` changes only
  // when shape, size and colour are all good.
  if (s == kShapes.end()) {
    p.Add("look's shape must be box, cylinder or sphere");
  } else if (!ReadVec3(Field(*look, "size"), 0.01f, 5, read.size)) {
    p.Add("look's size must be three lengths from 0.01 to 5 m");
  } else if (const auto c = ParseColour(Field(*look, "colour"))) {
    read.shape = s->second;
    read.color = *c;
    out = read;
  } else {
    p.Add("look's colour must be \"#rrggbb\"");
  }
}

}  // namespace

// Lays the file over a complete built-in map. Each reader replaces an entry only after checking
// it, so whatever fails leaves a usable value in place.
class OutdoorDataReader {
 public:
  // The log is held by reference and has to outlive the reader.
  OutdoorDataReader(std::string source, Log& log) : source_(std::move(source)), log_(log) {}

  OutdoorData Read(const json& doc) {
    OutdoorData d = OutdoorData::Fallback();
    // Both keys are required up front because ReadGround and ReadPlaces use operator[] on a const
    // json, which is undefined for a missing key. Text that did not parse is not an object and
    // ends here too.
    if (!doc.is_object() || Field(doc, "ground") == nullptr || Field(doc, "zones") == nullptr) {
      log_.Errorf("OutdoorData: {} is not an outdoor map (no \"ground\" and \"zones\"); the built-in map is used", source_);
      return d;
    }
    ReadGround(doc, d);
    ReadList(doc, "roads", d.roads);
    ReadList(doc, "buildings", d.buildings);
    ReadHall(doc, "garage", d.garage);
    ReadHall(doc, "shop", d.shop);
    ReadPlaces(doc, d);
    ReadCheckPoints(doc, d);
    ReadParts(doc, d);
    ReadLevels(doc, d);
    // Runs after all the places are read, because an entry that fell back can clash with one that
    // did not: a file that moves the shop's entrance but has a bad "CarPickShop" pairs its own
    // entrance with the built-in zone.
    const std::string problem = ClearanceProblem(d);
    if (!problem.empty()) {
      log_.Errorf("OutdoorData: {}: {}; the built-in zones and anchors are used", source_, problem);
      UseBuiltInPlaces(d);
    }
    return d;
  }

 private:
  // `then` only words the message; the fallback itself is up to the caller, so the two have to
  // agree.
  void Fault(const std::string& entry, const std::string& what, const char* then = "its built-in entry is used") {
    log_.Errorf("OutdoorData: {}: {} {}; {}", source_, entry, what, then);
  }

  void ReadGround(const json& doc, OutdoorData& d) {
    const json& g = doc["ground"];
    Problems p;
    Vector2 size = d.groundSize;
    float s[2];
    if (ReadFloats(Field(g, "size"), 2, 40, 2 * kMaxCoordinate, s)) {
      size = {s[0], s[1]};
    } else {
      p.Add(fmt::format("has no size of two lengths from 40 to {} m", 2 * kMaxCoordinate));
    }
    // Gathered in locals because the ground is taken or refused as a whole: one bad colour also
    // discards a good size.
    Color ground = d.groundColor, fence = d.fenceColor, road = d.roadColor, truck = d.truckColor;
    ReadColour(g, "colour", ground, p);
    ReadColour(g, "fenceColour", fence, p);
    ReadColour(g, "roadColour", road, p);
    ReadColour(g, "truckColour", truck, p);
    if (!p.empty()) {
      Fault("ground", p.text);
      return;
    }
    d.groundSize = size;
    d.groundColor = ground;
    d.fenceColor = fence;
    d.roadColor = road;
    d.truckColor = truck;
  }

  // Roads and buildings: a bad entry is left out; the others stay.
  void ReadList(const json& doc, const char* field, std::vector<OutdoorBox>& out) {
    const json* list = Field(doc, field);
    // `out` is still empty on this path, as Fallback sets no roads or buildings.
    if (list == nullptr || !list->is_array() || list->size() > kMaxEntries) {
      Fault(field, fmt::format("is not a list of at most {} entries", kMaxEntries), "the built-in map has none");
      return;
    }
    const bool roads = std::string_view(field) == "roads";
    out.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
      OutdoorBox box;
      // Numbered by place in the file: if entry 2 is left out, the roads kept are Road1 and Road3,
      // matching the numbers in the log. For a building, ReadBox replaces this name.
      box.name = fmt::format("Road{}", i + 1);
      Problems p;
      ReadBox((*list)[i], box, p, !roads);
      if (!p.empty()) {
        Fault(fmt::format("{} entry {}", field, i + 1), p.text, "it is left out");
        continue;
      }
      out.push_back(box);
    }
  }

  void ReadHall(const json& doc, const char* field, OutdoorHall& out) {
    const json* e = Field(doc, field);
    Problems p;
    OutdoorHall read = out;
    if (e == nullptr || !e->is_object()) {
      p.Add("is missing");
    } else {
      // If ReadBox fails, the box keeps the built-in size, and the door below is measured against
      // that; the hall is refused anyway.
      OutdoorBox box{"", read.position, read.size, read.yaw, {}};
      ReadBox(*e, box, p, false);
      read.position = box.position;
      read.size = box.size;
      read.yaw = box.yaw;
      ReadColour(*e, "wallColour", read.wallColor, p);
      ReadColour(*e, "roofColour", read.roofColor, p);
      const json* w = Field(*e, "doorWidth");
      const json* o = Field(*e, "doorOffset");
      // Measured against the width just read, so it has to follow the copy from `box`. A hall 16 m
      // wide takes a door from 2 to 15 m.
      if (w == nullptr || !w->is_number() || w->get<double>() < 2 || w->get<double>() > read.size.x - 1) {
        p.Add("has no doorWidth from 2 m to its width less 1 m");
      } else {
        read.doorWidth = w->get<float>();
        // A doorOffset that is absent or not a number counts as 0, a centred door, without a
        // fault.
        const double offset = o != nullptr && o->is_number() ? o->get<double>() : 0;
        // Leaves at least half a metre of wall beside the door. For a 16 m hall with a 5 m door
        // the limit is 7.5, so an offset of 5 fits (5 + 2.5) and 5.1 does not.
        if (std::abs(offset) + read.doorWidth / 2 > read.size.x / 2 - 0.5f) {
          p.Add("has a doorOffset that puts the door past a corner");
        } else {
          read.doorOffset = static_cast<float>(offset);
        }
      }
      if (p.empty() && (read.size.y < 3 || read.size.z < 4)) p.Add("is lower than 3 m or shallower than 4 m");
    }
    if (!p.empty()) {
      Fault(field, p.text);
      return;
    }
    out = read;
  }

  void ReadPlaces(const json& doc, OutdoorData& d) {
    const json& zones = doc["zones"];
    // Pairs each name in the file with the field it fills. The fields already hold built-in
    // values, which stay when ReadZone reports a problem.
    const std::pair<const char*, OutdoorZone*> zoneFields[] = {{"CarPickTP", &d.truckPick},
                                                                {"ShopPoint", &d.shopParking},
                                                                {"ShopTPPoint", &d.shopEntrance},
                                                                {"CarPickShop", &d.shopPick},
                                                                {"GarageCarParking", &d.garageParking}};
    for (auto [name, zone] : zoneFields) {
      Problems p;
      ReadZone(Field(zones, name), *zone, p);
      if (!p.empty()) Fault(fmt::format("zone \"{}\"", name), p.text);
    }
    const json* anchors = Field(doc, "anchors");
    const std::pair<const char*, Pose*> poseFields[] = {{"player", &d.playerStart},       {"truck", &d.truckStart},
                                                        {"PickCameraPos", &d.pickCamera}, {"DropCameraPos", &d.dropCamera},
                                                        {"CarSitOut", &d.carSitOut},      {"FakeCarDrop", &d.fakeCarDrop}};
    for (auto [name, pose] : poseFields) {
      Problems p;
      // With no "anchors" at all, null goes in for each name, so every anchor gets its own error
      // line and keeps its built-in pose.
      ReadPose(anchors != nullptr ? Field(*anchors, name) : nullptr, *pose, p);
      if (!p.empty()) Fault(fmt::format("anchor {}", name), p.text);
    }
  }

  // Restores zones and anchors only; the halls, check points and shop parts stay as they were
  // read. A zone or anchor added to OutdoorData has to be added here too, or it would survive from
  // the rejected layout.
  void UseBuiltInPlaces(OutdoorData& d) {
    const OutdoorData b = OutdoorData::Fallback();
    d.truckPick = b.truckPick;
    d.shopParking = b.shopParking;
    d.shopEntrance = b.shopEntrance;
    d.shopPick = b.shopPick;
    d.garageParking = b.garageParking;
    d.playerStart = b.playerStart;
    d.truckStart = b.truckStart;
    d.pickCamera = b.pickCamera;
    d.dropCamera = b.dropCamera;
    d.carSitOut = b.carSitOut;
    d.fakeCarDrop = b.fakeCarDrop;
  }

  void ReadCheckPoints(const json& doc, OutdoorData& d) {
    const json* list = Field(doc, "checkPoints");
    if (list == nullptr || !list->is_array() || list->size() > kMaxEntries) {
      Fault("checkPoints", fmt::format("is not a list of at most {} points", kMaxEntries), "the built-in route is used");
      return;
    }
    // The built-in route stays in `d` until the whole list has been read; the good points keep
    // their order.
    std::vector<Vector3> read;
    for (std::size_t i = 0; i < list->size(); ++i) {
      Vector3 v;
      if (ReadVec3(&(*list)[i], -kMaxCoordinate, kMaxCoordinate, v)) {
        read.push_back(v);
      } else {
        Fault(fmt::format("checkPoints entry {}", i + 1), "is not a point of three numbers", "it is left out");
      }
    }
    d.checkPoints = std::move(read);
  }

  void ReadParts(const json& doc, OutdoorData& d) {
    const json* list = Field(doc, "parts");
    // The exact count also keeps d.parts[i] inside its fixed array and matches the five numbered
    // shop buttons.
    if (list == nullptr || !list->is_array() || list->size() != OutdoorData::kParts) {
      Fault("parts", fmt::format("is not a list of exactly {} parts", OutdoorData::kParts), "the built-in parts are used");
      return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
      const json& e = (*list)[i];
      ShopPart read = d.parts[i];
      Problems p;
      const json* n = Field(e, "name");
      if (n != nullptr && n->is_string() && !n->get<std::string>().empty() && n->get<std::string>().size() <= kMaxName) {
        read.name = n->get<std::string>();
      } else {
        p.Add(fmt::format("has no name of 1 to {} characters", kMaxName));
      }
      ReadLook(Field(e, "look"), read.look, p);
      if (!ReadVec3(Field(e, "stand"), -kMaxCoordinate, kMaxCoordinate, read.stand)) p.Add("has no stand of three numbers");
      // Kept apart so that its message can be prefixed, as in "view has no position of three
      // numbers...", which tells it from faults of the part itself.
      Problems view;
      ReadPose(Field(e, "view"), read.view, view);
      if (!view.empty()) p.Add("view " + view.text);
      if (!p.empty()) {
        Fault(fmt::format("part {}", i + 1), p.text);
        // The built-in part of the same index remains: a bad third entry leaves "Turbo charger" in
        // place.
        continue;
      }
      d.parts[i] = std::move(read);
    }
  }

  void ReadLevels(const json& doc, OutdoorData& d) {
    const json* list = Field(doc, "levels");
    // The pointers refer into `doc`, which outlives this call, so no entry is copied.
    std::map<int, const json*> byLevel;
    if (list != nullptr && list->is_array()) {
      for (std::size_t i = 0; i < list->size(); ++i) {
        const json* n = Field((*list)[i], "level");
        // A level written as 2.0 or "2" is not a JSON integer; it becomes 0 and is left out below.
        const int level = n != nullptr && n->is_number_integer() ? n->get<int>() : 0;
        if (level != 2 && level != 13) {
          Fault(fmt::format("levels entry {}", i + 1), "names no outdoor level (2 or 13)", "it is left out");
        } else if (byLevel.count(level) != 0) {
          Fault(fmt::format("level {}", level), "is listed twice", "the first entry is used");
        } else {
          byLevel[level] = &(*list)[i];
        }
      }
    }
    // Walks the built-in levels rather than the file's list, so the array keeps its order and a
    // level the file lacks is reported. When "levels" is absent or not a list, both are.
    for (OutdoorLevel& l : d.levels) {
      const auto it = byLevel.find(l.level);
      if (it == byLevel.end()) {
        Fault(fmt::format("level {}", l.level), "is missing");
        continue;
      }
      const json& e = *it->second;
      OutdoorLevel read = l;
      Problems p;
      const json* t = Field(e, "timeLimit");
      if (t != nullptr && t->is_number() && t->get<double>() >= 60 && t->get<double>() <= 3600) {
        read.timeLimit = t->get<float>();
      } else {
        p.Add("has no timeLimit of 60 to 3600 seconds");
      }
      Problems car;
      ReadPose(Field(e, "car"), read.car, car);
      if (!car.empty()) p.Add("car " + car.text);
      ReadColour(e, "carColour", read.carColor, p);
      ReadColour(e, "cargoColour", read.cargoColor, p);
      if (!p.empty()) {
        Fault(fmt::format("level {}", l.level), p.text);
        continue;
      }
      l = read;
    }
  }

  std::string source_;
  Log& log_;
};

OutdoorData OutdoorData::ParseText(const std::string& text, const std::string& source, Log& log) {
  // With exceptions off, broken JSON yields a discarded value, which Read answers with an error
  // line and the built-in map.
  return OutdoorDataReader(source, log).Read(json::parse(text, nullptr, /*allow_exceptions=*/false));
}

OutdoorData OutdoorData::Load(const std::string& path, Log& log) {
  // A FIFO or a link to a device never reaches the parser: it would hang or fill memory.
  std::string text, why;
  if (!ReadDataFile(path, text, &why)) {
    log.Errorf("OutdoorData: {}; the built-in map is used", why);
    return Fallback();
  }
  return ParseText(text, path, log);
}

}  // namespace gy
