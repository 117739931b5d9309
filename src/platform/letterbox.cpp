/*
 * Fits the canvas into a pixel area and maps points back through the same rectangle, so drawing
 * and touch agree. An empty area gives an empty rectangle, which the point mappings test before
 * dividing by its size.
 */
#include "platform/letterbox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/canvas_geometry.h"

namespace gi {

PixelRect letterbox(int areaW, int areaH) {
  if (areaW <= 0 || areaH <= 0) return {};
  // Width-limited or height-limited, whichever leaves the whole canvas visible.
  PixelRect r;
  // Cross-multiplied in 64 bits: the aspect ratios are compared without rounding or int overflow.
  if (int64_t(areaW) * kCanvasHeight <= int64_t(areaH) * kCanvasWidth) {
    r.w = areaW;
    r.h = int(std::lround(double(areaW) * kCanvasHeight / kCanvasWidth));
  } else {
    r.h = areaH;
    r.w = int(std::lround(double(areaH) * kCanvasWidth / kCanvasHeight));
  }
  // A very thin area can round a side to 0; at least 1 keeps zero width meaning an empty area
  // only.
  r.w = std::clamp(r.w, 1, areaW);
  r.h = std::clamp(r.h, 1, areaH);
  r.x = (areaW - r.w) / 2;
  r.y = (areaH - r.h) / 2;
  return r;
}

Vec2 areaToCanvasUnbounded(Vec2 p, int areaW, int areaH) {
  PixelRect r = letterbox(areaW, areaH);
  if (r.w == 0) return {0, 0};
  Vec2 logical{(p.x - float(r.x)) * float(kCanvasWidth) / float(r.w),
               (p.y - float(r.y)) * float(kCanvasHeight) / float(r.h)};
  return screenToCanvas(logical);
}

std::optional<Vec2> areaToCanvas(Vec2 p, int areaW, int areaH) {
  PixelRect r = letterbox(areaW, areaH);
  if (r.w == 0 || p.x < float(r.x) || p.y < float(r.y) || p.x > float(r.x + r.w) ||
      p.y > float(r.y + r.h))
    return std::nullopt;
  return areaToCanvasUnbounded(p, areaW, areaH);
}

WindowSize fitWindow(int usableW, int usableH, float share) {
  WindowSize s;
  // The tolerance keeps 0.9f of 1080 at 972 rather than 971.99997.
  auto part = [&](int v) { return int(std::floor(double(std::max(v, 0)) * share + 1e-3)); };
  s.h = part(usableH);
  s.w = s.h * kCanvasWidth / kCanvasHeight;
  int maxW = part(usableW);
  if (s.w > maxW) {
    s.w = maxW;
    s.h = s.w * kCanvasHeight / kCanvasWidth;
  }
  // Either side falling short replaces both, even when the usable area is smaller than this
  // minimum.
  if (s.w < 90 || s.h < 160) s = {90, 160};
  return s;
}

}  // namespace gi
