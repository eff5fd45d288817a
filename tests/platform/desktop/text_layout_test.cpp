// The glyph layout against SDL2_ttf itself: a line's block is as wide as TTF_SizeUTF8 says,
// kerning closes the font's pairs inside it, and a block composed from the glyphs one by one
// breaks, sizes and aligns its lines where SDL2_ttf's wrapped rendering does, pixel for pixel.
#include "platform/desktop/text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/desktop/text_cache.h"

namespace gy::desktop {
namespace {

// Fonts are opened on first use and kept by size and weight for the length of one test, so cases
// that share a size also share one TTF_Font and whatever state is set on it.
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  void TearDown() override {
    // The fonts go before TTF_Quit, which shuts down the library they were opened from.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
  }
  TTF_Font* Font(int size, bool bold) {
    // A reference into the map: the first request for a key inserts a null entry and the opened
    // font is stored through it. A failed open leaves the null, so the next call tries again.
    TTF_Font*& f = fonts_[{size, bold}];
    if (f == nullptr) f = TTF_OpenFont(bold ? TextCache::kBold : TextCache::kRegular, size);
    // ASSERT_NE cannot be used in a function that returns a value, so each test asserts on the
    // returned font itself before measuring with it.
    EXPECT_NE(f, nullptr) << TTF_GetError();
    return f;
  }
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

int Advance(TTF_Font* font, std::uint32_t c) {
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance);
  return advance;
}

std::vector<std::uint32_t> Codepoints(const std::string& s) {
  std::vector<std::uint32_t> out;
  // NextCodepoint moves `at` on itself. The loop ends only because each call consumes at least one
  // byte, malformed input included.
  for (std::size_t at = 0; at < s.size();) out.push_back(NextCodepoint(s, at));
  return out;
}

// Checks the kerned layout on single lines, first the block against TTF_SizeUTF8, then each step
// between neighbouring glyphs, then the ink against the block's edges.
TEST_F(TextLayoutTest, OneLineIsAsWideAsSdlMeasuresWithPairsKerned) {
  struct Case {
    const char* text;
    int size;
    bool bold;
    bool kernedPair;  // the font kerns at least one of its pairs
  };
  const Case cases[] = {
      {"AVATAR", 24, true, true},      {"To Yard", 40, false, true}, {"LEVEL 12", 28, true, false},
      {"Sorry! No Video Available.", 20, false, true}, {"Größe – 300 € ×2", 26, false, true},
      {"j.", 24, true, false},
  };
  for (const Case& c : cases) {
    TTF_Font* font = Font(c.size, c.bold);
    ASSERT_NE(font, nullptr);
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeUTF8(font, c.text, &w, &h), 0);
    const LaidOutText laid = LayOutText(font, c.text, 0, TextAlign::Left);
    EXPECT_EQ(laid.width, w) << c.text;
    EXPECT_EQ(laid.height, h) << c.text;
    ASSERT_EQ(laid.lines.size(), 1u) << c.text;
    const std::vector<std::uint32_t> cps = Codepoints(c.text);
    // One glyph per codepoint, spaces included, which lets the loop below use the same index for
    // both.
    ASSERT_EQ(laid.glyphs.size(), cps.size()) << c.text;
    int kerned = 0;
    for (std::size_t i = 1; i < cps.size(); ++i) {
      // Only closing pairs count: a kerning of -2 after an advance of 15 puts the next glyph 13 px
      // on, while a positive kerning is taken as 0 and leaves the 15.
      const int k = std::min(0, TTF_GetFontKerningSizeGlyphs32(font, cps[i - 1], cps[i]));
      kerned += k != 0;
      EXPECT_EQ(laid.glyphs[i].x - laid.glyphs[i - 1].x, Advance(font, cps[i - 1]) + k) << c.text << " at " << i;
    }
    // Keeps the table honest: if a font stopped kerning a listed pair, the spacing checks above
    // would still pass without testing any kerning.
    EXPECT_EQ(kerned > 0, c.kernedPair) << c.text;
    // No ink past the block's right edge: what fits as measured fits drawn.
    for (const PlacedGlyph& g : laid.glyphs) {
      const GlyphInk ink = RenderGlyphInk(font, g.codepoint);
      if (ink.width > 0) {
        EXPECT_LE(g.x + ink.x + ink.width, w) << c.text;
        EXPECT_GE(g.x + ink.x, 0) << c.text;
      }
    }
  }
}

