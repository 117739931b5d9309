/*
 * Draws the UI pictures by name and checks them by counting and sampling pixels, not against
 * stored images. One table gives each piece its size, shape and least coverage; it drives the
 * parameterised test and must match the drawing code's own list of names, so the two change
 * together. The other tests probe places tied to the drawings, such as rims, fills and arrow
 * points, so moving a shape may call for new coordinates here. Lookups through the cache are also
 * compared with fresh renders.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "art/art.h"
#include "art/ui_kit.h"

namespace gi::art {
namespace {

// A pixel holds alpha in its top byte, then red, green and blue: 0xFF204080 gives 255, 32, 64 and
// 128. Alpha needs no mask because the unsigned shift fills with zeros.
uint32_t alphaOf(uint32_t px) { return px >> 24; }
int red(uint32_t px) { return int((px >> 16) & 255); }
int green(uint32_t px) { return int((px >> 8) & 255); }
int blue(uint32_t px) { return int(px & 255); }

struct Piece {
  const char* name;
  int w, h;
  bool solid;        // opaque in the middle, transparent in the corner (a rounded, filled piece)
  float minCovered;  // share of pixels that must not be transparent
};
void PrintTo(const Piece& p, std::ostream* os) { *os << p.name; }

// A new piece needs a row here or TableNamesEveryPiece fails. The share is a lower bound: bar_exp
// has 340 * 26 = 8840 pixels, so at least 6188 must be drawn. It asks less than bar_back because
// the fill leaves the track's rim uncovered.
const Piece kPieces[] = {
    {"panel", 640, 320, true, 0.98f},      {"button", 168, 84, true, 0.95f},
    {"button_gold", 168, 84, true, 0.95f}, {"button_red", 168, 84, true, 0.95f},
    {"bar_back", 340, 26, true, 0.95f},    {"bar_exp", 340, 26, true, 0.7f},
    {"bar_hp", 212, 16, true, 0.95f},      {"bar_promotion", 340, 26, true, 0.7f},
    {"icon_gold", 40, 40, true, 0.6f},     {"icon_goldiron", 40, 40, true, 0.5f},
    {"icon_ticket", 40, 40, true, 0.4f},   {"title", 600, 300, true, 0.45f},
    {"frame", 220, 110, true, 0.98f},      {"arrow_up", 72, 72, true, 0.75f},
    {"arrow_down", 72, 72, true, 0.75f},   {"boss_icon", 40, 40, true, 0.45f},
    {"machine_icon", 40, 40, true, 0.6f},  {"attack_area", 360, 470, false, 0.2f},
    {"line_0", 116, 116, false, 0.15f},    {"line_1", 116, 116, false, 0.15f},
    {"line_2", 116, 116, false, 0.15f},    {"line_3", 116, 116, false, 0.15f},
    {"line_4", 116, 116, false, 0.15f},    {"slot_back", 116, 116, true, 0.95f},
    {"slot_glow", 116, 116, false, 0.3f},  {"slot_worn", 124, 124, false, 0.2f},
    {"badge", 76, 30, true, 0.85f},        {"icon_lock", 44, 44, false, 0.35f},
    {"page_back", 120, 120, true, 0.95f},  {"tab_on", 154, 72, true, 0.95f},
    {"tab_off", 154, 72, true, 0.95f},     {"beam", 400, 400, false, 0.3f},
    {"bar_time_back", 560, 30, true, 0.95f}, {"bar_time", 560, 30, true, 0.7f},
    {"icon_clock", 40, 40, true, 0.45f},   {"ribbon_gold", 520, 124, true, 0.5f},
    {"ribbon_grey", 520, 124, true, 0.5f},
};

class UiPieces : public testing::TestWithParam<Piece> {};

TEST_P(UiPieces, DrawnAtItsSizeAndCovered) {
  const Piece& p = GetParam();
  SpriteRef s = ui(p.name);
  // This must stop the test on failure, since the next line dereferences the image.
  ASSERT_TRUE(s && s->image);
  const Image& img = *s->image;
  EXPECT_EQ(img.w, p.w);
  EXPECT_EQ(img.h, p.h);
  EXPECT_EQ(s->pixelsPerUnit, 1);
  EXPECT_EQ(s->name, p.name);
  size_t covered = 0;
  // Even the faintest pixel, with alpha 1, counts as covered.
  for (uint32_t px : img.px) covered += alphaOf(px) > 0;
  EXPECT_GE(float(covered) / float(img.px.size()), p.minCovered);
  if (p.solid) {
    EXPECT_EQ(alphaOf(img.at(img.w / 2, img.h / 2)), 255u) << "middle must be opaque";
    EXPECT_EQ(alphaOf(img.at(0, 0)), 0u) << "corners are rounded off";
    EXPECT_EQ(alphaOf(img.at(img.w - 1, img.h - 1)), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(All, UiPieces, testing::ValuesIn(kPieces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UiArt, TableNamesEveryPiece) {
  std::set<std::string> expected;
  for (const Piece& p : kPieces) expected.insert(p.name);
  auto names = uikit::pieceNames();
  // Comparing sets ignores the order of the list; a name missing from either side fails.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
}

// A slot's frame is a rim: the picture shows through its middle, and each band has its colour.
TEST(UiArt, SlotFramesAreRimsOfFiveColours) {
  std::set<uint32_t> rims;
  for (int band = 0; band < 5; ++band) {
    const Image& img = *ui("line_" + std::to_string(band))->image;
    EXPECT_EQ(alphaOf(img.at(58, 58)), 0u) << band;
    EXPECT_EQ(alphaOf(img.at(58, 30)), 0u) << band;
    // Column 58 is the middle of the 116-pixel slot and row 4 lies within its top rim, clear of
    // the rounded corners.
    const uint32_t rim = img.at(58, 4);
    EXPECT_EQ(alphaOf(rim), 255u) << band;
    rims.insert(rim);
  }
  // The set keeps one copy of equal colours, so five entries mean that no two bands share a rim
  // colour.
  EXPECT_EQ(rims.size(), 5u);
}

TEST(UiArt, UnknownNamesThrow) {
  // Names must match exactly: a capital letter, a trailing space or a bare prefix such as "bar"
  // finds nothing.
  for (const char* bad : {"", "Panel", "panel ", "bar", "icon_gem", "button_blue"}) {
    EXPECT_THROW(ui(bad), std::out_of_range) << '"' << bad << '"';
    EXPECT_THROW(uikit::renderPiece(bad), std::out_of_range) << '"' << bad << '"';
  }
}

TEST(UiArt, CachedAndDeterministic) {
  EXPECT_EQ(ui("title").get(), ui("title").get());
  for (const char* name : {"title", "panel", "icon_goldiron"}) {
    // Two fresh renders are compared with each other and then with the cached picture, so drawing
    // may not depend on earlier calls or on chance.
    Image a = uikit::renderPiece(name), b = uikit::renderPiece(name);
    EXPECT_EQ(a.px, b.px) << name;
    EXPECT_EQ(a.px, ui(name)->image->px) << name;
  }
}

TEST(UiArt, ButtonsTakeTheirColours) {
  // Column 84 is the middle of the button and row 50 is a little below its centre.
  uint32_t blueKey = ui("button")->image->at(84, 50);
  uint32_t goldKey = ui("button_gold")->image->at(84, 50);
  uint32_t redKey = ui("button_red")->image->at(84, 50);
  EXPECT_GT(blue(blueKey), red(blueKey));
  // The margins ask for a clear hue, not just a larger channel: with blue at 80, gold needs red of
  // at least 141 and green of at least 121.
  EXPECT_GT(red(goldKey), blue(goldKey) + 60);
  EXPECT_GT(green(goldKey), blue(goldKey) + 40);
  EXPECT_GT(red(redKey), green(redKey) + 60);
  EXPECT_GT(red(redKey), blue(redKey) + 60);
}

// The exp and promotion fills share the track's rectangle, so they leave its rim showing;
// the monster's fill is sized inside its track and fills its own rectangle.
TEST(UiArt, BarFillsFitTheirTracks) {
  for (const char* name : {"bar_exp", "bar_promotion"}) {
    const Image& img = *ui(name)->image;
    EXPECT_EQ(alphaOf(img.at(1, img.h / 2)), 0u) << name;
    // The fill is clear at row 1 and opaque by row 4, so its upper edge must fall between them.
    // The track itself is opaque at row 1, as checked below.
    EXPECT_EQ(alphaOf(img.at(img.w / 2, 1)), 0u) << name;
    EXPECT_EQ(alphaOf(img.at(img.w / 2, 4)), 255u) << name;
  }
  const Image& hp = *ui("bar_hp")->image;
  EXPECT_EQ(alphaOf(hp.at(hp.w / 2, 0)), 255u);
  EXPECT_EQ(alphaOf(ui("bar_back")->image->at(170, 1)), 255u);
}

// The arrow's point is narrower than its shaft's end: fewer white pixels at the top for up.
TEST(UiArt, ArrowsPointTheirWay) {
  auto whiteRows = [](const Image& img, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < img.w; ++x) {
        uint32_t p = img.at(x, y);
        // The comparison adds 1 for each nearly white pixel, which leaves out the coloured ground
        // behind the arrow.
        n += red(p) > 215 && green(p) > 230 && blue(p) > 190;
      }
    return n;
  };
  const Image& up = *ui("arrow_up")->image;
  const Image& down = *ui("arrow_down")->image;
  // Both arrows are counted over the same ten rows, and the pointed end must have at least 51
  // fewer white pixels. The second check does the same lower down with the roles swapped.
  EXPECT_LT(whiteRows(up, 15, 25) + 50, whiteRows(down, 15, 25));
  EXPECT_LT(whiteRows(down, 45, 55) + 50, whiteRows(up, 45, 55));
}

// The touch zone lies over the monster: its middle must never hide it.
TEST(UiArt, AttackAreaStaysSeeThrough) {
  const Image& img = *ui("attack_area")->image;
  // Keeps the highest alpha in the middle half of each side, columns 90 to 269 and rows 117 to
  // 351. It must lie from 1 to 199: visible, but never opaque.
  uint32_t top = 0;
  for (int y = img.h / 4; y < img.h * 3 / 4; ++y)
    for (int x = img.w / 4; x < img.w * 3 / 4; ++x) top = std::max(top, alphaOf(img.at(x, y)));
  EXPECT_GT(top, 0u);
  EXPECT_LT(top, 200u);
}

}  // namespace
}  // namespace gi::art
