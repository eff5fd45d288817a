/*
 * Walks through the vehicle store in the menu scene: browsing with the arrows, buying with a
 * confirmation, selecting, and what a restart keeps. Vehicles are numbered from 0, but their
 * panels and ownership keys from 1, so vehicle 1 goes with GunObj2. Prices are read from the
 * labels in the scene, so most balances near a price are computed from it and not written down as
 * numbers. LaunchWith saves the balance and any owned vehicles before the menu starts, then opens
 * the store on vehicle 0.
 */
#include <gtest/gtest.h>

#include "menu/cam_lerp.h"
#include "menu/menu_fixture.h"

namespace gy {
namespace {

using test::MenuTest;

class StoreTest : public MenuTest {
 protected:
  // The extra keys are written last, so a test can override anything set before them.
  void LaunchWith(int coins, const std::vector<std::pair<const char*, int>>& keysHeld = {}) {
    Launch([&](PreferenceStore& p) {
      ApplyFirstRun(p);
      // With the policy accepted beforehand, its dialog does not come up over the menu.
      keys::Privacypolicycheck.Write(p, 1);
      keys::coins.Write(p, coins);
      for (auto [key, value] : keysHeld) p.SetInt(key, value);
    });
    ASSERT_TRUE(Click("Canvas/HomePanel/StoreBtn"));
  }
  static std::string S(const std::string& name) { return "Canvas/StorePanel/" + name; }
  // False when the arrow cannot be pressed, so asserting on the result also proves that the arrow
  // was available.
  bool Right() { return Click(S("StoreRightbtn")); }
  bool Left() { return Click(S("StoreLeftbtn")); }
  // What the store offers for the vehicle on display: "select", "buy" (with the lock) or "".
  std::string Offer() {
    if (Shown(S("SelectBtn")) && !Shown(S("Buybtn")) && !Shown(S("Lock"))) return "select";
    if (!Shown(S("SelectBtn")) && Shown(S("Buybtn")) && Shown(S("Lock"))) return "buy";
    // Any other combination of the three objects ends here. No test expects this value, so a
    // half-updated store fails.
    return "mixed";
  }
  std::vector<int> ShownInfoPanels() {
    std::vector<int> out;
    for (int k = 0; k < kVehicleCount; ++k) {
      if (Shown(S("GunObj" + std::to_string(k + 1)))) out.push_back(k);
    }
    return out;
  }
  // std::stoi throws on a label that does not begin with a number, and the test then fails.
  int Price(int vehicle) { return std::stoi(TextOf(S("GunObj" + std::to_string(vehicle + 1) + "/Price"))); }
};

TEST_F(StoreTest, PricesLetANewPlayerBuyTheCheapestVehicleButNotAll) {
  LaunchWith(kFirstRunCoins);
  // Vehicle 0 is left out throughout: it is offered for selection from the start, so its price
  // plays no part.
  int cheapest = Price(1), total = 0;
  for (int k = 1; k < kVehicleCount; ++k) {
    cheapest = std::min(cheapest, Price(k));
    total += Price(k);
    EXPECT_GT(Price(k), 0);
  }
  EXPECT_LE(cheapest, kFirstRunCoins);
  // The first-run coins must cover the cheapest vehicle but not the sum of all of them.
  EXPECT_GT(total, kFirstRunCoins);
  // The panels are named by the ownership keys of their vehicles.
  for (int k = 1; k < kVehicleCount; ++k) EXPECT_EQ(menu().InfoPanel[k]->name(), VehicleOwnershipKey(k)->name);
}

TEST_F(StoreTest, ArrowsStopAtBothEndsAndTheCameraFollows) {
  LaunchWith(3000);
  EXPECT_FALSE(Shown(S("StoreLeftbtn")));
  EXPECT_EQ(Offer(), "select");
  EXPECT_EQ(ShownInfoPanels(), std::vector<int>{0});
  for (int k = 1; k < kVehicleCount; ++k) {
    ASSERT_TRUE(Right());
    EXPECT_EQ(menu().vehicleOnDisplay(), k);
    // The camera's viewpoint has to move in step with the vehicle on display.
    EXPECT_EQ(CamLerp::instance->currentViewpoint(), k);
    EXPECT_EQ(ShownInfoPanels(), std::vector<int>{k});
    EXPECT_EQ(Offer(), "buy");
    EXPECT_TRUE(Shown(S("StoreLeftbtn")));
    EXPECT_EQ(Shown(S("StoreRightbtn")), k < kVehicleCount - 1);
  }
  // Called directly because the arrow is hidden on the last vehicle and a click on it would fail.
  menu().Rightbtn();  // past the last: nothing moves
  EXPECT_EQ(menu().vehicleOnDisplay(), kVehicleCount - 1);
  EXPECT_EQ(CamLerp::instance->currentViewpoint(), kVehicleCount - 1);
  for (int k = kVehicleCount - 2; k >= 0; --k) {
    ASSERT_TRUE(Left());
    EXPECT_EQ(menu().vehicleOnDisplay(), k);
    EXPECT_TRUE(Shown(S("StoreRightbtn")));
  }
  EXPECT_FALSE(Shown(S("StoreLeftbtn")));
  EXPECT_EQ(Offer(), "select");
  EXPECT_EQ(ShownInfoPanels(), std::vector<int>{0});
  menu().LeftBtn();  // before the first: stays, still offers select
  EXPECT_EQ(menu().vehicleOnDisplay(), 0);
  EXPECT_EQ(CamLerp::instance->currentViewpoint(), 0);
  EXPECT_EQ(Offer(), "select");
}

TEST_F(StoreTest, BuyingNeedsTheCoinsAndAConfirmation) {
  struct Case {
    int coins;
    bool affordable;
  };
  // This launch serves only to read the price that the cases are built from.
  LaunchWith(0);
  const int price = Price(1);
  // The limit itself is tested: one coin short is refused, the exact price is enough and leaves 0,
  // and 700 more leaves 700.
  for (const Case& c : {Case{price - 1, false}, Case{price, true}, Case{price + 700, true}}) {
    SCOPED_TRACE(testing::Message() << c.coins << " coins for a price of " << price);
    LaunchWith(c.coins);
    ASSERT_TRUE(Right());
    ASSERT_TRUE(Click(S("Buybtn")));
    // Exactly one of the two dialogs may open, depending on the balance.
    EXPECT_EQ(Shown(S("NoCash")), !c.affordable);
    EXPECT_EQ(Shown(S("BuyConfirmationDialog")), c.affordable);
    if (!c.affordable) {
      ASSERT_TRUE(Click(S("NoCash/Box/OkBtn")));
      EXPECT_FALSE(Shown(S("NoCash")));
      EXPECT_EQ(Key(keys::coins), c.coins);
      EXPECT_EQ(Key(keys::GunObj2), 0);
      EXPECT_EQ(Offer(), "buy");
      continue;
    }
    ASSERT_TRUE(Click(S("BuyConfirmationDialog/Box/YesBtn")));
    EXPECT_EQ(Key(keys::coins), c.coins - price);
    EXPECT_EQ(TextOf("Canvas/HomePanel/CoinBox/Count"), std::to_string(c.coins - price));
    EXPECT_EQ(Key(keys::GunObj2), 1);
    EXPECT_FALSE(Shown(S("BuyConfirmationDialog")));
    EXPECT_EQ(ShownInfoPanels(), std::vector<int>{});
    EXPECT_EQ(Offer(), "select");
    EXPECT_TRUE(engine().log().Contains("GunObj2"));
    // HasKey tells a key that was never written from one that holds 0, which is also the number of
    // the first vehicle.
    EXPECT_FALSE(prefs().HasKey("WeaponNo"));  // buying does not select
    ASSERT_TRUE(Click(S("SelectBtn")));
    // The selection is saved as the vehicle's number from 0, unlike the ownership key, which ends
    // in 2.
    EXPECT_EQ(Key(keys::WeaponNo), 1);
    EXPECT_TRUE(Shown(S("SelectedNote")));
    ASSERT_TRUE(Left());
    // The note belongs to the selected vehicle, so it goes when another one is displayed.
    EXPECT_FALSE(Shown(S("SelectedNote")));
  }
}

TEST_F(StoreTest, CancelledPurchaseAndAConfirmationTheBalanceNoLongerCovers) {
  LaunchWith(5000);
  ASSERT_TRUE(Right());
  ASSERT_TRUE(Click(S("Buybtn")));
  ASSERT_TRUE(Click(S("BuyConfirmationDialog/Box/NoBtn")));
  EXPECT_EQ(Key(keys::coins), 5000);
  EXPECT_EQ(Key(keys::GunObj2), 0);
  // The coins went elsewhere while the dialog was open: nothing is bought, nothing goes negative.
  ASSERT_TRUE(Click(S("Buybtn")));
  keys::coins.Write(prefs(), 100);
  // The balance is checked again on Yes. The check made when the dialog opened saw 5000 coins, but
  // only 100 are left now.
  ASSERT_TRUE(Click(S("BuyConfirmationDialog/Box/YesBtn")));
  EXPECT_EQ(Key(keys::coins), 100);
  EXPECT_EQ(Key(keys::GunObj2), 0);
  EXPECT_TRUE(Shown(S("NoCash")));
  EXPECT_FALSE(Shown(S("BuyConfirmationDialog")));
}

TEST_F(StoreTest, BoughtVehiclesStayBoughtAfterARestart) {
  UseDataDir();
  LaunchWith(9000);
  ASSERT_TRUE(Right());
  // Two steps lead to vehicle 2, so vehicle 1 stays unowned for the comparison after the restart.
  ASSERT_TRUE(Right());
  ASSERT_TRUE(Click(S("Buybtn")));
  ASSERT_TRUE(Click(S("BuyConfirmationDialog/Box/YesBtn")));
  ASSERT_TRUE(Click(S("SelectBtn")));
  Frame();

  // Plain Launch is used because LaunchWith would write over the saved balance.
  Launch();
  ASSERT_TRUE(Click("Canvas/HomePanel/StoreBtn"));
  EXPECT_EQ(menu().vehicleOnDisplay(), 0);  // the store opens on the first vehicle, whatever is selected
  EXPECT_EQ(Key(keys::WeaponNo), 2);
  EXPECT_FALSE(At(S("GunObj3")).activeSelf());  // hidden from the start
  ASSERT_TRUE(Right());
  // Passing the unowned vehicle 1 shows that only the bought one was saved as owned.
  EXPECT_EQ(Offer(), "buy");
  ASSERT_TRUE(Right());
  EXPECT_EQ(Offer(), "select");
  EXPECT_EQ(ShownInfoPanels(), std::vector<int>{});
}

TEST_F(StoreTest, OwnershipKeyIsReadBothWays) {
  // 2 is not "bought" for the price panel, but anything other than 0 offers select.
  LaunchWith(3000, {{"GunObj4", 2}});
  // Three steps reach vehicle 3, whose ownership key is GunObj4.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Right());
  EXPECT_EQ(ShownInfoPanels(), std::vector<int>{3});
  EXPECT_EQ(Offer(), "select");
}

TEST_F(StoreTest, APriceThatIsNotANumberStopsTheBuyButton) {
  LaunchWith(3000);
  ASSERT_TRUE(Right());
  At(S("GunObj2/Price")).RequireComponent<Text>().text = "2,500";
  // The click itself counts as made. It is the handler that stops on the comma, leaving one logged
  // error and neither dialog open.
  ASSERT_TRUE(Click(S("Buybtn")));
  EXPECT_EQ(engine().log().CountErrors(), 1);
  EXPECT_FALSE(Shown(S("NoCash")));
  EXPECT_FALSE(Shown(S("BuyConfirmationDialog")));
}

}  // namespace
}  // namespace gy
