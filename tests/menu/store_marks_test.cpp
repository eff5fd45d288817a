// The store's marks over the real menu scene: the selected vehicle across a restart, an owned
// vehicle's name, and the confirmation that names what is bought.
#include "menu/store_marks.h"

#include <gtest/gtest.h>

#include "menu/menu_fixture.h"
#include "scenes/vehicle_looks.h"

namespace gy {
namespace {

using test::MenuTest;

class StoreMarksTest : public MenuTest {
 protected:
  static std::string S(const std::string& name) { return "Canvas/StorePanel/" + name; }
  void OpenStore() {
    ASSERT_TRUE(Click("Canvas/HomePanel/StoreBtn"));
    Frame();
  }
  void Browse(int to) {
    while (menu().vehicleOnDisplay() < to) ASSERT_TRUE(Click(S("StoreRightbtn")));
    while (menu().vehicleOnDisplay() > to) ASSERT_TRUE(Click(S("StoreLeftbtn")));
    Frame();
  }
  // Per vehicle: whether its select button says it is the one selected (and takes no press
  // then), and the owned name shown ("" when none).
  std::pair<bool, std::string> Marks(int k) {
    Browse(k);
    const bool selected = Shown(S("SelectBtn")) && TextOf(S("SelectBtn")) == "SELECTED";
    const Button& select = At(S("SelectBtn")).RequireComponent<Button>();
    EXPECT_EQ(select.interactable, !selected) << "vehicle " << k;
    if (Shown(S("SelectBtn")) && !selected) {
      EXPECT_EQ(TextOf(S("SelectBtn")), "SELECT") << "vehicle " << k;
    }
    return {selected, Shown(S("OwnedName")) ? TextOf(S("OwnedName/Name")) : ""};
  }
};

TEST_F(StoreMarksTest, TheSelectedVehicleIsMarkedAfterARestart) {
  UseDataDir();
  Launch([](PreferenceStore& p) {
    ApplyFirstRun(p);
    keys::Privacypolicycheck.Write(p, 1);
    p.SetInt("GunObj3", 1);
  });
  OpenStore();
  EXPECT_TRUE(Marks(0).first);  // a new player drives the first vehicle
  Browse(2);
  ASSERT_TRUE(Click(S("SelectBtn")));
  Frame();
  EXPECT_EQ(TextOf(S("SelectBtn")), "SELECTED");
  EXPECT_FALSE(Click(S("SelectBtn"))) << "the one selected takes no press";
  Run(0.5);  // saved

  Launch();  // the app again: the store opens on the first vehicle, as always
  OpenStore();
  const std::string second = std::string(kVehicleLooks[2].name) + " - yours";
  struct Case {
    int vehicle;
    bool marked;
    std::string owned;
  };
  const Case cases[] = {{0, false, ""}, {1, false, ""}, {2, true, second}, {3, false, ""}, {2, true, second}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vehicle);
    const auto [marked, owned] = Marks(c.vehicle);
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(owned, c.owned);
  }
}

TEST_F(StoreMarksTest, ABoughtVehicleIsNamedAndTheConfirmationSaysWhatAndForHowMuch) {
  Launch([](PreferenceStore& p) {
    ApplyFirstRun(p);
    keys::Privacypolicycheck.Write(p, 1);
    keys::coins.Write(p, 100000);
  });
  OpenStore();
  Browse(1);
  EXPECT_FALSE(Shown(S("OwnedName")));
  ASSERT_TRUE(Click(S("Buybtn")));
  Frame();
  const std::string price = std::to_string(kVehicleLooks[1].price);
  EXPECT_EQ(TextOf(S("BuyConfirmationDialog/Box/Body")),
            "Buy the " + std::string(kVehicleLooks[1].name) + " for " + price + " coins? The price is taken from your coins.");
  ASSERT_TRUE(Click(S("BuyConfirmationDialog/Box/YesBtn")));
  Frame();
  EXPECT_EQ(TextOf(S("OwnedName/Name")), std::string(kVehicleLooks[1].name) + " - yours");
  EXPECT_TRUE(Shown(S("OwnedName")));
  EXPECT_EQ(TextOf(S("SelectBtn")), "SELECT");  // bought is not selected
}

}  // namespace
}  // namespace gy
