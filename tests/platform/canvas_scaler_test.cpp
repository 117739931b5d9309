/*
 * Compares the window pixels CanvasScaler produces for a canvas, at the same size, enlarged and
 * reduced. The main test keeps one window image up to date by rescaling changed rectangles alone
 * and holds it against a fresh full scaling. The others fix what the scaling itself must give:
 * exact repeats at whole multiples, and no drift in a plain colour.
 */
#include "platform/canvas_scaler.h"

#include <gtest/gtest.h>

#include <random>

namespace gi {
namespace {

// Pixels lie row by row without padding, so (x, y) is at y * w + x and the row stride is w.
struct Picture {
  int w, h;
  std::vector<uint32_t> px;
};

Picture noise(int w, int h, uint32_t seed) {
  std::mt19937 rng(seed);
  Picture p{w, h, std::vector<uint32_t>(size_t(w) * size_t(h))};
  for (uint32_t& v : p.px) v = rng() & 0xffffffu;
  return p;
}

// The window as a whole scale shows it.
std::vector<uint32_t> whole(CanvasScaler& s, const Picture& canvas, int ww, int wh) {
  std::vector<uint32_t> out(size_t(ww) * size_t(wh), 0);
  s.scale(canvas.px.data(), canvas.w, out.data(), ww, s.box());
  return out;
}

TEST(CanvasScaler, ShowingAChangedRectangleGivesThePixelsOfShowingAll) {
  const int cw = 72, ch = 128;
  struct Case {
    const char* name;
    PixelRect box;
    int ww, wh;
  } cases[] = {
      {"same size", {10, 0, 72, 128}, 92, 128},
      {"twice", {0, 4, 144, 256}, 144, 264},
      {"three times", {1, 0, 216, 384}, 218, 384},
      {"nine tenths", {3, 5, 65, 115}, 71, 125},
      {"half", {0, 0, 36, 64}, 36, 64},
      {"odd enlargement", {2, 2, 99, 176}, 103, 180},
  };
  // A fixed seed repeats the same rectangles on each run, so a reported round can be reproduced.
  std::mt19937 rng(7);
  for (const auto& c : cases) {
    CanvasScaler s;
    s.setup(cw, ch, c.box);
    Picture canvas = noise(cw, ch, 1);
    std::vector<uint32_t> shown = whole(s, canvas, c.ww, c.wh);
    for (int round = 0; round < 20; ++round) {
      // The corner is inside the canvas but the size may run over, so it is clipped: x = 70 with w
      // = 15 becomes w = 2 on a canvas 72 wide.
      PixelRect r{int(rng() % cw), int(rng() % ch), 1 + int(rng() % 20), 1 + int(rng() % 30)};
      r.w = std::min(r.w, cw - r.x);
      r.h = std::min(r.h, ch - r.y);
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) canvas.px[size_t(y * cw + x)] = rng() & 0xffffffu;
      // The window rectangle has to take in each window pixel that the changed canvas pixels
      // affect. `shown` is carried from round to round, so one left out would stay stale and fail
      // the comparison.
      PixelRect wr = s.windowRect(r);
      s.scale(canvas.px.data(), cw, shown.data(), c.ww, wr);
      ASSERT_EQ(shown, whole(s, canvas, c.ww, c.wh)) << c.name << ", round " << round;
    }
  }
}

// At k = 2 the window pixel (5, 3) must equal the canvas pixel (2, 1), by integer division.
TEST(CanvasScaler, WholeMultiplesRepeatPixelsAndTheSameSizeCopies) {
  Picture canvas = noise(8, 6, 3);
  for (int k : {1, 2, 3}) {
    CanvasScaler s;
    s.setup(8, 6, {0, 0, 8 * k, 6 * k});
    std::vector<uint32_t> out = whole(s, canvas, 8 * k, 6 * k);
    for (int y = 0; y < 6 * k; ++y)
      for (int x = 0; x < 8 * k; ++x)
        ASSERT_EQ(out[size_t(y * 8 * k + x)], canvas.px[size_t((y / k) * 8 + x / k)]) << k;
  }
}

// Blending equal pixels must return the same value; weights or rounding that lose a little would
// show here.
TEST(CanvasScaler, AnEvenColourStaysEvenAtAnySize) {
  Picture canvas{40, 30, std::vector<uint32_t>(1200, 0x336699u)};
  for (PixelRect box : {PixelRect{0, 0, 37, 28}, PixelRect{0, 0, 61, 45}, PixelRect{0, 0, 13, 10}}) {
    CanvasScaler s;
    s.setup(40, 30, box);
    for (uint32_t v : whole(s, canvas, box.w, box.h)) ASSERT_EQ(v, 0x336699u) << box.w;
  }
}

}  // namespace
}  // namespace gi
