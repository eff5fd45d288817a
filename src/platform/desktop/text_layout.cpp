#include "platform/desktop/text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace gy::desktop {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;
constexpr std::uint32_t kByteOrderMark = 0xFEFF, kSwappedByteOrderMark = 0xFFFE;

bool IsDelimiter(std::uint32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int SizeWidth(TTF_Font* font, const std::string& text, int* height = nullptr) {
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  if (height != nullptr) *height = h;
  return w;
}

}  // namespace

std::uint32_t NextCodepoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t first = byte(at);
  int more = 0;
  std::uint32_t c = 0;
  if (first < 0x80) {
    ++at;
    return first;
  }
  if ((first & 0xE0) == 0xC0) {
    more = 1;
    c = first & 0x1Fu;
  } else if ((first & 0xF0) == 0xE0) {
    more = 2;
    c = first & 0x0Fu;
  } else if ((first & 0xF8) == 0xF0) {
    more = 3;
    c = first & 0x07u;
  } else {
    ++at;
    return kReplacement;
  }
  if (at + static_cast<std::size_t>(more) >= text.size()) {  // cut short
    ++at;
    return kReplacement;
  }
  for (int i = 1; i <= more; ++i) {
    const std::uint8_t b = byte(at + static_cast<std::size_t>(i));
    if ((b & 0xC0) != 0x80) {
      ++at;
      return kReplacement;
    }
    c = (c << 6) | (b & 0x3Fu);
  }
  // Overlong forms, surrogates and values past Unicode's end are not text.
  static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (c < kLeast[more] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    ++at;
    return kReplacement;
  }
  at += static_cast<std::size_t>(more) + 1;
  return c;
}

