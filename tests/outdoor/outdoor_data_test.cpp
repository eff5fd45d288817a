/*
 * Checks the outdoor map reader against the shipped file, against damaged copies of it and against
 * text that is no map. A damaged case goes through Edited, which parses the shipped JSON, applies
 * one change and hands the text to OutdoorData::ParseText with a fresh log. The test then compares
 * that log's error lines and the resulting data with OutdoorData::Fallback() or with the unedited
 * shipped map. The edits address entries of the shipped file by key and index, so reordering or
 * renaming entries there can change what the cases expect.
 */
#include "outdoor/outdoor_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"

namespace gy {
namespace {

using nlohmann::json;

const std::string kShipped = std::string(GEARYARD_SOURCE_DIR) + "/assets/outdoor.json";

// Keeps the order of the log and drops lines of other levels, so an empty result means no errors,
// not an empty log.
std::vector<std::string> Errors(const Log& log) {
  std::vector<std::string> out;
  for (const LogLine& l : log.lines()) {
    if (l.level == LogLevel::Error) out.push_back(l.text);
  }
  return out;
}

// The shipped file with one change, read as "test.json".
struct Edited {
  // The edit works on the parsed document and the result is written out again, so the reader gets
  // well-formed JSON whose content is wrong. If the shipped file can't be parsed, json::parse
  // throws before any map code runs.
  explicit Edited(const std::function<void(json&)>& edit) {
    std::ifstream in(kShipped);
    json doc = json::parse(in);
    edit(doc);
    data = OutdoorData::ParseText(doc.dump(), "test.json", log);
  }
  Log log;
  OutdoorData data;
};

// Sizes are full lengths, so the point becomes a square 1 cm wide. A point right on an unturned
// zone's edge still counts as inside, because the square reaches 5 mm past it.
bool Inside(const OutdoorZone& z, Vector3 p) { return ZonesOverlap({p, {0.01f, 1, 0.01f}, 0}, z); }

TEST(OutdoorDataTest, ShippedMapReadsWithNothingLoggedAndKeepsItsZonesClear) {
  Log log;
  // A bad entry can be replaced by its built-in one, so the checks on the data could pass on a
  // damaged file. The empty error list is what shows that the values came from the file.
  const OutdoorData map = OutdoorData::Load(kShipped, log);
  EXPECT_EQ(Errors(log), std::vector<std::string>{});
  EXPECT_EQ(ClearanceProblem(map), "");
  EXPECT_EQ(ClearanceProblem(OutdoorData::Fallback()), "") << "the built-in map keeps the rule too";

  // What the file holds beyond the built-in map, and the places the mission needs.
  EXPECT_GE(map.roads.size(), 3u);
  EXPECT_GE(map.buildings.size(), 5u);
  EXPECT_GE(map.checkPoints.size(), 3u);
  // The assertion ends the test on a missing level, which also guards the pointers read here and
  // in the colour comparison below.
  for (int level : {2, 13}) {
    ASSERT_NE(map.level(level), nullptr) << level;
    EXPECT_EQ(map.level(level)->timeLimit, 500) << level;
  }
  EXPECT_EQ(map.level(3), nullptr);
  EXPECT_NE(map.level(2)->carColor, map.level(13)->carColor) << "the two cars are told apart";
  // The prop truck stands at the shop in its parking; the player starts outside every zone.
  EXPECT_TRUE(Inside(map.shopParking, map.fakeCarDrop.position));
  for (const OutdoorZone* z : {&map.truckPick, &map.shopParking, &map.shopEntrance, &map.shopPick, &map.garageParking}) {
    // A square 0.6 m wide stands for the player, so a start point just outside a zone's edge fails
    // as well.
    EXPECT_FALSE(ZonesOverlap({map.playerStart.position, {0.6f, 1, 0.6f}, 0}, *z));
  }
  // Every zone lies on the ground inside the fence, off every building.
  for (const OutdoorZone* z : {&map.truckPick, &map.shopParking, &map.shopEntrance, &map.shopPick, &map.garageParking}) {
    // The ground is centred on the origin, so a zone's centre may lie up to half the ground's size
    // away from it. groundSize is flat: its y is the length along world z.
    EXPECT_LT(std::abs(z->position.x), map.groundSize.x / 2);
    EXPECT_LT(std::abs(z->position.z), map.groundSize.y / 2);
    for (const OutdoorBox& b : map.buildings) {
      EXPECT_FALSE(ZonesOverlap(*z, {b.position, b.size, b.yaw})) << b.name;
    }
  }
}

TEST(OutdoorDataTest, ZonesOverlapAsRectanglesTurnedByTheirYaw) {
  // Covers -1 to 1 on both x and z, since a size is a full length around the centre.
  const OutdoorZone unit{{0, 0, 0}, {2, 1, 2}, 0};
  struct Case {
    const char* what;
    OutdoorZone other;
    float margin;
    bool overlap;
  };
  // A square of side 2 turned by 45 degrees reaches 1.41 along x. At x = 2.3 it starts at 0.89,
  // inside the unit's edge at 1. Moved to (2.3, 2.3) it is clear, although the upright boxes
  // around the two shapes still overlap, so a test on bounding boxes would fail that case. The
  // thin zone at z = 4 covers z from 3.5 to 4.5 when turned across, and from -1 to 9 when not.
  const Case cases[] = {
      {"apart", {{3.1f, 0, 0}, {2, 1, 2}, 0}, 0, false},
      {"sharing an edge is apart", {{2, 0, 0}, {2, 1, 2}, 0}, 0, false},
      {"a corner inside", {{1.9f, 0, 1.9f}, {2, 1, 2}, 0}, 0, true},
      {"a gap of 0.1 m", {{2.1f, 0, 0}, {2, 1, 2}, 0}, 0, false},
      {"the gap closed by the margin", {{2.1f, 0, 0}, {2, 1, 2}, 0}, 0.2f, true},
      {"diagonal gap of a square turned 45 degrees", {{2.3f, 0, 2.3f}, {2, 1, 2}, 45}, 0, false},
      {"the turned square reaches in along x", {{2.3f, 0, 0}, {2, 1, 2}, 45}, 0, true},
      {"long and thin, turned across", {{0, 0, 4}, {1, 1, 10}, 90}, 0, false},
      {"long and thin, turned along", {{0, 0, 4}, {1, 1, 10}, 0}, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZonesOverlap(unit, c.other, c.margin), c.overlap) << c.what;
    // The diagonal gap shows up along the turned square's axes but not along the unit's, so a
    // check using just the first argument's axes would give different answers in the two orders.
    EXPECT_EQ(ZonesOverlap(c.other, unit, c.margin), c.overlap) << c.what << ", the other way round";
  }
}

// These edits leave each entry readable by itself; it is the layout as a whole that breaks the
// clearance rule. One error line is expected, and zones and anchors are replaced together, since
// putting back a single zone could make it clash with the others from the file.
TEST(OutdoorDataTest, ZonesThatWouldAppearUnderThePlayerTakeTheBuiltInLayout) {
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    const char* problem;
  };
  const Case cases[] = {
      {"CarPickShop on the shop's entrance",
       [](json& d) { d["zones"]["CarPickShop"]["position"] = d["zones"]["ShopTPPoint"]["position"]; },
       "overlaps the shop's entrance"},
      {"CarPickShop a step from the entrance, within the character's reach",
       [](json& d) {
         // This is a copy, so the entrance stays where it is and just CarPickShop moves.
         json p = d["zones"]["ShopTPPoint"]["position"];
         p[2] = p[2].get<double>() - 2.4;  // the two boxes 0.1 m apart: the capsule spans both
         d["zones"]["CarPickShop"]["position"] = p;
       },
       "overlaps the shop's entrance"},
      {"CarPickShop on CarSitOut",
       [](json& d) { d["zones"]["CarPickShop"]["position"] = d["anchors"]["CarSitOut"]["position"]; },
       "overlaps CarSitOut"},
      {"GarageCarParking beside the shop's parking",
       [](json& d) {
         json p = d["zones"]["ShopPoint"]["position"];
         p[0] = p[0].get<double>() + 8;
         d["zones"]["GarageCarParking"]["position"] = p;
       },
       "\"GarageCarParking\" lies within a truck's length of the shop's parking"},
  };
  const OutdoorData builtIn = OutdoorData::Fallback();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Edited e(c.edit);
    const std::vector<std::string> errors = Errors(e.log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("the built-in zones and anchors are used"), std::string::npos) << errors[0];
    EXPECT_EQ(e.data.shopPick, builtIn.shopPick);
    // Compared in the CarPickShop cases too, where this zone was not edited, because the fallback
    // covers the whole layout.
    EXPECT_EQ(e.data.garageParking, builtIn.garageParking);
    EXPECT_EQ(ClearanceProblem(e.data), "");
  }
}