// The glyphs' inks, put where the layout (unkerned, as SDL2_ttf draws) says, against SDL2_ttf's
// own wrapped rendering of the whole block: same size, same alpha everywhere.
TEST_F(TextLayoutTest, ComposedBlockIsSdlWrappedRendering) {
  struct Case {
    const char* text;
    int size;
    int wrap;
    TextAlign align;
  };
  const Case cases[] = {
      {"Press Again to Exit", 24, 140, TextAlign::Center},
      {"Sorry! No Video Available.", 22, 150, TextAlign::Left},
      {"Watch a video for 300 coins, then come back here", 20, 180, TextAlign::Right},
      {"first line\nsecond, longer line", 24, 0, TextAlign::Center},
      {"Unbreakablewordthatiswide here", 18, 110, TextAlign::Left},
      {"Täglich 300 Münzen – jetzt holen", 22, 160, TextAlign::Center},
      {"OK", 28, 200, TextAlign::Center},
      {"Settings", 28, 300, TextAlign::Left},
      {"two  spaces   here and there", 20, 120, TextAlign::Center},
  };
  // Indexed by the value of TextAlign, so the order here must match the enum's: left, center,
  // right.
  const int sdlAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
  for (const Case& c : cases) {
    TTF_Font* font = Font(c.size, false);
    ASSERT_NE(font, nullptr);
    // Alignment is stored on the font, and the cached 22 px font serves a left case and then a
    // centered one, so it is set anew for each case.
    TTF_SetFontWrappedAlign(font, sdlAlign[static_cast<int>(c.align)]);
    SDL_Surface* r = TTF_RenderUTF8_Blended_Wrapped(font, c.text, SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(c.wrap));
    ASSERT_NE(r, nullptr) << c.text;
    // RGBA32 has its bytes in the order R, G, B, A on any machine, so alpha is byte 3 of a pixel,
    // as in the glyph inks.
    SDL_Surface* want = SDL_ConvertSurfaceFormat(r, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(r);
    const LaidOutText laid = LayOutText(font, c.text, c.wrap, c.align, false);
    EXPECT_EQ(laid.width, want->w) << c.text;
    EXPECT_EQ(laid.height, want->h) << c.text;
    // The EXPECTs above do not stop the test, and with unequal sizes the pixel indices of the two
    // blocks would not correspond.
    if (laid.width == want->w && laid.height == want->h) {
      // Where two glyphs' inks meet, SDL2_ttf's blend of them may differ by a shade: those
      // pixels are not compared.
      std::vector<int> alpha(static_cast<std::size_t>(want->w) * static_cast<std::size_t>(want->h), 0);
      // How many glyphs leave ink on each pixel; two or more marks a place where inks meet.
      std::vector<int> inks(alpha.size(), 0);
      for (const PlacedGlyph& g : laid.glyphs) {
        const GlyphInk ink = RenderGlyphInk(font, g.codepoint);
        for (int y = 0; y < ink.height; ++y) {
          for (int x = 0; x < ink.width; ++x) {
            const int px = g.x + ink.x + x, py = g.y + ink.y + y;
            ASSERT_TRUE(px >= 0 && py >= 0 && px < want->w && py < want->h) << c.text << ": ink outside the block";
            const std::size_t i = static_cast<std::size_t>(py) * static_cast<std::size_t>(want->w) + static_cast<std::size_t>(px);
            // Ink rows are packed without padding: in an ink 10 px wide, the alpha at x 3, y 2 is
            // byte (2 * 10 + 3) * 4 + 3 = 95.
            const int a = ink.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(ink.width) + static_cast<std::size_t>(x)) * 4 + 3];
            alpha[i] = std::max(alpha[i], a);
            inks[i] += a > 0;
          }
        }
      }
      int differing = 0;
      const auto* px = static_cast<const std::uint8_t*>(want->pixels);
      for (int y = 0; y < want->h; ++y) {
        for (int x = 0; x < want->w; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(want->w) + static_cast<std::size_t>(x);
          // Pixels no glyph touches are compared too, so ink that only SDL2_ttf draws counts as a
          // difference. An alpha off by up to 2 passes. Rows of the surface are stepped by its
          // pitch, which may exceed 4 bytes times the width.
          differing += inks[i] < 2 && std::abs(alpha[i] - px[y * want->pitch + x * 4 + 3]) > 2;
        }
      }
      EXPECT_EQ(differing, 0) << c.text;
    }
    SDL_FreeSurface(want);
    // Kerned, the same block keeps every glyph inside it.
    const LaidOutText kerned = LayOutText(font, c.text, c.wrap, c.align);
    // Kerning moves glyphs within their lines but may change neither the block's width nor its
    // lines.
    EXPECT_EQ(kerned.width, laid.width) << c.text;
    EXPECT_EQ(kerned.lines, laid.lines) << c.text;
    for (const PlacedGlyph& g : kerned.glyphs) {
      const GlyphInk ink = RenderGlyphInk(font, g.codepoint);
      if (ink.width == 0) continue;
      EXPECT_GE(g.x + ink.x, 0) << c.text;
      EXPECT_LE(g.x + ink.x + ink.width, kerned.width) << c.text;
    }
  }
}

// A malformed byte gives one U+FFFD and reading resumes at the very next byte: in E2 28 A1 the 28
// does not continue E2, so it is read as '(' and the stray A1 is replaced in turn. For a valid
// pair, C3 BC gives 3 * 64 + 0x3C = 0xFC.
TEST(NextCodepointTest, ReadsUtf8AndReplacesWhatIsNot) {
  struct Case {
    std::string bytes;
    std::vector<std::uint32_t> codepoints;
  };
  const Case cases[] = {
      {"A\xC3\xBC", {'A', 0xFC}},
      {"\xE2\x82\xAC!", {0x20AC, '!'}},
      {"\xF0\x9F\x9A\x97", {0x1F697}},
      {"\xC3", {0xFFFD}},               // cut short
      {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}},
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},   // overlong
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(Codepoints(c.bytes), c.codepoints) << c.bytes;
}

}  // namespace
}  // namespace gy::desktop
