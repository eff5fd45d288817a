#include "platform/desktop/shelf_packer.h"

namespace gy::desktop {

std::optional<PackedRect> ShelfPacker::Place(int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const int w = width + 2 * padding_, h = height + 2 * padding_;
  if (w > size_ || h > size_) return std::nullopt;
  // A shelf up to a third taller than the rectangle: one line of text of a size sits with its
  // like and does not waste a tall shelf.
  for (Shelf& s : shelves_) {
    if (s.height >= h && s.height * 3 <= h * 4 && s.used + w <= size_) {
      const PackedRect r{s.used + padding_, s.y + padding_, width, height};
      s.used += w;
      return r;
    }
  }
  if (bottom_ + h > size_) return std::nullopt;
  shelves_.push_back({bottom_, h, w});
  const PackedRect r{padding_, bottom_ + padding_, width, height};
  bottom_ += h;
  return r;
}

void ShelfPacker::Clear() {
  shelves_.clear();
  bottom_ = 0;
}

}  // namespace gy::desktop
