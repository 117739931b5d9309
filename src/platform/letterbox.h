#pragma once
// The portrait canvas inside a window of any shape: scaled to fit, centred,
// with bars on the sides that do not fit.
#include <optional>

#include "engine/math.h"

namespace gi {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// Where the canvas lands in an area of w x h (whole pixels, centred; empty when the area is).
PixelRect letterbox(int areaW, int areaH);

// The canvas point (centre origin, y up) under a point of the area (top-left origin,
// y down); null on the bars. An edge of the canvas counts as on it.
std::optional<Vec2> areaToCanvas(Vec2 areaPoint, int areaW, int areaH);
// The same mapping without the bounds check, for a touch that wandered onto a bar.
Vec2 areaToCanvasUnbounded(Vec2 areaPoint, int areaW, int areaH);

// The largest portrait window that takes at most `share` of the usable display
// area, in the canvas's proportions; at least 90 x 160.
struct WindowSize {
  int w = 0, h = 0;
  bool operator==(const WindowSize&) const = default;
};
WindowSize fitWindow(int usableW, int usableH, float share = 0.9f);

}  // namespace gi
