#include "platform/canvas_geometry.h"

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

}  // namespace gi
