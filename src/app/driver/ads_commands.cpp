/*
 * Lets a script control ad fill, end the full-screen ad on screen and set remote configuration
 * flags. AddAdsCommands registers two handlers and a screen cover, and all three look up the
 * engine's services when they run, so replies and the cover follow the current state. Handlers
 * check their words through DriverArgs and write their results into the reply; a thrown error
 * becomes a failed reply in the driver.
 */
#include "app/driver/ads_commands.h"

#include <fmt/format.h>

#include "app/driver/automation_driver.h"
#include "platform/sdk/ad_services.h"
#include "platform/core/engine.h"

namespace gy {

namespace {

using Args = DriverArgs;

DriverValue ShowingValue(AdServices& ads) {
  auto shown = ads.showing();
  // With no ad on screen the reply still carries the key, holding null.
  if (!shown) return DriverValue();
  DriverValue v = DriverValue::Object();
  v.Set("network", shown->network);
  v.Set("kind", AdKindName(shown->kind));
  v.Set("timeLeft", shown->timeLeft);
  v.Set("canClose", shown->canClose);
  v.Set("canSkip", shown->canSkip);
  return v;
}

DriverValue BannersValue(AdServices& ads) {
  DriverValue list = DriverValue::Array();
  for (const BannerOnScreen& b : ads.banners()) {
    DriverValue v = DriverValue::Object();
    v.Set("network", b.network);
    v.Set("position", b.position);
    v.Set("loaded", b.loaded);
    v.Set("visible", b.visible);
    list.Push(std::move(v));
  }
  return list;
}

void AdsCommand(Engine& e, const Args& args, DriverValue& reply) {
  AdServices& ads = AdServices::Of(e);
  const std::string& verb = args.Word(0, "fill|showing|finish|skip|fail|close");
  // The one verb that takes further words, so it is handled before the single-word limit that the
  // others share.
  if (verb == "fill") {
    const std::string& network = args.Word(1, "NETWORK");
    const std::string& kind = args.Word(2, "interstitial|rewarded|banner");
    args.NoMoreThan(4);
    const bool on = args.Either(3, "on", "off");
    std::string error;
    // A network or kind the services refuse comes back as text in error, and is raised with the
    // command's usage added.
    if (!ads.SetFill(network, kind, on, &error)) throw args.Fail(error);
    reply.Set("network", network);
    reply.Set("kind", kind);
    reply.Set("fill", on);
    return;
  }
  args.NoMoreThan(1);
  if (verb == "showing") {
    reply.Set("showing", ShowingValue(ads));
    reply.Set("banners", BannersValue(ads));
    reply.Set("paused", e.appPaused());
    return;
  }
  // The four ending verbs differ only in the method called; a pointer still null after the
  // comparisons means the verb is unknown.
  bool (AdServices::*end)() = nullptr;
  if (verb == "finish") end = &AdServices::Finish;
  if (verb == "skip") end = &AdServices::Skip;
  if (verb == "fail") end = &AdServices::Fail;
  if (verb == "close") end = &AdServices::Close;
  if (end == nullptr) throw args.Fail(fmt::format("unknown ads command '{}'", verb));
  // Described before the call, since the ad that ends may no longer be reported as showing
  // afterwards.
  DriverValue ended = ShowingValue(ads);
  if (!(ads.*end)()) throw DriverError("no full-screen ad is on screen");
  reply.Set("ended", std::move(ended));
}

void RemoteCommand(Engine& e, const Args& args, DriverValue& reply) {
  const std::string& key = args.Word(0, "KEY");
  const std::string& value = args.Word(1, "true|false|null");
  args.NoMoreThan(2);
  // The word null withdraws the flag by storing no value, which is different from storing false.
  if (value == "null") {
    e.platform().remoteConfig.Set(key, std::nullopt);
    reply.Set("key", key);
    reply.Set("value", DriverValue());
    return;
  }
  if (value != "true" && value != "false") throw args.Fail(fmt::format("'{}' is neither true, false nor null", value));
  e.platform().remoteConfig.Set(key, value == "true");
  reply.Set("key", key);
  reply.Set("value", value == "true");
}

}  // namespace

void AddAdsCommands(AutomationDriver& driver, Engine& engine) {
  // A full-screen ad lies over every canvas and takes every press, in the window as on a phone.
  driver.AddScreenCover([&engine]() -> std::string {
    const auto shown = AdServices::Of(engine).showing();
    // An empty text tells the driver that nothing covers the screen.
    if (!shown) return {};
    return fmt::format("a full-screen {} {}", shown->network, AdKindName(shown->kind));
  });
  // The handlers keep a reference to the engine, so it must outlive the driver's use of them.
  driver.AddCommand(
      "ads", [&engine](const Args& args, DriverValue& reply) { AdsCommand(engine, args, reply); },
      "ads fill NETWORK interstitial|rewarded|banner on|off | ads showing | ads finish|skip|fail|close");
  driver.AddCommand(
      "remote", [&engine](const Args& args, DriverValue& reply) { RemoteCommand(engine, args, reply); },
      "remote KEY true|false|null");
}

}  // namespace gy
