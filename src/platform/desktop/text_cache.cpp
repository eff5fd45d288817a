#include "platform/desktop/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "platform/base/log.h"

namespace gy::desktop {

namespace {
constexpr long long kKeepFrames = 90;
constexpr int kMaxPixelSize = 400;
}  // namespace

TextCache::~TextCache() {
  for (auto& [key, font] : fonts_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    if (!warned_) log_.Warning(std::string("texts are not drawn: ") + TTF_GetError());
    warned_ = true;
    return fonts_[key] = nullptr;
  }
  TTF_Font* font = TTF_OpenFont(bold ? kBold : kRegular, pixelSize);
  if (font == nullptr && !warned_) {
    log_.Warning(std::string("texts are not drawn, the DejaVu fonts (fonts-dejavu-core) are missing: ") + TTF_GetError());
    warned_ = true;
  }
  return fonts_[key] = font;
}

const TextTexture* TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align) {
  if (text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, kMaxPixelSize);
  wrapWidth = std::max(wrapWidth, 0);
  Key key{text, pixelSize, bold, wrapWidth, static_cast<int>(align)};
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    TextTexture& e = it->second;
    // A text whose place in the atlas was given up is rendered again.
    if (e.own.valid() || e.generation == atlas_.generation() || Render(key, e)) {
      e.lastUsed = frame_;
      return &e;
    }
    entries_.erase(it);
    return nullptr;
  }
  TextTexture entry;
  if (!Render(key, entry)) return nullptr;
  entry.lastUsed = frame_;
  return &(entries_[std::move(key)] = std::move(entry));
}

bool TextCache::Render(const Key& key, TextTexture& entry) {
  const auto& [text, pixelSize, bold, wrapWidth, align] = key;
  TTF_Font* font = Font(pixelSize, bold);
  if (font == nullptr) return false;
  TTF_SetFontWrappedAlign(font, align == static_cast<int>(TextAlign::Left)    ? TTF_WRAPPED_ALIGN_LEFT
                                : align == static_cast<int>(TextAlign::Right) ? TTF_WRAPPED_ALIGN_RIGHT
                                                                              : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
  if (rendered == nullptr) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (rgba == nullptr) return false;
  entry.width = rgba->w;
  entry.height = rgba->h;
  SDL_LockSurface(rgba);
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  if (std::optional<Rect> uv = atlas_.Add(rgba->w, rgba->h, pixels, rgba->pitch)) {
    entry.uv = *uv;
    entry.generation = atlas_.generation();
    entry.textureId = atlas_.texture();
  } else {
    // Larger than the page (a long wrapped text at a big size): a texture of its own. Rows of
    // the surface may be padded: copy them tight for the upload.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y) {
      const auto* row = pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
      std::copy(row, row + rgba->w * 4, px.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    entry.own.Upload(entry.width, entry.height, px.data(), false, false);
    entry.uv = {0, 0, 1, 1};
    entry.textureId = entry.own.id();
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

void TextCache::EndFrame() {
  ++frame_;
  std::erase_if(entries_, [&](const auto& e) { return frame_ - e.second.lastUsed > kKeepFrames; });
}

}  // namespace gy::desktop
