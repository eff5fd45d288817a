// CrossPromoHandler: the logic the three cross-promotion components share (the menu's panel,
// the full-screen window and the native-ad panels). Each subclass names its files, its log
// prefix and its class-wide update flag; everything else happens here.
//
// At scene start: with a cached descriptor, the cache is loaded and displayed (missing icons
// fetched first), then, once per app run, the descriptor is fetched again and a strictly newer
// version replaces the cache, deletes the icons past its end, fetches every icon again and is
// displayed anew. Without a cache, the descriptor is fetched and, once it parses, cached and
// displayed. A display picks one app at random, shows its icon in `PromoImage` (hidden when the
// app is this game itself) and makes `PlayBtn` open the app's store page.
//
// Sequences: DownloadJsonDescriptor -> updateMoreAppsPage (updateNativeAds for the native
// ads) -> updateUI -> downloadImage per icon, one after another. Files are written only once a
// download has completed, through a temporary file, and their names come from list positions.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/base/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "promo/cross_promo_descriptor.h"
#include "promo/cross_promo_utils.h"

namespace gy {

class CrossPromoHandler : public Component {
 public:
  // The store's web details page; the app's id is appended as it is.
  static constexpr std::string_view kStoreDetailsUrl = "https://play.google.com/store/apps/details?id=";

  // --- scene-set inputs --------------------------------------------------------------------
  bool logOn = false;
  std::string configFileUrl;  // http(s), file, or asset://path in the assets folder
  Ref<Image> PromoImage;
  Ref<Button> PlayBtn;

  // --- run-time state ----------------------------------------------------------------------
  std::optional<CrossPromoDescriptor> _currentDesc;
  std::int32_t randomNumberofApps = 0;
  std::string id;

  void OnStart() override;

  void checkForUpdates();
  void loadConfig();
  Sequence DownloadJsonDescriptor();
  Sequence updateUI(bool forceReplace);
  Sequence downloadImage(int index);
  UIAction getBtnAction(const std::string& appId);

  // Whether this component class has started its update check in this app run (one engine).
  bool _updatesChecked() const;
  const CrossPromoFiles& files() const { return files_; }
  std::string_view prefix() const { return prefix_; }
  const std::string& dataDir() const;
  // The store action this component added to `PlayBtn` and the link it opens ("" before).
  const std::string& storeLink() const { return store_link_; }
  // Whether `PromoImage` shows an icon this component decoded (not the scene's placeholder,
  // which stays up when the chosen app's icon is missing or does not decode).
  bool iconShown() const;

 protected:
  CrossPromoHandler(const CrossPromoFiles& files, std::string_view prefix, std::string_view storeSequenceName)
      : files_(files), prefix_(prefix), store_sequence_name_(storeSequenceName) {}
  // Applies the version rule to a downloaded text and stores an accepted descriptor.
  Sequence StoreDownloaded(std::string responseJson);

 private:
  void Info(std::string_view text) const;
  void Error(std::string_view text) const;
  // The address to fetch for `url`, or nullopt after an error line.
  std::optional<std::string> Address(const std::string& url, bool icon) const;
  void SetUpdatesChecked();

  const CrossPromoFiles& files_;
  std::string_view prefix_;
  std::string_view store_sequence_name_;
  std::string store_link_;
  std::shared_ptr<Sprite> blank_icon_;
  std::shared_ptr<Sprite> shown_icon_;  // the decoded icon the last display put up, if any
};

}  // namespace gy
