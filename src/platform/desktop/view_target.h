// ViewTarget: the offscreen picture the 3D pass draws into when it shades fewer pixels than
// the window has, upscaled over the window with a linear filter before the 2D pass, which
// stays at the window's own resolution so texts and panels keep sharp.
//
// On a software rasteriser (llvmpipe, SwiftShader) a frame's cost is its shaded pixels, so
// the 3D view is drawn at a reduced scale there; on a GPU at the full size, straight into
// the window. The target also keeps its picture from frame to frame: while what the view
// would draw is the same (the caller's key: camera, scene, size), the picture is shown again
// without drawing it, as in the menu, whose camera stands still behind the panels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/gl_program.h"

namespace gy::desktop {

// The 3D view's scale against the window, each way, on a software rasteriser.
constexpr float kSoftwareRenderScale = 0.5f;
// SwiftShader's, in a browser whose page also composites the canvas each frame on the CPU.
constexpr float kSwiftShaderRenderScale = 0.4f;
constexpr float kMinRenderScale = 0.25f;

// The scale the 3D view is drawn at: `asked` when above 0 (kept within kMinRenderScale..1),
// else kSwiftShaderRenderScale on SwiftShader, kSoftwareRenderScale on another software
// rasteriser and 1 on a GPU.
float ChooseRenderScale(std::string_view renderer, float asked);

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// The target's size for a `width` × `height` view at `scale`: rounded to whole pixels, at
// least one each way while the view has any.
PixelSize ScaledViewSize(int width, int height, float scale);

class ViewTarget {
 public:
  ViewTarget() = default;
  ~ViewTarget();
  ViewTarget(const ViewTarget&) = delete;
  ViewTarget& operator=(const ViewTarget&) = delete;

  bool Init(std::string* error);
  // Makes the target `size` (its picture is lost when the size changes) and binds it for
  // drawing; the framebuffer bound before is the one Show draws into.
  void Begin(PixelSize size);
  // Back to the framebuffer bound before Begin.
  void End();
  // Draws the picture over the viewport (x, y from the drawable's bottom, w × h) of the
  // framebuffer bound now, linearly filtered.
  void Show(int x, int y, int w, int h);

  PixelSize size() const { return size_; }
  // The key of the view whose picture the target holds (kept by Keep); none before the
  // first, after a resize or Forget.
  std::optional<std::uint64_t> picture() const { return holds_ ? std::optional<std::uint64_t>(key_) : std::nullopt; }
  void Keep(std::uint64_t key) {
    key_ = key;
    holds_ = true;
  }
  void Forget() { holds_ = false; }

 private:
  GlProgram show_;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
  unsigned previous_ = 0;
  PixelSize size_;
  std::uint64_t key_ = 0;
  bool holds_ = false;
};

}  // namespace gy::desktop
