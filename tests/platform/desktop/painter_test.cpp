#include "platform/desktop/painter.h"

#include <gtest/gtest.h>

#include <string>

#include "desktop_fixture.h"
#include "platform/desktop/gl_api.h"
#include "platform/desktop/sprite_cache.h"
#include "platform/desktop/text_cache.h"
#include "platform/ui/image.h"

namespace gy::test {
namespace {

// The painter and a text cache of their own, on the GL context of an open client, drawing into
// its back buffer, which the tests read before anything else draws.
class PainterTest : public DesktopTest {
 protected:
  void SetUp() override {
    Open([](Scene&) {});
    std::string error;
    ASSERT_TRUE(painter.Init(&error)) << error;
    atlas.SetBeforeReset([this] { painter.Flush(); });
  }
  void Begin(const Color& background) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    painter.Begin(client->drawableWidth(), client->drawableHeight());
  }
  desktop::FramePixels Read() {
    glFinish();
    return desktop::ReadFrame(client->drawableWidth(), client->drawableHeight());
  }
  // Draws `text` at `at`, pixel for pixel, from the cache.
  void DrawText(const std::string& text, int size, Vector2 at) {
    const desktop::TextBlock* t = texts.Get(text, size, true, 0, desktop::TextAlign::Left);
    ASSERT_NE(t, nullptr) << text;
    for (const desktop::TextQuad& q : t->quads) {
      painter.Textured({at.x + q.at.x, at.y + q.at.y, q.at.width, q.at.height}, q.texture, Color::White(), q.uv);
    }
  }
  static int LitPixels(const desktop::FramePixels& f, const Rect& r) {
    int lit = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) lit += At(f, x, y).r > 0x80;
    }
    return lit;
  }
  desktop::Painter painter;
  desktop::UiAtlas atlas{2048};
  desktop::TextCache texts{engine.log(), atlas};
};

// Fills and texts of a whole screen go to the GPU together: the faces in one draw call, the
// labels over them in another, each where it was put; yet what is drawn later over something
// stays over it.
TEST_F(PainterTest, AScreenOfWidgetsIsTwoDrawCallsInItsOrder) {
  Begin(Color::Hex(0x000000));
  for (int i = 0; i < 30; ++i) {
    const float x = 20.0f + static_cast<float>(i % 6) * 200, y = 20.0f + static_cast<float>(i / 6) * 130;
    painter.Fill({x, y, 180, 110}, Color::Hex(0x2040A0));
    DrawText("Button " + std::to_string(i), 24, {x + 10, y + 10});
  }
  painter.End();
  EXPECT_EQ(painter.drawCalls(), 2);
  desktop::FramePixels f = Read();
  EXPECT_EQ(At(f, 180, 120).b, 0xA0);                // a button's face, below its text
  EXPECT_GT(LitPixels(f, {630, 540, 150, 40}), 50);  // the last button's text

  // A panel over a label hides it, though the panel could join the first fill's batch.
  Begin(Color::Hex(0x000000));
  painter.Fill({0, 0, 400, 200}, Color::Hex(0x2040A0));
  DrawText("Hidden", 48, {20, 20});
  painter.Fill({0, 0, 300, 150}, Color::Hex(0x101010));
  painter.End();
  EXPECT_EQ(painter.drawCalls(), 3);
  f = Read();
  EXPECT_EQ(LitPixels(f, {0, 0, 300, 150}), 0);

  // A clip of its own starts a new batch, and limits it.
  Begin(Color::Hex(0x000000));
  painter.Fill({0, 0, 100, 100}, Color::Hex(0x00FF00));
  painter.SetClip({0, 0, 50, 50});
  painter.Fill({0, 0, 100, 100}, Color::White());
  painter.End();
  EXPECT_EQ(painter.drawCalls(), 2);
  f = Read();
  EXPECT_EQ(At(f, 25, 25).r, 0xFF);
  EXPECT_EQ(At(f, 75, 75).r, 0);
}

