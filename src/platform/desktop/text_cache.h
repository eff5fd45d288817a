// TextCache: texts drawn from a glyph atlas. Each glyph of DejaVu Sans and Sans Bold is
// rendered by SDL2_ttf once per pixel size (white, tinted when drawn, so a colour change costs
// nothing), cropped to its ink and put on the UI atlas's pages; a text is laid out from the
// font's metrics (text_layout.h: SDL2_ttf's wrap points, block size and alignment, with
// kerning) and kept, by string, pixel size, weight, wrap width and alignment, as one quad per
// glyph. A countdown that changes every frame only lays out its new digits' places; blocks
// unused for a while are dropped at EndFrame. When the atlas starts its pages again, glyphs
// are rendered again the next time a text needs them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/desktop/text_layout.h"
#include "platform/desktop/ui_atlas.h"

namespace gy {
class Log;
}

namespace gy::desktop {

// One glyph of a text: where it goes (pixels from the block's top left) and where its pixels
// are.
struct TextQuad {
  Rect at;
  unsigned texture = 0;
  Rect uv;
};

struct TextBlock {
  int width = 0;
  int height = 0;
  std::vector<TextQuad> quads;
  long long lastUsed = 0;
  int generation = -1;  // of the atlas, when `quads` were made
};

class TextCache {
 public:
  TextCache(Log& log, UiAtlas& atlas) : log_(log), atlas_(atlas) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Null for an empty text, or when the font is missing (one warning is logged for that).
  // `wrapWidth` > 0 breaks lines to fit it; lines are aligned within the block by `align`.
  const TextBlock* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align);
  void EndFrame();
  std::size_t size() const { return entries_.size(); }
  // Glyphs rendered since the cache was made (each once per font and size while the atlas
  // keeps them).
  long long glyphsRendered() const { return glyphs_rendered_; }

  static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

 private:
  struct Glyph {
    bool rendered = false;
    GlyphInk ink;  // kept, so a restarted atlas takes it again without SDL2_ttf
    AtlasPlace place;
    int generation = -1;  // of the atlas, when placed
  };
  struct Font {
    TTF_Font* font = nullptr;
    std::unordered_map<std::uint32_t, Glyph> glyphs;
  };
  struct Laid {
    Glyph* glyph;
    int x, y;
  };
  struct Entry {
    TextBlock block;
    std::vector<Laid> glyphs;
  };
  using Key = std::tuple<std::string, int, bool, int, int>;
  Font* FontFor(int pixelSize, bool bold);
  void Render(TTF_Font* font, std::uint32_t codepoint, Glyph& glyph);
  // Makes the quads of `entry` with the glyphs' places on the atlas now.
  void Place(Entry& entry);
  Log& log_;
  UiAtlas& atlas_;
  std::map<std::pair<int, bool>, Font> fonts_;
  std::map<Key, Entry> entries_;
  long long frame_ = 0;
  long long glyphs_rendered_ = 0;
  bool warned_ = false;
};

}  // namespace gy::desktop
