// The files of a cross-promotion component in the app's persistent data directory: the cache
// of the last accepted descriptor and one icon per listed app, named by the app's position in
// the list (never by anything the descriptor says, so no descriptor can name a path).
//
//   SelfCrossPromoUtils::GetSettingsFilePath(dataDir)   ".../Velmora_SelfCrossPromo.json"
//   SelfCrossPromoUtils::GetImagePath(dataDir, 10)      ".../SelfCrossPromo_10.png"
//   FullscreenCrossPromoUtils: "FullscreenCrossPromo.json", "FullscreenCrossPromotion10.png"
//   NativeAdsUtils:            "Velmora_NativeAds.json",    "NativeAds_10.png"
//
// Files are written whole or not at all (a temporary file renamed over the old one), so a
// crash during a write leaves the previous file as it was.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/image.h"

namespace gy {

// One component's file names.
struct CrossPromoFiles {
  std::string_view MORE_APPS_FILENAME;  // the descriptor cache
  std::string_view iconPrefix;          // + index + ".png"

  std::string GetSettingsFilePath(const std::string& dataDir) const;
  bool ConfigFileExists(const std::string& dataDir) const;
  std::string GetImagePath(const std::string& dataDir, int index) const;
  // The icon of item `index` as a UI image (centre pivot, 40 pixels per unit); null with
  // `error` set when the file is missing or does not decode.
  std::shared_ptr<Sprite> GetSprite(const std::string& dataDir, int index, std::string* error = nullptr) const;
};

// The static operations of one component's utilities class.
template <const CrossPromoFiles& F>
struct CrossPromoUtilsOf {
  static constexpr std::string_view MORE_APPS_FILENAME = F.MORE_APPS_FILENAME;
  static constexpr const CrossPromoFiles& files() { return F; }
  static std::string GetSettingsFilePath(const std::string& dataDir) { return F.GetSettingsFilePath(dataDir); }
  static bool ConfigFileExists(const std::string& dataDir) { return F.ConfigFileExists(dataDir); }
  static std::string GetImagePath(const std::string& dataDir, int index) { return F.GetImagePath(dataDir, index); }
  static std::shared_ptr<Sprite> GetSprite(const std::string& dataDir, int index, std::string* error = nullptr) {
    return F.GetSprite(dataDir, index, error);
  }
};

inline constexpr CrossPromoFiles kSelfCrossPromoFiles{"Velmora_SelfCrossPromo.json", "SelfCrossPromo_"};
inline constexpr CrossPromoFiles kFullscreenCrossPromoFiles{"FullscreenCrossPromo.json", "FullscreenCrossPromotion"};
inline constexpr CrossPromoFiles kNativeAdsFiles{"Velmora_NativeAds.json", "NativeAds_"};

struct SelfCrossPromoUtils : CrossPromoUtilsOf<kSelfCrossPromoFiles> {};
struct FullscreenCrossPromoUtils : CrossPromoUtilsOf<kFullscreenCrossPromoFiles> {};
struct NativeAdsUtils : CrossPromoUtilsOf<kNativeAdsFiles> {};

// Icons are small: a larger picture is refused rather than decoded into a frame-long stall.
inline constexpr long long kMaxIconPixels = 1024LL * 1024LL;
inline constexpr float kIconPixelsPerUnit = 40;

// The decoded image of the file at `path`: nullopt when there is no such file, or (with
// `error` set) when it cannot be read or its bytes are not an image the decoder takes.
std::shared_ptr<Sprite> LoadPNG(const std::string& path, std::string* error = nullptr);

// Writes `bytes` to `path` through a temporary file beside it, flushed and renamed over
// `path`; false with `error` set, and `path` untouched, when any step fails.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// The addresses the components fetch. "asset://promo/x.json" names a file of the game's assets
// folder (the shipped sample, which moves with an install); http, https and file addresses
// pass unchanged. nullopt (with `error`) for an asset path that leaves the folder or an
// address of any other kind.
std::optional<std::string> ResolvePromoUrl(const std::string& url, const std::string& assetsDir,
                                           std::string* error = nullptr);
// Whether `url` reaches the network (http or https, any case).
bool IsRemoteUrl(std::string_view url);

}  // namespace gy
