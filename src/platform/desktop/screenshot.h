// Screenshots: the picture in the drawable's back buffer as RGBA rows from the top, and its
// PNG file. ReadFrame must run after the frame is drawn and before it is swapped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gy::desktop {

struct FramePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top
  // The pixel at (x, y) from the top-left; black outside the picture.
  std::uint32_t At(int x, int y) const;
};

FramePixels ReadFrame(int width, int height);
// Writes the PNG; false with `error` set when it cannot be written.
bool WritePng(const FramePixels& frame, const std::string& path, std::string* error);

}  // namespace gy::desktop
