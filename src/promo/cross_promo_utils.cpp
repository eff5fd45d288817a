/*
 * Works out where a component's cached descriptor and icons lie, loads an icon as a sprite,
 * replaces a file in one step and turns a configured address into one to fetch. GetSprite runs
 * through GetImagePath and LoadPNG, then finishes the decoded image. Nothing is remembered between
 * calls: a failure shows in the return value, and its reason goes to the optional `error`.
 */
#include "promo/cross_promo_utils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "platform/io/data_file.h"

namespace gy {

namespace fs = std::filesystem;

namespace {

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

constexpr std::string_view kAssetScheme = "asset://";

// A path as the path of a file URL: bytes other than letters, digits, "/" and "-._~" are
// percent-encoded, so a folder named "my games" or "50%" still reads back as itself.
std::string FileUrlPath(const std::string& path) {
  std::string out;
  for (const char ch : path) {
    // Unsigned, so that a byte above 0x7F is formatted as its two hex digits (0xC3 as "%C3") and
    // not as a negative number.
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    out += plain ? std::string(1, ch) : fmt::format("%{:02X}", c);
  }
  return out;
}

}  // namespace

std::string CrossPromoFiles::GetSettingsFilePath(const std::string& dataDir) const {
  return (fs::path(dataDir) / std::string(MORE_APPS_FILENAME)).string();
}

bool CrossPromoFiles::ConfigFileExists(const std::string& dataDir) const {
  std::error_code ec;
  // With `ec` passed, a check that fails counts as no file instead of throwing; a folder of that
  // name does not count either.
  return fs::is_regular_file(GetSettingsFilePath(dataDir), ec);
}

std::string CrossPromoFiles::GetImagePath(const std::string& dataDir, int index) const {
  return (fs::path(dataDir) / fmt::format("{}{}.png", iconPrefix, index)).string();
}

std::shared_ptr<Sprite> CrossPromoFiles::GetSprite(const std::string& dataDir, int index, std::string* error) const {
  const std::string path = GetImagePath(dataDir, index);
  std::string why;
  std::shared_ptr<Sprite> image = LoadPNG(path, &why);
  if (!image) {
    // LoadPNG leaves `why` untouched when the file does not exist, so empty text is reported as a
    // missing icon.
    Fail(error, why.empty() ? fmt::format("no icon file {}", fs::path(path).filename().string()) : why);
    return nullptr;
  }
  // The decoder's pixels are already a fresh image of their own; what the UI image adds is
  // its name, pivot and scale.
  image->name = fs::path(path).filename().string();
  image->pivot = {0.5f, 0.5f};
  image->pixelsPerUnit = kIconPixelsPerUnit;
  return image;
}

std::shared_ptr<Sprite> LoadPNG(const std::string& path, std::string* error) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return nullptr;
  std::string bytes;
  std::string why;
  // An icon file holds at most one response, which the web requests keep under 8 MiB.
  if (!ReadDataFile(path, bytes, &why, 8u << 20)) {
    Fail(error, why);
    return nullptr;
  }
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  std::shared_ptr<Sprite> image = Sprite::Decode(data, &why, kMaxIconPixels);
  if (!image) Fail(error, fmt::format("{} does not decode: {}", fs::path(path).filename().string(), why));
  return image;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  // Beside the target, hence on the same filesystem, which rename needs to replace a file in one
  // step.
  const std::string temp = path + ".part";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return Fail(error, fmt::format("{} cannot be written: {}", temp, std::strerror(errno)));
  std::size_t done = 0;
  // One write may take fewer bytes than asked: if 4096 of 10000 go out, the next call starts at
  // 4096 and asks for 5904. Empty `bytes` skips the loop and leaves an empty file.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Kept before close and unlink, which can overwrite errno.
      const std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return Fail(error, fmt::format("{} cannot be written: {}", temp, why));
    }
    done += static_cast<std::size_t>(n);
  }
  // Flushed before the rename, so the new name never points at a file still in the cache.
  const bool synced = ::fsync(fd) == 0;
  // Closed even after a failed flush, so the descriptor is released; the rename below runs only if
  // both succeeded.
  const bool closed = ::close(fd) == 0;
  if (!synced || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    return Fail(error, fmt::format("{} cannot be replaced: {}", path, why));
  }
  return true;
}

bool IsRemoteUrl(std::string_view url) { return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://"); }

std::optional<std::string> ResolvePromoUrl(const std::string& url, const std::string& assetsDir, std::string* error) {
  if (IsRemoteUrl(url) || StartsWithNoCase(url, "file://")) return url;
  if (!StartsWithNoCase(url, kAssetScheme)) {
    Fail(error, fmt::format("'{}' is not an http, https, file or asset address", url));
    return std::nullopt;
  }
  const fs::path relative(url.substr(kAssetScheme.size()));
  bool inside = !relative.empty() && relative.is_relative();
  for (const fs::path& part : relative) inside = inside && part != "..";
  if (!inside || assetsDir.empty()) {
    Fail(error, fmt::format("'{}' names no file of the assets folder", url));
    return std::nullopt;
  }
  return "file://" + FileUrlPath((fs::absolute(fs::path(assetsDir)) / relative).lexically_normal().string());
}

}  // namespace gy
