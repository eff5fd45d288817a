/*
 * Reports the state of the three cross-promotion components, picked by an optional word. Each one
 * is described by the same template, which joins what a live component holds in memory with what
 * its files in the data directory show. The files are listed even when no component is live.
 */
#include "app/driver/promo_commands.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/driver/automation_driver.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "promo/fullscreen_cross_promotion_handler.h"
#include "promo/native_ads_handler.h"
#include "promo/self_cross_promotion_handler.h"

namespace gy {

namespace {

namespace fs = std::filesystem;

// The component's files in the data directory: the descriptor cache first, then the icons
// in index order (names from the component's own pattern only).
DriverValue CachedFiles(const std::string& dataDir, const CrossPromoFiles& files) {
  // Each name is paired with a number to sort by: -1 for the descriptor, the parsed index for an
  // icon.
  std::vector<std::pair<long long, std::string>> found;
  std::error_code ec;
  if (!dataDir.empty()) {
    // The error code keeps a directory that can't be opened from throwing; the loop then has no
    // entries and the list stays empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir, ec)) {
      const std::string name = entry.path().filename().string();
      if (name == files.MORE_APPS_FILENAME) {
        found.emplace_back(-1, name);
        continue;
      }
      const std::string_view prefix = files.iconPrefix;
      // The 4 is the length of ".png". The size test comes first, so at least one character is
      // left between prefix and suffix and the subtraction below can't wrap round.
      if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
          !name.ends_with(".png")) {
        continue;
      }
      // With a prefix of "icon", "icon12.png" has 10 characters, and 10 - 4 - 4 leaves the 2 of
      // "12". The view points into `name`, which lives until the end of this pass.
      const std::string_view digits(name.data() + prefix.size(), name.size() - prefix.size() - 4);
      long long index = 0;
      const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      // Trailing letters or a number too large for `index` rule the file out.
      if (err == std::errc() && end == digits.data() + digits.size()) found.emplace_back(index, name);
    }
  }
  // Sorting by number puts icon 2 before icon 10, which plain text order would reverse. Equal
  // numbers fall back to the name.
  std::sort(found.begin(), found.end());
  DriverValue list = DriverValue::Array();
  for (const auto& [index, name] : found) list.Push(name);
  return list;
}

// T must derive from CrossPromoHandler. `live` counts the components found, but only the first is
// described; with none, the fields taken from it are empty and `imageShown` is false.
template <class T>
DriverValue Describe(Engine& e, const CrossPromoFiles& files) {
  DriverValue v = DriverValue::Object();
  std::vector<T*> live = e.FindComponents<T>();
  v.Set("live", static_cast<long long>(live.size()));
  const CrossPromoHandler* h = live.empty() ? nullptr : live.front();
  // The descriptor is optional even on a live component, so `version` and `count` are read only
  // behind this test.
  const bool desc = h != nullptr && h->_currentDesc.has_value();
  v.Set("version", desc ? DriverValue(h->_currentDesc->Version) : DriverValue());
  v.Set("count", desc ? DriverValue(h->_currentDesc->AppsCount) : DriverValue());
  // A store link marks that an app has been picked. Until then the index and id are left empty, so
  // a script doesn't take their held values for a choice.
  const bool picked = h != nullptr && !h->storeLink().empty();
  v.Set("index", picked ? DriverValue(h->randomNumberofApps) : DriverValue());
  v.Set("id", picked ? DriverValue(h->id) : DriverValue());
  v.Set("imageShown", h != nullptr && h->iconShown());
  v.Set("files", CachedFiles(e.platform().dataDir, files));
  return v;
}

void PromoCommand(Engine& e, const DriverArgs& args, DriverValue& reply) {
  args.NoMoreThan(1);
  const std::string which = args.empty() ? "" : args.Word(0, "self|fullscreen|nativeads");
  // Checked before anything is described, so a misspelt name raises an error instead of giving an
  // empty reply.
  if (!which.empty() && which != "self" && which != "fullscreen" && which != "nativeads") {
    throw args.Fail(fmt::format("unknown promotion '{}'", which));
  }
  // No word means all three, each under its own key, so the reply has the same shape whether one
  // or all are asked for.
  if (which.empty() || which == "self") reply.Set("self", Describe<SelfCrossPromotionHandler>(e, SelfCrossPromoUtils::files()));
  if (which.empty() || which == "fullscreen") reply.Set("fullscreen", Describe<FullscreenCrossPromotionHandler>(e, FullscreenCrossPromoUtils::files()));
  if (which.empty() || which == "nativeads") reply.Set("nativeads", Describe<NativeAdsHandler>(e, NativeAdsUtils::files()));
}

}  // namespace

void AddPromoCommands(AutomationDriver& driver, Engine& engine) {
  driver.AddCommand(
      "promo", [&engine](const DriverArgs& args, DriverValue& reply) { PromoCommand(engine, args, reply); },
      "promo [self|fullscreen|nativeads]");
}

}  // namespace gy