// Each edit spoils one entry, and the rest of the file must survive. Bad roads, buildings and
// check points are left out, as is an unknown level, while a named zone, anchor, part or known
// level takes its built-in entry. Error lines count list entries from 1 and the edits index from
// 0, so roads[1] is reported as entry 2.
TEST(OutdoorDataTest, BadEntriesAreLoggedOnceAndFallBackOnTheirOwn) {
  const OutdoorData builtIn = OutdoorData::Fallback();
  Log shippedLog;
  const OutdoorData shipped = OutdoorData::Load(kShipped, shippedLog);
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    const char* line;  // a piece of the one error line
    std::function<void(const OutdoorData&)> check;
  };
  const Case cases[] = {
      {"a road without a size",
       [](json& d) { d["roads"][1].erase("size"); },
       "test.json: roads entry 2 has no size of three lengths up to 500 m; it is left out",
       [&](const OutdoorData& m) { EXPECT_EQ(m.roads.size(), shipped.roads.size() - 1); }},
      {"a building with a colour that is not one",
       [](json& d) { d["buildings"][0]["colour"] = "red"; },
       "test.json: buildings entry 1 has no colour \"#rrggbb\"; it is left out",
       [&](const OutdoorData& m) {
         EXPECT_EQ(m.buildings.size(), shipped.buildings.size() - 1);
         // The size alone would not tell which building went; with the first one left out, the
         // file's second moves to the front.
         EXPECT_EQ(m.buildings.front().name, shipped.buildings[1].name);
       }},
      {"a zone that is missing",
       [](json& d) { d["zones"].erase("ShopPoint"); },
       "test.json: zone \"ShopPoint\" is missing; its built-in entry is used",
       [&](const OutdoorData& m) { EXPECT_EQ(m.shopParking, builtIn.shopParking); }},
      {"a zone flat on the ground",
       [](json& d) { d["zones"]["CarPickTP"]["size"] = json::array({2, 0, 2}); },
       "zone \"CarPickTP\" has no size",
       [&](const OutdoorData& m) { EXPECT_EQ(m.truckPick, builtIn.truckPick); }},
      {"an anchor looking at itself",
       [](json& d) { d["anchors"]["PickCameraPos"]["lookAt"] = d["anchors"]["PickCameraPos"]["position"]; },
       "anchor PickCameraPos has a lookAt that is not a point",
       [&](const OutdoorData& m) { EXPECT_EQ(m.pickCamera, builtIn.pickCamera); }},
      {"four parts",
       [](json& d) { d["parts"].erase(4); },
       "test.json: parts is not a list of exactly 5 parts; the built-in parts are used",
       [&](const OutdoorData& m) { EXPECT_EQ(m.parts[4].name, builtIn.parts[4].name); }},
      {"a part with an unknown shape",
       [](json& d) { d["parts"][2]["look"]["shape"] = "cone"; },
       "test.json: part 3 look's shape must be box, cylinder or sphere; its built-in entry is used",
       [&](const OutdoorData& m) {
         EXPECT_EQ(m.parts[2].look, builtIn.parts[2].look);
         // The part before the bad one still comes from the file, unlike the case of four parts,
         // where the whole list is replaced.
         EXPECT_EQ(m.parts[1].name, shipped.parts[1].name);
       }},
      {"a time limit of no time",
       [](json& d) { d["levels"][1]["timeLimit"] = 0; },
       "test.json: level 13 has no timeLimit of 60 to 3600 seconds; its built-in entry is used",
       [&](const OutdoorData& m) { EXPECT_EQ(m.level(13)->timeLimit, 500); }},
      {"a level that is not outdoors",
       [](json& d) { d["levels"].push_back(json{{"level", 4}}); },
       "test.json: levels entry 3 names no outdoor level (2 or 13); it is left out",
       [&](const OutdoorData& m) { EXPECT_EQ(m.level(4), nullptr); }},
      {"a door past the hall's corner",
       [](json& d) { d["shop"]["doorOffset"] = 10; },
       "test.json: shop has a doorOffset that puts the door past a corner; its built-in entry is used",
       [&](const OutdoorData& m) { EXPECT_EQ(m.shop, builtIn.shop); }},
      {"a check point of two numbers",
       [](json& d) { d["checkPoints"][0] = json::array({1, 2}); },
       "test.json: checkPoints entry 1 is not a point of three numbers; it is left out",
       [&](const OutdoorData& m) { EXPECT_EQ(m.checkPoints.size(), shipped.checkPoints.size() - 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Edited e(c.edit);
    const std::vector<std::string> errors = Errors(e.log);
    // The message is built when the assertion fails, which includes an empty list, so errors[0]
    // needs the guard.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    EXPECT_NE(errors[0].find(c.line), std::string::npos) << errors[0];
    // Searching backwards from position 0 can match just at the start, which makes this a prefix
    // test.
    EXPECT_EQ(errors[0].rfind("OutdoorData: ", 0), 0u) << errors[0];
    c.check(e.data);
  }
}

TEST(OutdoorDataTest, AFileThatIsNoMapGivesTheBuiltInMapWithOneLine) {
  // In order: no text, text that isn't JSON, JSON that isn't an object, and an object with
  // "ground" but no "zones". They must all end in the same single line.
  for (const char* text : {"", "not json", "[1, 2]", "{\"ground\": {}}"}) {
    SCOPED_TRACE(text);
    Log log;
    const OutdoorData map = OutdoorData::ParseText(text, "test.json", log);
    EXPECT_EQ(Errors(log), std::vector<std::string>{
                               "OutdoorData: test.json is not an outdoor map (no \"ground\" and \"zones\"); the built-in map is used"});
    EXPECT_EQ(map.shopPick, OutdoorData::Fallback().shopPick);
  }
  Log log;
  // A file that can't be opened must be reported through the log too, with one line and no
  // exception.
  OutdoorData::Load("/nonexistent/outdoor.json", log);
  ASSERT_EQ(Errors(log).size(), 1u);
  EXPECT_NE(Errors(log)[0].find("the built-in map is used"), std::string::npos);
}

}  // namespace
}  // namespace gy