// A rounded box leaves its corners out and keeps its edges; its soft shadow darkens the page
// below it and fades out within its blur.
TEST_F(PainterTest, RoundedBoxAndSoftShadow) {
  Begin(Color::Hex(0x808080));
  const Rect box{400, 200, 300, 150};
  painter.Shadow({box.x, box.y + 6, box.width, box.height}, 20, 12, Color{0, 0, 0, 0.5f});
  painter.RoundedFill(box, 20, Color::Hex(0xE04020));
  painter.End();
  const desktop::FramePixels f = Read();
  struct Case {
    int x, y;
    int r;  // the red expected
    const char* where;
  };
  const Case cases[] = {
      {550, 275, 0xE0, "centre"},
      {401, 275, 0xE0, "left edge's middle"},
      {550, 201, 0xE0, "top edge's middle"},
      {401, 201, 0x80, "corner, cut away"},
      {550, 352, 0x80 / 2, "just below: in the shadow"},
      {550, 380, 0x80, "past the blur"},
  };
  for (const Case& c : cases) EXPECT_NEAR(At(f, c.x, c.y).r, c.r, 24) << c.where;
  EXPECT_LT(At(f, 550, 360).r, 0x80) << "the shadow fades, it does not stop";
  EXPECT_GT(At(f, 550, 360).r, At(f, 550, 352).r);
}

// When the texts of one frame outrun the atlas page, the page starts again: what was queued
// before is drawn with the pixels it was queued with, and a text asked for again is rendered
// again.
TEST_F(PainterTest, TextsOutlastTheAtlasStartingAgain) {
  Begin(Color::Hex(0x000000));
  DrawText("First", 120, {40, 40});
  painter.End();
  const int alone = LitPixels(Read(), {40, 40, 500, 160});
  ASSERT_GT(alone, 1000);

  Begin(Color::Hex(0x000000));
  DrawText("First", 120, {40, 40});
  // Big texts, drawn off the screen, enough to fill a 2048-pixel page more than once.
  for (int i = 0; i < 60; ++i) DrawText("Filler text " + std::to_string(i), 150, {-4000, -4000});
  DrawText("First", 120, {640, 400});
  painter.End();
  const desktop::FramePixels f = Read();
  EXPECT_EQ(LitPixels(f, {40, 40, 500, 160}), alone);
  EXPECT_EQ(LitPixels(f, {640, 400, 500, 160}), alone);
}

// A page with no room left starts another, and what was placed on the first stays there;
// only when every page the atlas may have is full do they all start again, after the painter
// has drawn what it holds.
TEST_F(PainterTest, AtlasStartsAnotherPageWhenFull) {
  int resets = 0;
  desktop::UiAtlas small(64, 3);
  small.SetBeforeReset([&] {
    ++resets;
    painter.Flush();
  });
  // 30 × 30 with a pixel around each: four to a page.
  const auto square = [](std::uint8_t shade) {
    std::vector<std::uint8_t> px(30 * 30 * 4, shade);
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
  };
  std::vector<desktop::AtlasPlace> places;
  for (int i = 0; i < 5; ++i) {
    const std::vector<std::uint8_t> px = square(static_cast<std::uint8_t>(40 + 40 * i));
    std::optional<desktop::AtlasPlace> at = small.Add(30, 30, px.data(), 30 * 4);
    ASSERT_TRUE(at.has_value()) << i;
    places.push_back(*at);
  }
  EXPECT_EQ(small.pages(), 2u);
  EXPECT_EQ(small.generation(), 0);
  EXPECT_EQ(places[3].page, 0);
  EXPECT_EQ(places[4].page, 1);
  EXPECT_NE(places[0].texture, places[4].texture);
  // Both pages draw what was put on them, texel for pixel.
  Begin(Color::Hex(0x000000));
  painter.Textured({100, 100, 30, 30}, places[0].texture, Color::White(), places[0].uv);
  painter.Textured({200, 100, 30, 30}, places[4].texture, Color::White(), places[4].uv);
  painter.End();
  desktop::FramePixels f = Read();
  EXPECT_EQ(At(f, 101, 101).r, 40);
  EXPECT_EQ(At(f, 128, 128).r, 40);
  EXPECT_EQ(At(f, 215, 115).r, 200);

  // Larger than a page with its padding: refused, never squeezed.
  const std::vector<std::uint8_t> big(63 * 63 * 4, 255);
  EXPECT_FALSE(small.Add(63, 63, big.data(), 63 * 4).has_value());
  // Three pages hold twelve; the thirteenth starts them again, the quad queued before is drawn
  // with the pixels it was queued with.
  Begin(Color::Hex(0x000000));
  painter.Textured({100, 100, 30, 30}, places[0].texture, Color::White(), places[0].uv);
  std::optional<desktop::AtlasPlace> last;
  for (int i = 5; i < 13; ++i) {
    const std::vector<std::uint8_t> px = square(255);
    last = small.Add(30, 30, px.data(), 30 * 4);
    ASSERT_TRUE(last.has_value()) << i;
  }
  painter.End();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(small.generation(), 1);
  EXPECT_EQ(small.pages(), 1u);
  EXPECT_EQ(last->page, 0);
  EXPECT_EQ(At(Read(), 115, 115).r, 40);
}

