// TextCache: texts rendered by SDL2_ttf (DejaVu Sans and Sans Bold), kept by string, pixel
// size, weight, wrap width and alignment, each as a block of pixels in one shared atlas page
// (so a screen's texts draw in one batch); a text larger than the page gets a texture of its
// own. SDL2_ttf lays out and wraps each text, the same way the measuring code does. Texts are
// rendered white and tinted when drawn, so a colour change costs nothing. Entries unused for a
// while are dropped at EndFrame, so a countdown that changes every frame does not pile up.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "platform/desktop/gl_program.h"
#include "platform/desktop/ui_atlas.h"

typedef struct _TTF_Font TTF_Font;

namespace gy {
class Log;
}

namespace gy::desktop {

enum class TextAlign { Left, Center, Right };

struct TextTexture {
  unsigned textureId = 0;  // the atlas page, or `own`
  Rect uv{0, 0, 1, 1};     // where in it
  int width = 0;
  int height = 0;
  long long lastUsed = 0;
  int generation = 0;      // the atlas page's, when it was put there
  GlTexture own;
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
  // Runs before the atlas page is started again (the painter draws the texts it holds).
  void SetBeforeAtlasReset(std::function<void()> hook) { atlas_.SetBeforeReset(std::move(hook)); }
  std::size_t size() const { return entries_.size(); }

  static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

 private:
  using Key = std::tuple<std::string, int, bool, int, int>;
  TTF_Font* Font(int pixelSize, bool bold);
  // Renders the text of `key` into the atlas (or a texture of its own); false if it cannot.
  bool Render(const Key& key, TextTexture& entry);
  Log& log_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<Key, TextTexture> entries_;
  UiAtlas atlas_{2048};
  long long frame_ = 0;
  bool warned_ = false;
};

}  // namespace gy::desktop
