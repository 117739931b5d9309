/*
 * Draws into a headless 720 x 1280 canvas and judges the result by its pixels. Some tests hand a
 * drawing function to the fixture's frame, which runs it between beginFrame and endFrame on black,
 * and then probe single pixels or count colours. Others build a node tree and let savePng draw it.
 * The blending, turning and stretching tests run one drawing function twice, with the painter's
 * direct blending on and then off, and ask for identical pixels. Such a function must therefore
 * draw the same thing on each call.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "engine/engine.h"
#include "platform/headless_backend.h"
#include "temp_dir.h"

namespace gi {
namespace {

// Pixels read back are 0xRRGGBB without alpha, while Image pixels carry alpha in the top byte: red
// is 0xff0000 here and 0xffff0000 in a sprite.
constexpr uint32_t kRed = 0xff0000, kBlue = 0x0000ff, kBlack = 0;
const Color red{1, 0, 0, 1};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Places a drawing by its centre in canvas coordinates, with the rotation in degrees.
Affine at(float x, float y, float rot = 0, float sx = 1, float sy = 1) {
  return Affine::of({x, y, 0}, rot, {sx, sy, 1});
}

class HeadlessCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // The assertion ends SetUp with a fatal failure, and the test body is then not run, so tests
    // use `canvas` without checking it.
    canvas = HeadlessCanvas::create(engine, &error);
    ASSERT_TRUE(canvas) << error;
  }
  // Draws one frame on black with the painter.
  void frame(const std::function<void(Painter&)>& draw) {
    Painter& p = canvas->painter();
    p.beginFrame({0, 0, 0, 1});
    draw(p);
    p.endFrame();
  }
  // Canvas coordinates (centre origin, y up) of the pixel to look at.
  uint32_t px(float x, float y) { return canvas->pixel(int(360 + x), int(640 - y)); }
  // Draws the frame with the painter blending itself, then as SDL alone draws it; the
  // pixels must agree to the byte. Empty when they do, else where they first differ.
  std::string differencesFromSdl(const std::function<void(Painter&)>& draw) {
    canvas->sdlPainter().setDirectBlending(true);
    frame(draw);
    // Filled row by row, so pixel (x, y) sits at y * 720 + x; the comparison below relies on that
    // order.
    std::vector<uint32_t> mine;
    for (int y = 0; y < 1280; ++y)
      for (int x = 0; x < 720; ++x) mine.push_back(canvas->pixel(x, y));
    // frame starts again from black, so nothing of the first picture remains in the second.
    canvas->sdlPainter().setDirectBlending(false);
    frame(draw);
    // Direct blending is turned back on so that later frames of the same test use it again.
    canvas->sdlPainter().setDirectBlending(true);
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < 1280; ++y)
      for (int x = 0; x < 720; ++x)
        if (canvas->pixel(x, y) != mine[size_t(y) * 720 + size_t(x)] && differ++ == 0)
          firstX = x, firstY = y;
    if (differ == 0) return "";
    return std::to_string(differ) + " pixels differ, the first at " + std::to_string(firstX) +
           "," + std::to_string(firstY);
  }

  // Declared before the canvas, which is created from it: members are destroyed in reverse order,
  // so the canvas goes first.
  Engine engine;
  std::unique_ptr<HeadlessCanvas> canvas;
};

// Left half red, right half blue.
SpriteRef halves(int w = 40, int h = 20) {
  Image img(w, h);
  // With an odd width the extra column is blue: 37 columns are 18 red and 19 blue.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.at(x, y) = x < w / 2 ? 0xffff0000u : 0xff0000ffu;
  return makeSprite("halves", std::move(img));
}

// A point in canvas coordinates and the exact 0xRRGGBB value expected there.
struct Probe {
  float x, y;
  uint32_t expected;
};
struct DrawCase {
  const char* name;
  std::function<void(Painter&)> draw;
  std::vector<Probe> probes;
};

TEST_F(HeadlessCanvasTest, DrawsWhereTheCanvasSays) {
  const DrawCase cases[] = {
      {"plain rectangle, y up",
       [](Painter& p) {
         // Without a sprite the colour fills a plain rectangle. Centred at (100, 200) and 40 wide,
         // it covers x from 80 to 120, so 125 is outside; the probe at y = -200 would be red if y
         // ran downwards.
         p.drawImage(nullptr, at(100, 200), 40, 40, red, FillMode::None, 1, false, 0);
       },
       {{100, 200, kRed}, {100, -200, kBlack}, {125, 200, kBlack}}},
      {"rotated 90 degrees",
       [](Painter& p) {
         // Turned, the 200 x 20 bar covers y from -100 to 100 but x only from -10 to 10.
         p.drawImage(nullptr, at(0, 0, 90), 200, 20, red, FillMode::None, 1, false, 0);
       },
       {{0, 80, kRed}, {0, -80, kRed}, {80, 0, kBlack}}},
      {"scaled by the transform",
       [](Painter& p) {
         // The x scale of 3 makes it 120 wide, reaching x = 55, while its height stays 40 and ends
         // below y = 25.
         p.drawImage(nullptr, at(0, 0, 0, 3, 1), 40, 40, red, FillMode::None, 1, false, 0);
       },
       {{55, 0, kRed}, {0, 25, kBlack}}},
      {"horizontal fill keeps the left",
       [](Painter& p) {
         p.drawImage(nullptr, at(0, 0), 200, 40, red, FillMode::Horizontal, 0.5f, false, 0);
       },
       {{-50, 0, kRed}, {50, 0, kBlack}}},
      {"vertical fill keeps the bottom",
       [](Painter& p) {
         // A quarter of 200 is 50, so only y from -100 to -50 is painted.
         p.drawImage(nullptr, at(0, 0), 40, 200, red, FillMode::Vertical, 0.25f, false, 0);
       },
       {{0, -80, kRed}, {0, 0, kBlack}, {0, 80, kBlack}}},
      {"radial fill runs clockwise from the top",
       [](Painter& p) {
         // A quarter turn from the top covers the upper right square. The two red probes lie on
         // either side of its diagonal, the black ones in the neighbouring quarters.
         p.drawImage(nullptr, at(0, 0), 100, 100, red, FillMode::Radial, 0.25f, false, 0);
       },
       {{20, 30, kRed}, {30, 20, kRed}, {-20, 30, kBlack}, {20, -30, kBlack}}},
      {"sprite as it is",
       [](Painter& p) {
         auto s = halves();
         p.drawImage(s.get(), at(0, 0), 40, 20, {1, 1, 1, 1}, FillMode::None, 1, false, 0);
       },
       {{-10, 0, kRed}, {10, 0, kBlue}}},
      {"sprite flipped",
       [](Painter& p) {
         auto s = halves();
         p.drawImage(s.get(), at(0, 0), 40, 20, {1, 1, 1, 1}, FillMode::None, 1, true, 0);
       },
       {{-10, 0, kBlue}, {10, 0, kRed}}},
      {"negative x scale mirrors",
       [](Painter& p) {
         auto s = halves();
         p.drawImage(s.get(), at(0, 0, 0, -1, 1), 40, 20, {1, 1, 1, 1}, FillMode::None, 1, false,
                     0);
       },
       {{-10, 0, kBlue}, {10, 0, kRed}}},
      {"flipped sprite fills from its local left",
       [](Painter& p) {
         auto s = halves();
         // Flipping swaps the halves, but the fill still keeps the left side: blue is left at -10
         // and nothing at 10. Mirroring the fill too would paint the other half.
         p.drawImage(s.get(), at(0, 0), 40, 20, {1, 1, 1, 1}, FillMode::Horizontal, 0.5f, true, 0);
       },
       {{-10, 0, kBlue}, {10, 0, kBlack}}},
      {"colour multiplies the sprite",
       [](Painter& p) {
         auto s = halves();
         // Channels are multiplied, so red times blue is black and the blue half keeps its colour.
         p.drawImage(s.get(), at(0, 0), 40, 20, {0, 0, 1, 1}, FillMode::None, 1, false, 0);
       },
       {{-10, 0, kBlack}, {10, 0, kBlue}}},
      {"half alpha blends straight",
       [](Painter& p) {
         // Half of 255 is 127.5, which comes out as 0x80 in each channel over black.
         p.drawImage(nullptr, at(0, 0), 40, 40, {1, 1, 1, 0.5f}, FillMode::None, 1, false, 0);
       },
       {{0, 0, 0x808080}}},
      {"rounded corners are cut",
       [](Painter& p) {
         // The corner's arc has its centre at (-20, 20) and radius 30; (-48, 48) is about 39.6
         // away from it and so is cut. The middles of the edges stay filled.
         p.drawImage(nullptr, at(0, 0), 100, 100, red, FillMode::None, 1, false, 30);
       },
       {{0, 0, kRed}, {-48, 48, kBlack}, {0, 48, kRed}, {48, 0, kRed}}},
      {"clip rectangle",
       [](Painter& p) {
         // A clip is given by centre and size, so this one ends at x = 25. The small square drawn
         // after popClip lies outside it and proves that the clip is gone.
         p.pushClip({0, 0}, {50, 50});
         p.drawImage(nullptr, at(0, 0), 200, 200, red, FillMode::None, 1, false, 0);
         p.popClip();
         p.drawImage(nullptr, at(0, -150), 20, 20, red, FillMode::None, 1, false, 0);
       },
       {{0, 0, kRed}, {40, 0, kBlack}, {0, -150, kRed}}},
      {"nested clips intersect; an empty one hides everything",
       [](Painter& p) {
         p.pushClip({0, 0}, {100, 100});
         // The first clip spans x from -50 to 50 and this one from 150 to 250, so they share
         // nothing. If an empty overlap counted as no clip, the 600-wide square would turn the
         // probe at (30, 0) red. After one pop the first clip applies again and the small square
         // shows.
         p.pushClip({200, 0}, {100, 100});
         p.drawImage(nullptr, at(0, 0), 600, 600, red, FillMode::None, 1, false, 0);
         p.popClip();
         p.drawImage(nullptr, at(0, 0), 20, 20, red, FillMode::None, 1, false, 0);
         p.popClip();
       },
       {{0, 0, kRed}, {200, 0, kBlack}, {30, 0, kBlack}}},
  };
  for (const auto& c : cases) {
    frame(c.draw);
    for (const auto& probe : c.probes)
      EXPECT_EQ(px(probe.x, probe.y), probe.expected)
          << c.name << " at (" << probe.x << ", " << probe.y << ")";
  }
}

// One sprite drawn again and again: what one draw sets on its textures (blending,
// tint, the mirrored copy) must not leak into the next.
TEST_F(HeadlessCanvasTest, ASpriteDrawnAgainStartsFromItsOwnSettings) {
  auto s = halves();  // opaque: full-alpha draws skip blending
  const Color white{1, 1, 1, 1}, halfWhite{1, 1, 1, 0.5f}, blue{0, 0, 1, 1};
  // The steps share one sprite and their order matters: each checks that nothing is left from the
  // one before. Half alpha follows a full-alpha draw, for instance, and must give 0x80 rather than
  // the full 0xff.
  struct Step {
    const char* name;
    Color color;
    FillMode fill;
    float amount;
    bool flip;
    std::vector<Probe> probes;
  } steps[] = {
      {"full alpha", white, FillMode::None, 1, false, {{-10, 0, kRed}, {10, 0, kBlue}}},
      {"then half alpha blends",
       halfWhite,
       FillMode::None,
       1,
       false,
       {{-10, 0, 0x800000}, {10, 0, 0x000080}}},
      {"tinted blue", blue, FillMode::None, 1, false, {{-10, 0, kBlack}, {10, 0, kBlue}}},
      {"radial at half alpha after a tint",
       halfWhite,
       FillMode::Radial,
       0.25f,
       false,
       {{10, 5, 0x000080}, {-10, 5, kBlack}}},
      {"mirrored at full alpha", white, FillMode::None, 1, true, {{-10, 0, kBlue}, {10, 0, kRed}}},
      {"mirrored at half alpha blends",
       halfWhite,
       FillMode::None,
       1,
       true,
       {{-10, 0, 0x000080}, {10, 0, 0x800000}}},
      {"as it is again", white, FillMode::None, 1, false, {{-10, 0, kRed}, {10, 0, kBlue}}},
  };
  for (const auto& st : steps) {
    // Each step gets its own black frame, so only settings kept with the sprite's textures can
    // carry over, not pixels.
    frame([&](Painter& p) {
      p.drawImage(s.get(), at(0, 0), 40, 20, st.color, st.fill, st.amount, st.flip, 0);
    });
    for (const auto& probe : st.probes)
      EXPECT_EQ(px(probe.x, probe.y), probe.expected)
          << st.name << " at (" << probe.x << ", " << probe.y << ")";
  }
}

TEST_F(HeadlessCanvasTest, RedRectangleInTheTreeLandsAtTheCentre) {
  Node& n = engine.root().addChild("Box");
  // The box covers 50 pixels to each side of the centre and 30 up and down, so the offset (45, 25)
  // is just inside a corner and 55 is outside.
  n.size = {100, 60};
  n.add<ImageView>().colorValue = red;
  test::TempDir tmp;
  std::string error;
  // No frame is drawn by hand here; savePng renders the tree, so the pixels can be read only after
  // it.
  ASSERT_TRUE(canvas->savePng(tmp.file("shot.png"), &error)) << error;
  EXPECT_EQ(canvas->pixel(360, 640), kRed);
  EXPECT_EQ(canvas->pixel(360 + 45, 640 + 25), kRed);
  EXPECT_EQ(canvas->pixel(360 + 55, 640), kBlack);
  // A PNG file starts with one non-letter byte followed by the letters "PNG", hence the offset of
  // 1.
  EXPECT_EQ(readFile(tmp.file("shot.png")).substr(1, 3), "PNG");
}

TEST_F(HeadlessCanvasTest, KoreanTextDrawsGlyphsWithItsOutline) {
  // Scans the 400 x 80 text box around the centre, columns 160 to 559 and rows 600 to 679. Only
  // exact matches count, so softened pixels at the glyphs' edges are left out.
  auto count = [&](uint32_t colour) {
    int n = 0;
    for (int y = 600; y < 680; ++y)
      for (int x = 160; x < 560; ++x) n += canvas->pixel(x, y) == colour;
    return n;
  };
  // The outline colour has zero alpha, so this frame shows the glyphs alone and gives the count
  // that bold has to exceed.
  frame([](Painter& p) {
    p.drawText("골드 강화", 40, false, TextAlign::Center, at(0, 0), 400, 80, {1, 1, 1, 1},
               {0, 0, 0, 0});
  });
  int plain = count(0xffffff);
  EXPECT_GT(plain, 100) << "Hangul glyphs must be drawn";
  frame([](Painter& p) {
    p.drawText("골드 강화", 40, true, TextAlign::Center, at(0, 0), 400, 80, {1, 1, 1, 1},
               {0, 0, 1, 1});
  });
  EXPECT_GT(count(0xffffff), plain) << "bold is heavier";
  EXPECT_GT(count(0x0000ff), 100) << "the outline shows around the glyphs";
}

TEST_F(HeadlessCanvasTest, AlignmentPlacesTextInItsBox) {
  // The box is 400 wide around column 360, so it runs from 160 to 560. Each range covers only part
  // of it, and text placed with another alignment would leave that range.
  struct Case {
    TextAlign align;
    int minX, maxX;  // screen columns the ink must stay within
  } cases[] = {
      {TextAlign::Left, 160, 300}, {TextAlign::Center, 290, 430}, {TextAlign::Right, 420, 560}};
  for (const auto& c : cases) {
    frame([&](Painter& p) {
      p.drawText("골드", 40, false, c.align, at(0, 0), 400, 80, {1, 1, 1, 1}, {0, 0, 0, 0});
    });
    // With no ink at all, lo stays 10000 and hi stays -1. Both range checks would then pass, and
    // only the final lo < hi check fails.
    int lo = 10000, hi = -1;
    // The columns of the whole canvas are scanned, not just the box, so ink that spills out of the
    // box is found too.
    for (int y = 600; y < 680; ++y)
      for (int x = 0; x < 720; ++x)
        if (canvas->pixel(x, y) != kBlack) lo = std::min(lo, x), hi = std::max(hi, x);
    EXPECT_GE(lo, c.minX) << int(c.align);
    EXPECT_LE(hi, c.maxX) << int(c.align);
    EXPECT_LT(lo, hi) << int(c.align);
  }
}

TEST_F(HeadlessCanvasTest, MeasuresWithTheRealFont) {
  Painter& p = canvas->painter();
  float one = p.measureText("골드", 28, false);
  EXPECT_GT(one, 20);
  // Twice the text or twice the size should give twice the width; the margins of 2 and 3 leave
  // room for small differences.
  EXPECT_NEAR(p.measureText("골드골드", 28, false), 2 * one, 2);
  EXPECT_NEAR(p.measureText("골드", 56, false), 2 * one, 3);
  EXPECT_NEAR(p.measureText("골드\n골", 28, false), one, 1) << "the widest line";
}

TEST_F(HeadlessCanvasTest, ScreenshotsAreIdenticalRunToRun) {
  // Builds the same tree in whichever engine it is given. Rotation, translucency, a rounded
  // corner, a tinted sprite and outlined text are included because the saved files are compared
  // byte for byte.
  auto build = [](Engine& e) {
    Node& a = e.root().addChild("Panel");
    a.size = {500, 300};
    a.rotation = 12;
    auto& img = a.add<ImageView>();
    img.colorValue = {0.2f, 0.6f, 0.9f, 0.7f};
    img.cornerRadius = 24;
    Node& s = a.addChild("Sprite");
    s.add<SpriteView>().sprite = halves(64, 32);
    s.get<SpriteView>()->colorValue = {1, 1, 1, 0.8f};
    s.rotation = 33;
    Node& t = e.root().addChild("Label");
    t.size = {600, 80};
    t.position = {0, -300, 0};
    auto& l = t.add<TextLabel>();
    l.text = "레벨 12 ★ 골드 1,234";
    l.outline = {0, 0, 0, 1};
  };
  build(engine);
  test::TempDir tmp;
  std::string error;
  ASSERT_TRUE(canvas->savePng(tmp.file("a.png"), &error)) << error;
  ASSERT_TRUE(canvas->savePng(tmp.file("b.png"), &error)) << error;
  // A second engine and canvas share no nodes or painter with the first, so equal files show that
  // the picture does not depend on what was drawn before.
  Engine other;
  build(other);
  auto second = HeadlessCanvas::create(other, &error);
  ASSERT_TRUE(second) << error;
  ASSERT_TRUE(second->savePng(tmp.file("c.png"), &error)) << error;
  std::string a = readFile(tmp.file("a.png"));
  // readFile gives an empty string for a file it cannot open, and two empty strings would compare
  // equal; the size check rules that out.
  EXPECT_GT(a.size(), 1000u);
  EXPECT_EQ(a, readFile(tmp.file("b.png"))) << "same canvas, cached textures";
  EXPECT_EQ(a, readFile(tmp.file("c.png"))) << "fresh canvas and engine";
}

// The painter blends tinted sprites, text and translucent rectangles into the
// surface itself; the picture must be SDL's to the byte.
TEST_F(HeadlessCanvasTest, BlendingItselfDrawsWhatSdlDraws) {
  // Odd sizes put the sprite's edges and its colour border off the even positions.
  auto soft = halves(37, 23);
  // Alpha grows by 8 a column and 1 a row: x = 10, y = 5 gives 85. In the far corner the sum
  // passes 255 and wraps, 261 becoming 5; both renderings get the same picture, so that does not
  // disturb the comparison.
  Image fade(30, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) fade.at(x, y) = uint32_t(x * 8 + y) << 24 | 0x40c080u;
  auto faded = makeSprite("fade", std::move(fade));
  auto draw = [&](Painter& p) {
    const Color tints[] = {{1, 1, 1, 0.85f}, {0.3f, 0.9f, 0.5f, 1}, {1, 0.2f, 0.2f, 0.4f}};
    // Tint, flip and fill follow i with periods of 3, 2 and 4, so their mix repeats after 12 steps
    // and 24 go through it twice. The first sprite spans x from -385.3 to -355.3 and so crosses
    // the canvas edge at -360.
    for (int i = 0; i < 24; ++i) {
      // Fractional and negative positions, as layout gives them, some off the canvas.
      float x = -370.3f + float(i) * 31.7f, y = 300.6f - float(i) * 27.25f;
      const Color& c = tints[i % 3];
      p.drawImage(faded.get(), at(x, y), 30, 30, c, FillMode::None, 1, i % 2 == 0, 0);
      p.drawImage(soft.get(), at(x + 5.5f, y - 40), 37, 23, c,
                  i % 4 == 0 ? FillMode::Horizontal : FillMode::None, 0.6f, i % 3 == 0, 0);
      p.drawImage(nullptr, at(x, y + 60.5f), 41.5f, 13.7f, c, FillMode::None, 1, false,
                  i % 2 ? 6 : 0);
    }
    // The clip spans x from -140 to 161 and y from -123.5 to 83.5. The big rectangle is cut on its
    // four sides, and the faded sprite, reaching x = 165 and y = 105, is cut at the right and the
    // top.
    p.pushClip({10.5f, -20}, {301, 207});
    p.drawImage(nullptr, at(0, 0), 700, 700, {0, 0, 0.4f, 0.62f}, FillMode::None, 1, false, 0);
    p.drawImage(faded.get(), at(150, 90), 30, 30, tints[2], FillMode::None, 1, false, 0);
    p.drawText("골드 1,234 ★", 30, true, TextAlign::Center, at(0.4f, -20.7f), 400, 50,
               {1, 0.86f, 0.35f, 0.7f}, {0, 0, 0, 1});
    p.popClip();
    p.drawText("레벨 7", 24, false, TextAlign::Left, at(-200.5f, -400.2f), 300, 40, {0.5f, 1, 1, 1},
               {0, 0, 0, 0});
  };
  EXPECT_EQ(differencesFromSdl(draw), "");
}

// Turned pictures are turned and blended by the painter itself: at every angle, scaled or
// not, mirrored, partly filled, tinted or not, clipped or partly off the canvas, the
// picture must be SDL's to the byte.
TEST_F(HeadlessCanvasTest, TurningItselfDrawsWhatSdlDraws) {
  Image grad(46, 29);
  // Each channel varies on its own, so a wrong source pixel or a swapped channel changes the
  // result. At x = 10, y = 4 alpha is 62, red 50, green 32 and blue 56. The masks keep the alpha
  // and blue values within a byte.
  for (int y = 0; y < 29; ++y)
    for (int x = 0; x < 46; ++x)
      grad.at(x, y) = uint32_t((x * 5 + y * 3) & 255) << 24 | uint32_t(x * 5) << 16 |
                      uint32_t(y * 8) << 8 | uint32_t((x ^ y) * 4 & 255);
  auto picture = makeSprite("grad", std::move(grad));
  // The four cover a plain copy, fading alone, tint with fading, and tint alone.
  const Color tints[] = {{1, 1, 1, 1}, {1, 1, 1, 0.8f}, {0.85f, 0.93f, 1, 0.81f}, {0.2f, 1, 0.4f, 1}};
  struct Case {
    const char* name;
    float w, h;  // drawn size (the picture is 46 x 29)
    FillMode fill;
    bool flipX;
    float corner;  // a rounded rectangle instead of the picture
    bool plain;    // a plain rectangle instead of the picture
  } cases[] = {
      {"unscaled", 46, 29, FillMode::None, false, 0, false},
      {"scaled up", 90.7f, 55.7f, FillMode::None, false, 0, false},
      {"scaled down", 32.3f, 20.2f, FillMode::None, false, 0, false},
      {"mirrored", 46, 29, FillMode::None, true, 0, false},
      {"mirrored, scaled", 70.4f, 41, FillMode::None, true, 0, false},
      {"filled across", 46, 29, FillMode::Horizontal, false, 0, false},
      {"filled upwards, mirrored", 60, 40, FillMode::Vertical, true, 0, false},
      {"rounded", 50.5f, 30.2f, FillMode::None, false, 8, false},
      {"plain", 40.6f, 12.3f, FillMode::None, false, 0, true},
  };
  // Quarter turns, near misses such as 0.01 and 359.5, negative angles and ordinary ones, so that
  // exact and almost exact turns are both compared.
  const float angles[] = {3.34f, -4, 14, 45, 64.19f, -84, 90, -90, 180, 270, -161.19f, 0.01f, 359.5f};
  for (const Case& c : cases) {
    auto draw = [&](Painter& p) {
      // Counted inside the function because it runs twice per comparison; a counter kept outside
      // would place the second picture elsewhere. The 13 angles and 4 tints make 52 draws, laid
      // out nine to a row.
      int i = 0;
      for (float angle : angles)
        for (const Color& tint : tints) {
          // Fractional positions, some off the canvas's edges.
          float x = -375.3f + float(i % 9) * 91.7f, y = 655.6f - float(i / 9) * 107.25f;
          // A plain or rounded case passes no sprite and so draws a coloured rectangle; the other
          // cases draw the picture.
          p.drawImage(c.plain || c.corner > 0 ? nullptr : picture.get(), at(x, y, angle), c.w, c.h,
                      tint, c.fill, 0.6f, c.flipX, c.corner);
          ++i;
        }
      // Three times the size brings the clip's edges into play: the scaled-up case is about 272
      // wide, so turned by 90 degrees it reaches 136 up and down from the centre, where the clip
      // ends at 103.5.
      p.pushClip({10.5f, -20}, {301, 207});
      for (float angle : angles)
        p.drawImage(c.plain || c.corner > 0 ? nullptr : picture.get(), at(0, -20, angle), c.w * 3,
                    c.h * 3, tints[2], c.fill, 0.6f, c.flipX, c.corner);
      p.popClip();
    };
    EXPECT_EQ(differencesFromSdl(draw), "") << c.name;
  }
}

// Scaled pictures are stretched once and the stretch kept; every later copy blends the
// kept stretch. Scaled up and down, nine-sliced, mirrored, partly filled, opaque, tinted or
// faded, partly off the canvas, inside a clip or cut by it, drawn again from the kept
// stretch: the picture must be SDL's to the byte.
TEST_F(HeadlessCanvasTest, StretchingOnceDrawsWhatSdlDraws) {
  Image grad(46, 29), solid(40, 30);
  for (int y = 0; y < 29; ++y)
    for (int x = 0; x < 46; ++x)
      grad.at(x, y) = uint32_t((x * 5 + y * 3) & 255) << 24 | uint32_t(x * 5) << 16 |
                      uint32_t(y * 8) << 8 | uint32_t((x ^ y) * 4 & 255);
  // Full alpha in each pixel, so this sprite covers the opaque case that the gradient, with its
  // varying alpha, cannot.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) solid.at(x, y) = 0xff000000u | uint32_t(x * 6) << 16 | uint32_t(y * 8);
  auto picture = makeSprite("grad", std::move(grad));
  auto opaque = makeSprite("solid", std::move(solid));
  // A copy, so that setting the slice leaves `picture` unsliced for the other cases.
  auto framed = std::make_shared<Sprite>(*picture);
  framed->slice = 9;
  const Color tints[] = {{1, 1, 1, 1}, {1, 1, 1, 0.8f}, {0.85f, 0.93f, 1, 0.81f}, {0.2f, 1, 0.4f, 1}};
  struct Case {
    const char* name;
    const Sprite* sprite;
    float w, h;
    FillMode fill;
    bool flipX;
  } cases[] = {
      {"scaled up", picture.get(), 90.7f, 55.7f, FillMode::None, false},
      {"scaled down", picture.get(), 32.3f, 20.2f, FillMode::None, false},
      {"mirrored", picture.get(), 70.4f, 41, FillMode::None, true},
      {"filled across", picture.get(), 80, 29, FillMode::Horizontal, false},
      {"filled upwards", picture.get(), 60, 40.5f, FillMode::Vertical, true},
      {"opaque", opaque.get(), 130.2f, 77.7f, FillMode::None, false},
      {"nine-sliced", framed.get(), 212.6f, 87.3f, FillMode::None, false},
      {"nine-sliced, mirrored", framed.get(), 150, 300.4f, FillMode::None, true},
  };
  for (const Case& c : cases) {
    auto draw = [&](Painter& p) {
      // Both rounds use the same sprite, sizes and tints, which lets the second reuse what the
      // first stretched; it is drawn 40 higher, so the copies land on different rows. Within a
      // round the 12 draws form 4 columns, each with its own tint, and 3 rows, with the outer
      // columns and the top row close to or across the canvas's edges.
      for (int round = 0; round < 2; ++round)  // the second from the kept stretches
        for (int i = 0; i < 12; ++i) {
          // Fractional positions, some off the canvas's edges.
          float x = -395.3f + float(i % 4) * 263.7f, y = 655.6f - float(i / 4) * 600.25f;
          p.drawImage(c.sprite, at(x, y + float(round) * 40), c.w, c.h, tints[i % 4], c.fill, 0.6f,
                      c.flipX, 0);
        }
      // The second draw in the clip is centred at x = 150, only 11 from the clip's right edge at
      // 161, so it is cut there in each of the cases.
      p.pushClip({10.5f, -20}, {301, 207});
      p.drawImage(c.sprite, at(0, -20), c.w, c.h, tints[1], c.fill, 0.6f, c.flipX, 0);   // inside
      p.drawImage(c.sprite, at(150, 60), c.w, c.h, tints[2], c.fill, 0.6f, c.flipX, 0);  // cut
      p.popClip();
    };
    EXPECT_EQ(differencesFromSdl(draw), "") << c.name;
  }
}

TEST_F(HeadlessCanvasTest, ANewImageIsNeverShownWithAnOldTexture) {
  // Both sprites get the same name and size, so only their pixels differ, and a cache that told
  // images apart by name, size or address could show the old one.
  auto solid = [](uint32_t argb) { return makeSprite("s", Image(8, 8, argb)); };
  auto first = solid(0xffff0000u);
  // The first sprite has to be drawn, not just made, so that a texture for it may exist before it
  // is released.
  frame([&](Painter& p) {
    p.drawImage(first.get(), at(0, 0), 8, 8, {1, 1, 1, 1}, FillMode::None, 1, false, 0);
  });
  EXPECT_EQ(px(0, 0), kRed);
  first.reset();  // the next image may well get the same address
  auto second = solid(0xff0000ffu);
  frame([&](Painter& p) {
    p.drawImage(second.get(), at(0, 0), 8, 8, {1, 1, 1, 1}, FillMode::None, 1, false, 0);
  });
  EXPECT_EQ(px(0, 0), kBlue);
}

TEST_F(HeadlessCanvasTest, TextCacheStaysBounded) {
  // The multiplier gives 1200 different strings, more than twice the limit checked below, so the
  // cache has to let entries go. The largest product, 1199 * 7919, is about 9.5 million and fits
  // an int.
  for (int i = 0; i < 1200; ++i)
    frame([&](Painter& p) {
      p.drawText(std::to_string(i * 7919), 24, false, TextAlign::Center, at(0, 0), 300, 40,
                 {1, 1, 1, 1}, {0, 0, 0, 1});
    });
  EXPECT_LE(canvas->sdlPainter().cachedTexts(), 512u);
  // The lower bound makes sure that the limit is not met by keeping next to nothing.
  EXPECT_GT(canvas->sdlPainter().cachedTexts(), 100u);
}

}  // namespace
}  // namespace gi
