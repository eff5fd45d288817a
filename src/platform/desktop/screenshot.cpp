/*
 * Takes a picture out of GL and turns it into a PNG on disk. ReadFrame copies the back buffer into
 * a FramePixels, which WritePng encodes in memory and then saves. Both rely on tightly packed
 * four-byte pixels, so a row is width * 4 bytes with no gap.
 */
#include "platform/desktop/screenshot.h"
#include "platform/desktop/gl_api.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace gy::desktop {

// Packs the bytes with red highest and alpha lowest, so opaque red reads 0xff0000ff. The 0xff for
// a point outside is black with full alpha.
std::uint32_t FramePixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0xff;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return (static_cast<std::uint32_t>(rgba[i]) << 24) | (static_cast<std::uint32_t>(rgba[i + 1]) << 16) |
         (static_cast<std::uint32_t>(rgba[i + 2]) << 8) | rgba[i + 3];
}

FramePixels ReadFrame(int width, int height) {
  FramePixels f;
  if (width <= 0 || height <= 0) return f;
  f.width = width;
  f.height = height;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> up(row * static_cast<std::size_t>(height));
  // This setting and the read buffer below stay in the GL context after the return.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
  // GL reads from the bottom row up; pictures go top down.
  f.rgba.resize(up.size());
  // With a height of 3, picture row 0 comes from GL row 2 and row 2 from GL row 0.
  for (int y = 0; y < height; ++y) {
    std::memcpy(f.rgba.data() + static_cast<std::size_t>(y) * row,
                up.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
  }
  // The window is opaque whatever alpha the UI left behind.
  for (std::size_t i = 3; i < f.rgba.size(); i += 4) f.rgba[i] = 255;
  return f;
}

bool WritePng(const FramePixels& frame, const std::string& path, std::string* error) {
  if (frame.width <= 0 || frame.height <= 0) {
    if (error) *error = "there is no picture to write";
    return false;
  }
  std::vector<std::uint8_t> png;
  // The encoder takes a plain function pointer, so the lambda captures nothing and gets the vector
  // through `ctx`.
  auto append = [](void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, frame.width, frame.height, 4, frame.rgba.data(), frame.width * 4)) {
    if (error) *error = "the PNG could not be encoded";
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // Closing flushes buffered bytes, so a full disk may show only here. It runs even after a short
  // write, to release the handle before the partial file is removed.
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) {
    if (error) *error = "cannot write " + path + ": the disk refused the data";
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace gy::desktop
