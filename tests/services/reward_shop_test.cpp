// The reward shop's opening and closing: one open shop per engine, closed only by the
// component that opened it, and closed too when that component is gone without a word.
#include "services/reward_shop.h"

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"

namespace gy::test {
namespace {

class Stall : public ComponentOf<Stall> {
 public:
  static constexpr std::string_view kClassName = "Stall";
  static void DeclareOperations(Operations<Stall>&) {}
  int paid = 0;
  void OpenShop() {
    RewardShop::Open(engine(), {this, [](int) { return false; }, [](int item) { return "part " + std::to_string(item); },
                                [this](int item) { paid = item; }});
  }
};

TEST(RewardShopTest, OnlyItsOwnerClosesTheOpenShopAndAGoneOwnerClosesIt) {
  Engine engine;
  Ref<Stall> one, two;
  LoadTestScene(engine, [&](Scene& scene) {
    one = &scene.CreateObject("First").AddComponent<Stall>();
    two = &scene.CreateObject("Second").AddComponent<Stall>();
  });
  Stall& first = one.Get();
  Stall& second = two.Get();
  EXPECT_EQ(RewardShop::Of(engine), nullptr);

  first.OpenShop();
  ASSERT_TRUE(RewardShop::Of(engine));
  EXPECT_EQ(RewardShop::Of(engine)->name(3), "part 3");
  RewardShop::Of(engine)->pay(3);
  EXPECT_EQ(first.paid, 3);
  RewardShop::Close(engine, second);  // not its shop
  ASSERT_TRUE(RewardShop::Of(engine));
  RewardShop::Close(engine, first);
  EXPECT_EQ(RewardShop::Of(engine), nullptr);

  // A newer shop opened before the older one closes (a scene loaded again) stays open.
  first.OpenShop();
  second.OpenShop();
  RewardShop::Close(engine, first);
  ASSERT_TRUE(RewardShop::Of(engine));
  EXPECT_EQ(RewardShop::Of(engine)->owner.get(), &second);

  engine.Destroy(second.object());
  engine.Frame(kFrame);
  EXPECT_EQ(RewardShop::Of(engine), nullptr);
}

}  // namespace
}  // namespace gy::test