GlyphInk RenderGlyphInk(TTF_Font* font, std::uint32_t codepoint) {
  GlyphInk ink;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return ink;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return ink;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (rgba == nullptr) return ink;
  SDL_LockSurface(rgba);
  const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
  const auto alpha = [&](int x, int y) { return px[static_cast<std::ptrdiff_t>(y) * rgba->pitch + x * 4 + 3]; };
  // Only the ink is kept: a glyph's surface is as tall as the font, mostly empty.
  int left = rgba->w, right = -1, top = rgba->h, bottom = -1;
  for (int y = 0; y < rgba->h; ++y) {
    for (int x = 0; x < rgba->w; ++x) {
      if (alpha(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right >= left) {
    ink.width = right - left + 1;
    ink.height = bottom - top + 1;
    // The surface has the glyph's origin where a one-letter text has it: right of any ink
    // that reaches left of the origin.
    ink.x = left - std::max(0, -minx);
    ink.y = top;
    ink.rgba.resize(static_cast<std::size_t>(ink.width) * static_cast<std::size_t>(ink.height) * 4);
    for (int y = 0; y < ink.height; ++y) {
      const std::uint8_t* row = px + static_cast<std::ptrdiff_t>(top + y) * rgba->pitch + left * 4;
      std::copy(row, row + ink.width * 4, ink.rgba.begin() + static_cast<std::ptrdiff_t>(y) * ink.width * 4);
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return ink;
}

std::vector<std::string> WrapLines(TTF_Font* font, const std::string& text, int wrapWidth) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  const std::size_t n = text.size();
  if (n == 0) return {""};
  do {
    const std::size_t start = at;
    int extent = 0, fits = 0;
    // How many characters of the rest fit on a line, by SDL2_ttf's own measure.
    if (TTF_MeasureUTF8(font, text.c_str() + start, wrapWidth, &extent, &fits) != 0) fits = 0;
    if (wrapWidth > 0 && fits == 0) fits = 1;
    int counted = 0;
    std::size_t cutAt = std::string::npos;  // just past the last delimiter
    std::size_t end = std::string::npos;    // where a newline ended the line
    while (at < n) {
      const std::uint32_t c = NextCodepoint(text, at);
      if (c == kByteOrderMark || c == kSwappedByteOrderMark) continue;
      ++counted;
      const bool delimiter = wrapWidth > 0 ? IsDelimiter(c) : c == '\n';
      if (delimiter) {
        cutAt = at;
        if (c == '\n' || (c == '\r' && (at >= n || text[at] != '\n'))) {
          end = at - 1;
          break;
        }
      }
      if (counted == fits) break;
    }
    // Cut after the last delimiter (or newline), else inside the word.
    if (cutAt != std::string::npos && at < n) at = cutAt;
    lines.push_back(text.substr(start, (end != std::string::npos && end < at ? end : at) - start));
  } while (at < n);
  return lines;
}

LaidOutText LayOutText(TTF_Font* font, const std::string& text, int wrapWidth, TextAlign align, bool kerning) {
  LaidOutText out;
  if (font == nullptr || text.empty()) return out;
  int textHeight = 0;
  int width = SizeWidth(font, text, &textHeight);
  if (width <= 0) return out;
  out.lines = WrapLines(font, text, wrapWidth);
  const int lines = static_cast<int>(out.lines.size());
  const int lineSkip = TTF_FontLineSkip(font);
  // Each line's glyphs and width as laid out, and its width as SDL2_ttf measures it.
  std::vector<int> lineWidths, measuredWidths;
  std::vector<std::size_t> firstGlyph;
  for (int i = 0; i < lines; ++i) {
    const std::string& line = out.lines[static_cast<std::size_t>(i)];
    firstGlyph.push_back(out.glyphs.size());
    int pen = 0, leftmost = 0, rightmost = 0;
    std::uint32_t previous = 0;
    std::size_t at = 0;
    while (at < line.size()) {
      const std::uint32_t c = NextCodepoint(line, at);
      if (c == kByteOrderMark || c == kSwappedByteOrderMark) continue;
      if (kerning && previous != 0) {
        // Only pairs closed up: a line never grows past what SDL2_ttf measured, so it never clips.
        pen += std::min(0, TTF_GetFontKerningSizeGlyphs32(font, previous, c));
      }
      int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
      if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
      leftmost = std::min(leftmost, pen + minx);
      rightmost = std::max(rightmost, pen + maxx);
      out.glyphs.push_back({c, pen, i * lineSkip});
      pen += advance;
      previous = c;
    }
    // A glyph reaching left of its line's start moves the line right, as SDL2_ttf does.
    for (std::size_t g = firstGlyph.back(); g < out.glyphs.size(); ++g) out.glyphs[g].x -= leftmost;
    // The line's width as SDL2_ttf sums it up (from the leftmost ink, or the origin, to the
    // last advance or the rightmost ink), with the glyphs where they are laid: the same
    // however the SDL2_ttf of the build measures (the desktop's shapes with HarfBuzz and
    // kerns nothing, the browser's applies the font's kerning itself).
    lineWidths.push_back(std::max(pen, rightmost) - leftmost);
    measuredWidths.push_back(line.empty() ? 0 : SizeWidth(font, line));
  }
  if (wrapWidth == 0) {
    // The block is as wide as SDL2_ttf measures its widest line; kerned lines sit inside it.
    if (lines > 1) width = std::max(1, *std::max_element(measuredWidths.begin(), measuredWidths.end()));
  } else if (lines <= 1 && align == TextAlign::Left) {
    // One line that was not cut stays as wide as it is.
    width = std::min(wrapWidth, width);
  } else {
    width = wrapWidth;
  }
  out.width = width;
  out.height = std::max(textHeight, lineSkip) + lineSkip * (lines - 1);
  for (int i = 0; i < lines; ++i) {
    const int lineWidth = lineWidths[static_cast<std::size_t>(i)];
    int offset = 0;
    if (align == TextAlign::Right) offset = width - lineWidth;
    // SDL2_ttf rounds a centred line's odd pixel to the right.
    if (align == TextAlign::Center) offset = (width - lineWidth + 1) / 2;
    offset = std::max(0, offset);
    const std::size_t last = i + 1 < lines ? firstGlyph[static_cast<std::size_t>(i) + 1] : out.glyphs.size();
    for (std::size_t g = firstGlyph[static_cast<std::size_t>(i)]; g < last; ++g) out.glyphs[g].x += offset;
  }
  return out;
}

}  // namespace gy::desktop
