// The outdoor HUD's small map: how the ground is projected into it (north up, kept on the
// rim), which way the route turns at each check point, and which turn the sign announces
// ahead of a truck on each leg of the shipped map.
#include "outdoor/route_map.h"

#include <gtest/gtest.h>

#include "outdoor/outdoor_data.h"
#include "platform/base/log.h"

namespace gy {
namespace {

TEST(MapFrame, PutsNorthUpAndKeepsWhatLiesPastTheEdgeOnTheRim) {
  MapFrame frame;
  frame.min = {-120, -120};
  frame.max = {120, 120};
  frame.size = {240, 120};  // half as tall: z is squeezed
  struct Case {
    const char* where;
    Vector3 world;
    Vector2 expected;
  };
  const Case cases[] = {
      {"the middle", {0, 5, 0}, {120, 60}},
      {"the north-west corner", {-120, 0, 120}, {0, 0}},
      {"the south-east corner", {120, 0, -120}, {240, 120}},
      {"east of the middle", {60, 0, 0}, {180, 60}},
      {"north of the middle", {0, 0, 60}, {120, 30}},
      {"far past the east edge", {500, 0, 0}, {240, 60}},
      {"far past the south-west corner", {-400, 0, -400}, {0, 120}},
  };
  for (const Case& c : cases) {
    const Vector2 p = frame.ToPanel(c.world);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.where;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.where;
  }
  // A road 10 m wide running 118 m north-south, its middle at (-54, -7).
  const Rect road = frame.BoxToPanel({-54, 0, -7}, {10, 0.04f, 118});
  EXPECT_NEAR(road.x, (-59 + 120) * 1.0f, 1e-3f);
  EXPECT_NEAR(road.width, 10, 1e-3f);
  EXPECT_NEAR(road.y, (120 - 52) * 0.5f, 1e-3f);
  EXPECT_NEAR(road.height, 118 * 0.5f, 1e-3f);
}

TEST(TurnAt, ReadsTheTurnSeenFromAbove) {
  struct Case {
    const char* where;
    Vector3 before, at, after;
    Turn expected;
  };
  // x east, z north.
  const Case cases[] = {
      {"north, then east", {0, 0, 0}, {0, 0, 10}, {10, 0, 10}, Turn::Right},
      {"north, then west", {0, 0, 0}, {0, 0, 10}, {-10, 0, 10}, Turn::Left},
      {"east, then north", {0, 0, 0}, {10, 0, 0}, {10, 0, 10}, Turn::Left},
      {"south, then south-west", {0, 0, 10}, {0, 0, 0}, {-10, 0, -10}, Turn::Right},
      {"a bend of 20°: straight on", {0, 0, 0}, {0, 0, 10}, {3.6f, 0, 20}, Turn::Straight},
      {"straight on", {0, 0, 0}, {0, 0, 10}, {0, 0, 20}, Turn::Straight},
      {"a point twice: straight on", {0, 0, 0}, {0, 0, 0}, {10, 0, 0}, Turn::Straight},
  };
  for (const Case& c : cases) EXPECT_EQ(TurnAt(c.before, c.at, c.after), c.expected) << c.where;
}

// The shipped map's two legs, as the HUD's map builds them.
struct Legs {
  std::vector<Vector3> toShop, toGarage;
  explicit Legs(const OutdoorData& map) {
    toShop.push_back(map.truckStart.position);
    toShop.insert(toShop.end(), map.checkPoints.begin(), map.checkPoints.end());
    toShop.push_back(map.shopParking.position);
    toGarage.push_back(map.shopParking.position);
    toGarage.insert(toGarage.end(), map.checkPoints.rbegin(), map.checkPoints.rend());
    toGarage.push_back(map.garageParking.position);
  }
};

TEST(NextTurn, AnnouncesTheNextTurningCheckPointAheadOnEachLeg) {
  Log log;
  const OutdoorData map = OutdoorData::Load(std::string(GEARYARD_SOURCE_DIR) + "/assets/outdoor.json", log);
  ASSERT_EQ(log.CountErrors(), 0);
  const Legs legs(map);
  struct Case {
    const char* where;
    bool toShop;
    Vector3 truck;
    int point;  // in the leg
    Turn turn;
    float metres;
  };
  const Case cases[] = {
      // Up the west road (check points 1 to 3 are one straight line), right at its top.
      {"leaving the garage", true, {-54, 0, -58}, 3, Turn::Right, 98},
      {"near the top of the west road", true, {-54, 0, 20}, 3, Turn::Right, 20},
      // Along the north road, left into the shop's bay.
      {"on the north road", true, {0, 0, 48}, 6, Turn::Left, 48},
      // Back: right out of the bay onto the north road, left down the west road, right into
      // the garage's parking.
      {"in the shop's bay", false, {54, 0, 57}, 1, Turn::Right, 10.817f},
      {"on the north road, going west", false, {0, 0, 48}, 4, Turn::Left, 20 + 34.928f},
      {"down the west road", false, {-54, 0, -20}, 6, Turn::Right, 20},
  };
  for (const Case& c : cases) {
    const TurnAhead t = NextTurn(c.toShop ? legs.toShop : legs.toGarage, c.truck);
    EXPECT_EQ(t.point, c.point) << c.where;
    EXPECT_EQ(t.turn, c.turn) << c.where;
    EXPECT_NEAR(t.metres, c.metres, 0.01f) << c.where;
  }
  EXPECT_EQ(TurnSignText({3, Turn::Right, 19.6f}), "TURN RIGHT  20 m");
  EXPECT_EQ(TurnSignText({3, Turn::Left, 40}), "TURN LEFT  40 m");
  // Past the last turn, in the bay itself: no sign.
  EXPECT_EQ(NextTurn(legs.toShop, {54, 0, 57}).point, -1);
}

}  // namespace
}  // namespace gy
