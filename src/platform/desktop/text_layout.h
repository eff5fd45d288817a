// TextLayout: where each glyph of a text goes, line by line, in the block SDL2_ttf's wrapped
// rendering would make of it: the same wrap points (SDL2_ttf's own measure says how much of a
// line fits, the cut goes after the last space or tab before that, else inside the word; a
// newline always ends a line), the same block size, rows a line skip apart, and each line
// aligned as SDL2_ttf aligns it. Within a line the glyphs sit at the font's advances, pairs
// closed up by the font's kerning; so a line is never wider than TTF_SizeUTF8 says, and a text
// that fits its box as measured there fits drawn.
//
// The text cache renders each glyph once (TTF_RenderGlyph32_Blended: the glyph alone, its
// origin where a one-letter text would have it) and draws a laid-out text as one quad per
// glyph.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace gy::desktop {

enum class TextAlign { Left, Center, Right };

struct PlacedGlyph {
  std::uint32_t codepoint = 0;
  int x = 0;  // the glyph's origin (pen position), pixels from the block's left
  int y = 0;  // the top of its line, pixels from the block's top
};

struct LaidOutText {
  int width = 0;
  int height = 0;
  std::vector<std::string> lines;  // as wrapped, each without the newline that ended it
  std::vector<PlacedGlyph> glyphs;
};

// A glyph's ink, rendered white by SDL2_ttf: its pixels and where they sit from the glyph's
// origin (x) and its line's top (y); empty for a glyph with no ink (a space).
struct GlyphInk {
  int x = 0, y = 0;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};
GlyphInk RenderGlyphInk(TTF_Font* font, std::uint32_t codepoint);

// The next codepoint of `text` at `at` (moved past it); malformed bytes read as U+FFFD, one
// byte each, as SDL2_ttf reads them.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& at);

// The lines SDL2_ttf's wrapped rendering breaks `text` into for `wrapWidth` (0: only at
// newlines).
std::vector<std::string> WrapLines(TTF_Font* font, const std::string& text, int wrapWidth);

// The block of `text`; width 0 when SDL2_ttf would draw nothing (a text of no width).
// `kerning` false lays the glyphs at their advances only, as SDL2_ttf itself draws them.
LaidOutText LayOutText(TTF_Font* font, const std::string& text, int wrapWidth, TextAlign align, bool kerning = true);

}  // namespace gy::desktop
