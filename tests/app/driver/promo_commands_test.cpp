// The driver's `promo` command on a promotion scene: `imageShown` is true only while the icon
// widget shows the chosen app's decoded icon, never while the scene's placeholder stands in
// for an icon that is missing or does not decode.
#include "app/driver/promo_commands.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/driver/automation_driver.h"
#include "promo/promo_fixture.h"

namespace gy::test {
namespace {

class PromoCommandTest : public PromoFixture {
 protected:
  // The reply's part for the menu's panel.
  nlohmann::json Self() {
    AutomationDriver driver(*engine);
    AddPromoCommands(driver, *engine);
    const nlohmann::json reply = nlohmann::json::parse(driver.Execute("promo self"));
    EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
    return reply["self"];
  }
};

TEST_F(PromoCommandTest, ImageShownMeansTheDecodedIconIsUp) {
  blankIcon = Sprite::Solid(4, 4, Color::Hex(0x1B2233), "well");
  const struct {
    const char* name;
    std::string id;
    std::string icon;  // the icon's address
    bool shown;
  } cases[] = {
      {"a real icon", "app.ok", FileUrl("ok.png", IconBytes(0)), true},
      {"an icon that does not decode", "app.bad", FileUrl("bad.png", "<html>an error page</html>"), false},
      {"an icon that is not there", "app.gone", "file:///nonexistent/gearyard/icon.png", false},
      {"the running app itself (hidden)", "com.velmora.gearyard", FileUrl("own.png", IconBytes(1)), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine.reset();
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) std::filesystem::remove_all(entry.path());
    self.url = FileUrl("promo.json", Descriptor(1, {{c.id, c.icon}}));
    LaunchAndSettle();
    ASSERT_EQ(Panel().id, c.id);
    const nlohmann::json state = Self();
    EXPECT_EQ(state["id"], c.id);
    EXPECT_EQ(state["imageShown"], c.shown);
    // Something is on the widget in every case: the placeholder counts as no icon.
    EXPECT_TRUE(Icon().sprite);
  }
}

}  // namespace
}  // namespace gy::test
