// TextCache: texts rendered by SDL2_ttf (DejaVu Sans and Sans Bold) into textures, kept by
// string, pixel size, weight, wrap width and alignment. Texts are rendered white and tinted
// when drawn, so a colour change costs nothing. Entries unused for a while are dropped at
// EndFrame, so a countdown that changes every frame does not pile up textures.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/desktop/gl_program.h"

typedef struct _TTF_Font TTF_Font;

namespace gy {
class Log;
}

namespace gy::desktop {

enum class TextAlign { Left, Center, Right };

struct TextTexture {
  GlTexture texture;
  int width = 0;
  int height = 0;
  long long lastUsed = 0;
};

class TextCache {
 public:
  explicit TextCache(Log& log) : log_(log) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Null for an empty text, or when the font is missing (one warning is logged for that).
  // `wrapWidth` > 0 breaks lines to fit it; lines are aligned within the block by `align`.
  const TextTexture* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align);
  void EndFrame();
  std::size_t size() const { return entries_.size(); }

  static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

 private:
  TTF_Font* Font(int pixelSize, bool bold);
  using Key = std::tuple<std::string, int, bool, int, int>;
  Log& log_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<Key, TextTexture> entries_;
  long long frame_ = 0;
  bool warned_ = false;
};

}  // namespace gy::desktop
