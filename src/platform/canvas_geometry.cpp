#include "platform/canvas_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gi {

ScreenRect placeRect(const Affine& xf, Vec2 local, float w, float h) {
  ScreenRect r;
  float sx = std::hypot(xf.a, xf.b);
  float sy = std::hypot(xf.c, xf.d);
  // A negative determinant is a mirror: write the transform as rotate * scale * flip-x.
  r.mirrored = xf.a * xf.d - xf.b * xf.c < 0;
  float rad = r.mirrored ? std::atan2(-xf.b, -xf.a) : std::atan2(xf.b, xf.a);
  // Counter-clockwise with y up is clockwise-negative with y down.
  r.angle = -double(rad) * 180.0 / std::numbers::pi;
  if (std::fabs(r.angle) < 1e-4) r.angle = 0;
  r.centre = canvasToScreen(xf.apply(local));
  r.w = w * sx;
  r.h = h * sy;
  return r;
}

float verticalScale(const Affine& xf) { return std::hypot(xf.c, xf.d); }

PixelRect pixelBounds(const Affine& xf, Vec2 local, float w, float h, int margin) {
  const float hw = std::fabs(w) / 2, hh = std::fabs(h) / 2;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 corner : {Vec2{-hw, -hh}, Vec2{hw, -hh}, Vec2{-hw, hh}, Vec2{hw, hh}}) {
    Vec2 s = canvasToScreen(xf.apply({local.x + corner.x, local.y + corner.y}));
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  if (!(x0 <= x1) || !(y0 <= y1)) return {};  // NaN in the transform: nothing drawn
  // Far outside the canvas the numbers only need to stay apart from it.
  auto clampTo = [](float v) { return std::clamp(v, -1e6f, 1e6f); };
  int ix0 = int(std::floor(clampTo(x0))) - margin, iy0 = int(std::floor(clampTo(y0))) - margin;
  int ix1 = int(std::ceil(clampTo(x1))) + margin, iy1 = int(std::ceil(clampTo(y1))) + margin;
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace gi
