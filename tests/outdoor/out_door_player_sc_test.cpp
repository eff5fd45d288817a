// OutDoorPlayerSc on the small outdoor fixture: which zones move the mission on, and when.
#include "outdoor/out_door_player_sc.h"

#include <gtest/gtest.h>

#include "outdoor/outdoor_fixture.h"

namespace gy::test {
namespace {

class OutDoorPlayerScTest : public OutdoorFixture {};

TEST_F(OutDoorPlayerScTest, OnFootAtTheStartOnlyTheTrucksZoneMovesTheMissionOn) {
  Play(2);
  struct Case {
    const char* zone;
    Vector3 at;
  };
  // Walked to before the truck: the shop's entrance and the truck's own parking zone.
  for (const Case c : {Case{"ShopEntrance", kShopEntranceAt}, Case{"ShopParking", kShopParkingAt}}) {
    SCOPED_TRACE(c.zone);
    MoveCharacter(c.at);
    EXPECT_EQ(stage(), OutdoorStage::OnFootToTruck);
    EXPECT_TRUE(Shown(c.zone));
    EXPECT_FALSE(Shown("ShopPanel"));
    EXPECT_TRUE(Shown("TPPanel"));
    MoveCharacter(kCharacterStart);
  }
  MoveCharacter(kCarPickAt);
  EXPECT_EQ(stage(), OutdoorStage::GettingIn);
  EXPECT_FALSE(Shown("CarPickZone"));
}

TEST_F(OutDoorPlayerScTest, TheShopLetsThePlayerInOnceTheTruckIsParkedThere) {
  Play(2);
  ReachShop();  // enters the same zone that was closed on foot before
  EXPECT_FALSE(Shown("ShopEntrance"));
  EXPECT_TRUE(Shown("ShopPanel"));
  // Leaving the shop and walking through the entrance's place again opens nothing.
  keys::coins.Write(prefs(), 2500);
  BuyAllWithCoins();
  hud().BackBtn();
  MoveCharacter(kCarSitOutAt);
  MoveCharacter(kShopEntranceAt);
  EXPECT_EQ(stage(), OutdoorStage::OnFootBackToTruck);
  EXPECT_FALSE(Shown("ShopPanel"));
}

}  // namespace
}  // namespace gy::test
