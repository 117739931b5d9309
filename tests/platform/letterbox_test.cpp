#include "platform/letterbox.h"

#include <gtest/gtest.h>

namespace gi {
namespace {

TEST(Letterbox, FitsTheCanvasCentredWithBars) {
  struct Case {
    int w, h;
    PixelRect expected;
  } cases[] = {
      {720, 1280, {0, 0, 720, 1280}},     // exact
      {360, 640, {0, 0, 360, 640}},       // half size
      {1000, 1280, {140, 0, 720, 1280}},  // wide: bars left and right
      {720, 1600, {0, 160, 720, 1280}},   // tall: bars above and below
      {1920, 1080, {656, 0, 608, 1080}},  // landscape screen
      {389, 691, {0, 0, 389, 691}},       // rounding stays inside the area
      {0, 500, {}},                       // minimised
  };
  for (const auto& c : cases) {
    PixelRect r = letterbox(c.w, c.h);
    EXPECT_EQ(r, c.expected) << c.w << "x" << c.h << " gave " << r.x << "," << r.y << " " << r.w
                             << "x" << r.h;
  }
}

TEST(Letterbox, WindowPointsLandOnCanvasPointsOrOnBars) {
  struct Case {
    int w, h;
    Vec2 windowPoint;
    std::optional<Vec2> canvas;  // centre origin, y up
  } cases[] = {
      {720, 1280, {360, 640}, Vec2{0, 0}},
      {720, 1280, {0, 0}, Vec2{-360, 640}},       // top-left corner
      {720, 1280, {720, 1280}, Vec2{360, -640}},  // bottom-right edge counts
      {360, 640, {90, 160}, Vec2{-180, 320}},     // scaled by two
      {1000, 1280, {140, 640}, Vec2{-360, 0}},    // left edge of the canvas
      {1000, 1280, {139, 640}, std::nullopt},     // on the left bar
      {1000, 1280, {861, 640}, std::nullopt},     // on the right bar
      {1000, 1280, {500, 1280}, Vec2{0, -640}},
      {720, 1600, {360, 100}, std::nullopt},  // on the top bar
      {720, 1600, {360, 160}, Vec2{0, 640}},
      {1920, 1080, {960, 540}, Vec2{0, 0}},
      {1920, 1080, {656 + 304, 0}, Vec2{0, 640}},
      {0, 0, {0, 0}, std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<Vec2> p = areaToCanvas(c.windowPoint, c.w, c.h);
    std::string where = std::to_string(c.w) + "x" + std::to_string(c.h) + " at " +
                        std::to_string(c.windowPoint.x) + "," + std::to_string(c.windowPoint.y);
    ASSERT_EQ(p.has_value(), c.canvas.has_value()) << where;
    if (!p) continue;
    EXPECT_NEAR(p->x, c.canvas->x, 0.01f) << where;
    EXPECT_NEAR(p->y, c.canvas->y, 0.01f) << where;
  }
}

TEST(Letterbox, PointsOnBarsMapPastTheCanvasEdge) {
  Vec2 p = areaToCanvasUnbounded({40, 640}, 1000, 1280);  // 100 px into the left bar
  EXPECT_NEAR(p.x, -460, 0.01f);
  EXPECT_NEAR(p.y, 0, 0.01f);
}

TEST(FitWindow, PortraitWindowWithinTheUsableArea) {
  struct Case {
    int usableW, usableH;
    WindowSize expected;
  } cases[] = {
      {1920, 1080, {546, 972}},                        // landscape desktop: height limits
      {1080, 1920, {972, 1728}},                       // portrait screen
      {600, 2000, {540, 960}},                         // narrow: width limits
      {1024, 768, {388, 691}},   {50, 50, {90, 160}},  // never smaller than a usable minimum
  };
  for (const auto& c : cases)
    EXPECT_EQ(fitWindow(c.usableW, c.usableH), c.expected) << c.usableW << "x" << c.usableH;
}

}  // namespace
}  // namespace gi
