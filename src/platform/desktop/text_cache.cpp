/*
 * Turns a string into a block of textured quads and keeps it for later frames. Get looks the
 * request up by its full key; on a miss it opens the font, lays the text out and renders glyphs
 * not met before, then Place copies their ink to the atlas and builds the quads. Entries point at
 * glyphs owned by the fonts, which stay until the cache is destroyed. A generation number ties the
 * quads to the atlas's current pages, and Get rebuilds them when it differs.
 */
#include "platform/desktop/text_cache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/base/log.h"

namespace gy::desktop {

namespace {
constexpr long long kKeepFrames = 90;
constexpr int kMaxPixelSize = 400;
}  // namespace

TextCache::~TextCache() {
  for (auto& [key, f] : fonts_) {
    if (f.font != nullptr) TTF_CloseFont(f.font);
  }
}

TextCache::Font* TextCache::FontFor(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  // A font that failed before keeps its entry with a null handle, so that size and weight returns
  // null here without trying the file again.
  if (it != fonts_.end()) return it->second.font != nullptr ? &it->second : nullptr;
  Font& f = fonts_[key];
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    if (!warned_) log_.Warning(std::string("texts are not drawn: ") + TTF_GetError());
    warned_ = true;
    return nullptr;
  }
  f.font = TTF_OpenFont(bold ? kBold : kRegular, pixelSize);
  if (f.font == nullptr && !warned_) {
    log_.Warning(std::string("texts are not drawn, the DejaVu fonts (fonts-dejavu-core) are missing: ") + TTF_GetError());
    warned_ = true;
  }
  return f.font != nullptr ? &f : nullptr;
}

void TextCache::Render(TTF_Font* font, std::uint32_t codepoint, Glyph& glyph) {
  glyph.rendered = true;
  ++glyphs_rendered_;
  glyph.ink = RenderGlyphInk(font, codepoint);
}

void TextCache::Place(Entry& entry) {
  // A page restarted while this text's glyphs were being added voids the ones added before it:
  // go round again (a text never has more glyphs than a whole atlas holds).
  for (int round = 0; round < 3; ++round) {
    const int generation = atlas_.generation();
    entry.block.quads.clear();
    for (const Laid& l : entry.glyphs) {
      Glyph& g = *l.glyph;
      const GlyphInk& ink = g.ink;
      if (ink.width <= 0) continue;
      if (g.generation != atlas_.generation()) {
        std::optional<AtlasPlace> at = atlas_.Add(ink.width, ink.height, ink.rgba.data(), ink.width * 4);
        if (!at) continue;  // larger than a page: a glyph of over 2000 pixels is not drawn
        g.place = *at;
        g.generation = atlas_.generation();
      }
      entry.block.quads.push_back({Rect{static_cast<float>(l.x + ink.x), static_cast<float>(l.y + ink.y),
                                        static_cast<float>(ink.width), static_cast<float>(ink.height)},
                                   g.place.texture, g.place.uv});
    }
    entry.block.generation = generation;
    // A restart during the loop leaves earlier quads on deleted textures. If all three rounds end
    // so, the block keeps the outdated number and the next Get places it again.
    if (generation == atlas_.generation()) return;
  }
}

const TextBlock* TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align) {
  if (text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, kMaxPixelSize);
  wrapWidth = std::max(wrapWidth, 0);
  Key key{text, pixelSize, bold, wrapWidth, static_cast<int>(align)};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Font* f = FontFor(pixelSize, bold);
    if (f == nullptr) return nullptr;
    LaidOutText laid = LayOutText(f->font, text, wrapWidth, align);
    if (laid.width <= 0) return nullptr;
    Entry entry;
    entry.block.width = laid.width;
    entry.block.height = laid.height;
    entry.glyphs.reserve(laid.glyphs.size());
    for (const PlacedGlyph& p : laid.glyphs) {
      // Elements of an unordered_map keep their address when it grows, so the entry can hold this
      // pointer.
      Glyph& g = f->glyphs[p.codepoint];
      if (!g.rendered) Render(f->font, p.codepoint, g);
      entry.glyphs.push_back({&g, p.x, p.y});
    }
    it = entries_.emplace(std::move(key), std::move(entry)).first;
  }
  Entry& e = it->second;
  if (e.block.generation != atlas_.generation()) Place(e);
  e.block.lastUsed = frame_;
  return &e.block;
}

void TextCache::EndFrame() {
  ++frame_;
  // A text last used in frame 10 survives while frame_ is at most 100 (90 is not more than 90) and
  // goes at 101.
  std::erase_if(entries_, [&](const auto& e) { return frame_ - e.second.block.lastUsed > kKeepFrames; });
}

}  // namespace gy::desktop
