#include "platform/desktop/shelf_packer.h"

#include <gtest/gtest.h>

namespace gy::desktop {
namespace {

bool Overlap(const PackedRect& a, const PackedRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Rectangles go side by side on a shelf of their height, a much shorter one starts its own
// shelf, none overlaps another or the page's edge, and the page says when it is full.
TEST(ShelfPackerTest, PacksWithoutOverlapUntilFull) {
  ShelfPacker page(100, 1);
  struct Case {
    int w, h;
    bool fits;
    int x, y;  // where it goes
  };
  const Case cases[] = {
      {40, 20, true, 1, 1},     // first shelf, 22 tall with its padding
      {40, 18, true, 43, 1},    // close enough in height: the same shelf
      {40, 20, true, 1, 23},    // no room left on the first shelf: a second
      {10, 5, true, 1, 45},     // far shorter: a shelf of its own
      {98, 40, true, 1, 52},    // as wide as the page allows
      {20, 20, true, 43, 23},   // back on the second shelf's free end
      {30, 30, false, 0, 0},    // 92 of 100 rows are taken
      {101, 1, false, 0, 0},    // larger than a page
      {0, 10, false, 0, 0},     // empty
  };
  std::vector<PackedRect> placed;
  for (const Case& c : cases) {
    const std::optional<PackedRect> r = page.Place(c.w, c.h);
    ASSERT_EQ(r.has_value(), c.fits) << c.w << "x" << c.h;
    if (!r) continue;
    EXPECT_EQ(r->x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(r->y, c.y) << c.w << "x" << c.h;
    EXPECT_LE(r->x + r->width, 100);
    EXPECT_LE(r->y + r->height, 100);
    for (const PackedRect& other : placed) EXPECT_FALSE(Overlap(*r, other)) << c.w << "x" << c.h;
    placed.push_back(*r);
  }
  page.Clear();
  const std::optional<PackedRect> again = page.Place(30, 30);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->y, 1);
}

}  // namespace
}  // namespace gy::desktop
