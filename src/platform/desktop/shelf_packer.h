// ShelfPacker: places rectangles in a square page row by row ("shelves"), the way the UI atlas
// fills its texture. A rectangle goes on the first shelf tall enough (and not much taller) with
// room left, or on a new shelf under the others; when none fits the page is full, and the
// atlas starts another page (or, all its pages full, starts them again from empty). Nothing
// is ever freed one by one: glyphs stay, sprites come and go in bursts (a screen's worth at a
// time), so starting over is cheap and never leaves holes.
#pragma once

#include <optional>
#include <vector>

namespace gy::desktop {

struct PackedRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class ShelfPacker {
 public:
  // `padding` empty pixels are kept around every rectangle (filtering never reads a neighbour).
  explicit ShelfPacker(int pageSize, int padding = 1) : size_(pageSize), padding_(padding) {}
  // Where a width × height rectangle goes; nullopt when the page has no room for it (or it is
  // larger than a page, or empty).
  std::optional<PackedRect> Place(int width, int height);
  void Clear();
  int pageSize() const { return size_; }

 private:
  struct Shelf {
    int y, height, used;
  };
  int size_;
  int padding_;
  std::vector<Shelf> shelves_;
  int bottom_ = 0;  // where the next shelf starts
};

}  // namespace gy::desktop
