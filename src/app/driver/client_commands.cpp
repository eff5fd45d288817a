/*
 * Adds the commands that need the window client: saving its picture, pressing its full-screen key
 * and locating a widget. The handlers keep references to the client and the engine, so both must
 * outlive the driver's use of them. This must run after AddBuiltinCommands, because the later
 * `shot` replaces the earlier one, and the built-in one only refuses.
 */
#include "app/driver/client_commands.h"

#include "app/driver/automation_driver.h"
#include "platform/core/engine.h"
#include "platform/desktop/desktop_client.h"

namespace gy {

void AddClientCommands(AutomationDriver& driver, Engine& engine, DesktopClient& client) {
  driver.AddCommand(
      "shot",
      [&client](const DriverArgs& args, DriverValue& reply) {
        const std::string file = args.Rest(0, "FILE");
        std::string error;
        if (!client.SaveScreenshot(file, &error)) throw DriverError(error);
        reply.Set("file", file);
      },
      "shot FILE");
  driver.AddCommand(
      "fullscreen",
      [&client](const DriverArgs& args, DriverValue& reply) {
        args.NoMoreThan(0);
        client.PressFullscreenKey();
        reply.Set("key", "F11");
      },
      "fullscreen");
  driver.AddCommand(
      "where",
      [&client, &engine](const DriverArgs& args, DriverValue& reply) {
        SceneObject& object = FindObject(engine, args.Rest(0, "NAME_OR_PATH"));
        for (const UiWidget& w : client.Layout()) {
          if (w.object != &object) continue;
          // Both corners are converted and the size is their difference, which keeps it in window
          // units. If two drawable pixels make one window unit, x from 100 to 300 becomes 50 to
          // 150: width 100, centre 100.
          const Vector2 from = client.DrawableToWindow({w.rect.x, w.rect.y});
          const Vector2 to = client.DrawableToWindow({w.rect.x + w.rect.width, w.rect.y + w.rect.height});
          reply.Set("path", object.Path());
          reply.Set("rect", DriverValue::ArrayOf(std::vector<float>{from.x, from.y, to.x - from.x, to.y - from.y}));
          reply.Set("center", DriverValue::ArrayOf(std::vector<float>{(from.x + to.x) / 2, (from.y + to.y) / 2}));
          return;
        }
        throw DriverError(object.Path() + " is not on screen (not a widget of a shown canvas)");
      },
      "where NAME_OR_PATH");
}

}  // namespace gy
