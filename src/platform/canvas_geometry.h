#pragma once
// From the engine's canvas (720x1280, origin at the centre, y up) to the
// renderer's logical pixels (origin top-left, y down).
#include "engine/math.h"
#include "engine/render.h"
#include "platform/letterbox.h"

namespace gi {

constexpr int kCanvasWidth = 720;
constexpr int kCanvasHeight = 1280;

inline Vec2 canvasToScreen(Vec2 p) { return {kCanvasWidth / 2.f + p.x, kCanvasHeight / 2.f - p.y}; }
inline Vec2 screenToCanvas(Vec2 s) { return {s.x - kCanvasWidth / 2.f, kCanvasHeight / 2.f - s.y}; }

// A rectangle as SDL_RenderCopyEx draws it: centre and size on screen, clockwise
// angle in degrees, mirrored horizontally or not. Skew in the transform is dropped.
struct ScreenRect {
  Vec2 centre;
  float w = 0, h = 0;
  double angle = 0;
  bool mirrored = false;
};

// The local rectangle of size w x h centred at `local` under the transform.
ScreenRect placeRect(const Affine& xf, Vec2 local, float w, float h);

// Vertical scale of a transform (length of its y axis): how big text must be rendered.
float verticalScale(const Affine& xf);

// The whole pixels a rectangle of w x h centred at `local` under the transform can touch,
// grown by `margin` on every side (filtering and rounding spill a little).
PixelRect pixelBounds(const Affine& xf, Vec2 local, float w, float h, int margin);

// The part two rectangles share (empty: w or h 0).
PixelRect intersect(const PixelRect& a, const PixelRect& b);
inline bool empty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }
inline bool overlaps(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
constexpr PixelRect kCanvasRect{0, 0, kCanvasWidth, kCanvasHeight};

}  // namespace gi