// Sprites share the texts' atlas page, so icons and labels draw in one call; a sprite drawn
// far larger than its pixels keeps its own colour up to its edges (its edge pixels repeated
// around it on the page), never the transparent gap or its neighbour's colour; one larger
// than half a page keeps a texture of its own.
TEST_F(PainterTest, SpritesShareTheAtlasWithoutBleeding) {
  desktop::SpriteCache sprites(atlas);
  const auto red = Sprite::Solid(8, 8, Color::Hex(0xFF0000));
  const auto blue = Sprite::Solid(8, 8, Color::Hex(0x0000FF));
  const desktop::SpriteTexture* r = sprites.Get(red);
  ASSERT_NE(r, nullptr);
  const desktop::SpriteTexture re = *r;
  const desktop::SpriteTexture* b = sprites.Get(blue);
  ASSERT_NE(b, nullptr);
  const desktop::SpriteTexture be = *b;
  EXPECT_EQ(re.texture, be.texture);
  EXPECT_FALSE(re.own);
  EXPECT_EQ(sprites.Get(red)->uv, re.uv) << "looked up again, the same place";

  Begin(Color::Hex(0x000000));
  painter.Textured({100, 100, 160, 160}, re.texture, Color::White(), re.uv);
  DrawText("Coins", 32, {110, 150});
  painter.Textured({300, 100, 160, 160}, be.texture, Color::White(), be.uv);
  painter.End();
  EXPECT_EQ(painter.drawCalls(), 1);
  const desktop::FramePixels f = Read();
  struct Case {
    int x, y;
    const char* where;
  };
  const Case edges[] = {{100, 180, "left edge"}, {259, 180, "right edge"}, {180, 100, "top edge"},
                        {180, 259, "bottom edge"}, {100, 100, "corner"}, {259, 259, "far corner"}};
  for (const Case& c : edges) {
    const Rgb px = At(f, c.x, c.y);
    EXPECT_EQ(px.r, 0xFF) << c.where;
    EXPECT_EQ(px.b, 0) << c.where;
  }
  EXPECT_EQ(At(f, 300, 180).b, 0xFF);
  EXPECT_EQ(At(f, 299, 180).b, 0) << "nothing drawn outside the quad";

  const auto wide = Sprite::Solid(atlas.pageSize() / 2 + 1, 4, Color::White());
  const desktop::SpriteTexture* w = sprites.Get(wide);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->own);
  EXPECT_NE(w->texture, re.texture);
}

// A text drawn many times with changing digits renders each glyph once; the blocks themselves
// come and go.
TEST_F(PainterTest, GlyphsAreRenderedOncePerSize) {
  for (int second = 0; second < 200; ++second) {
    ASSERT_NE(texts.Get("0" + std::to_string(second / 60) + ":" + std::to_string(10 + second % 50), 30, true, 0,
                        desktop::TextAlign::Left),
              nullptr);
  }
  EXPECT_EQ(texts.glyphsRendered(), 11);  // ten digits and the colon
  ASSERT_NE(texts.Get("0:1", 31, true, 0, desktop::TextAlign::Left), nullptr);
  EXPECT_EQ(texts.glyphsRendered(), 14) << "another size is another font";
}

}  // namespace
}  // namespace gy::test
