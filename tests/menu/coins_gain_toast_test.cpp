// The menu says when coins come in (a watched video's 100), not when they are set up on a
// first run or spent.
#include "menu/coins_gain_toast.h"

#include <gtest/gtest.h>

#include "menu/menu_fixture.h"

namespace gy {
namespace {

using test::MenuTest;

class CoinsGainToastTest : public MenuTest {
 protected:
  std::vector<std::string> NewToasts() { return engine().platform().TakeNewToasts(); }
};

TEST_F(CoinsGainToastTest, AGainIsSaidASpendOrAFirstRunIsNot) {
  Launch();  // a first run: 3000 coins set at scene start
  Frame();
  EXPECT_TRUE(NewToasts().empty());
  menu().Coins_Reward();  // what a completed free-coins video pays
  Frame();
  EXPECT_EQ(NewToasts(), std::vector<std::string>{"+100 coins"});
  Frame();
  EXPECT_TRUE(NewToasts().empty());  // once
  prefs().SetInt("coins", 500);       // spent in the store
  Frame();
  EXPECT_TRUE(NewToasts().empty());
}

// RATE US and MORE GAMES answer their press, whether or not a store opens.
TEST_F(CoinsGainToastTest, StoreLinksSayTheStoreIsOpening) {
  Launch([](PreferenceStore& p) {
    ApplyFirstRun(p);
    keys::Privacypolicycheck.Write(p, 1);
  });
  Run(2.5);
  NewToasts();
  for (const char* b : {"Canvas/HomePanel/RateBtn", "Canvas/HomePanel/MoreGamesBtn"}) {
    ASSERT_TRUE(Click(b));
    EXPECT_EQ(NewToasts(), std::vector<std::string>{"Opening the store\u2026"}) << b;
  }
}

}  // namespace
}  // namespace gy
