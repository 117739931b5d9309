#pragma once
// A tiny software rasteriser for the generated art: shapes are signed distance
// functions in design units, painted through a transform onto a canvas of
// premultiplied float pixels with one pixel of anti-aliasing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/image.h"

namespace gi::art {

inline constexpr float kPi = 3.14159265358979f;

// Straight-alpha colour, channels 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

constexpr Rgba rgb(uint32_t hex, float a = 1) {
  return {float((hex >> 16) & 255) / 255.f, float((hex >> 8) & 255) / 255.f,
          float(hex & 255) / 255.f, a};
}
inline Rgba mix(Rgba x, Rgba y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
          x.a + (y.a - x.a) * t};
}
// Towards white (lighter) or black (darker) by t.
inline Rgba lighter(Rgba c, float t) {
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
inline Rgba darker(Rgba c, float t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }
inline Rgba withAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
Rgba hsv(float hueTurns, float s, float v, float a = 1);

struct V {
  float x = 0, y = 0;
};
inline V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
inline V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
inline V operator*(V a, float s) { return {a.x * s, a.y * s}; }
inline float dot(V a, V b) { return a.x * b.x + a.y * b.y; }
inline float len(V a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline V rotate(V p, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}
inline V polar(float angle, float r) { return {std::cos(angle) * r, std::sin(angle) * r}; }
inline V lerp(V a, V b, float t) { return a + (b - a) * t; }
inline float clamp01(float t) { return std::clamp(t, 0.f, 1.f); }
inline float smooth(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Box grown(float k) const { return {x0 - k, y0 - k, x1 + k, y1 + k}; }
  Box unite(const Box& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
};

// Design units to canvas pixels: canvas = origin + scale * R(angle) * design (y down).
struct Xf {
  V origin;
  float scale = 1;
  float angle = 0;  // radians
  V apply(V p) const { return origin + (angle == 0 ? p : rotate(p, angle)) * scale; }
  V inverse(V p) const {
    V q = p - origin;
    return (angle == 0 ? q : rotate(q, -angle)) * (1 / scale);
  }
  Box applyBox(const Box& b) const;
  Xf then(V offset, float s = 1, float a = 0) const {  // a child frame inside this one
    return {apply(offset), scale * s, angle + a};
  }
};

class Canvas {
 public:
  Canvas(int w, int h);
  int width() const { return w_; }
  int height() const { return h_; }
  Xf xf;  // applied to every fill

  // Paints `paint(p, d)` (p, d in design units) where the shape's distance is
  // below zero; `soft` widens the edge ramp (in pixels) for shadows and glows.
  template <class Shape, class Paint>
  void fill(const Shape& s, const Paint& paint, float soft = 1);
  template <class Shape>
  void fill(const Shape& s, Rgba c, float soft = 1) {
    fill(
        s, [c](V, float) { return c; }, soft);
  }
  // A fill with an outline of `width` design units around it, in one pass.
  template <class Shape, class Paint>
  void fillInked(const Shape& s, const Paint& paint, Rgba ink, float width);

  // Blends one colour per pixel row, paint(design point of the row's left end, 0),
  // over the full width of rows [y0, y1): the fast path for the big vertical
  // gradients under a background.
  template <class Paint>
  void fillRows(int y0, int y1, const Paint& paint);

  // Composites `src` with its top-left at `at`, scaled (bilinear), faded by alpha.
  void draw(const Canvas& src, V at, float scale = 1, float alpha = 1);
  Image toImage() const;

 private:
  // Calls fn(span) for the blocks of the shape's box whose distance may be
  // below `outside`, found in a quadtree: one distance at a block's centre
  // tells whether the block is wholly outside (skipped); a block wholly below
  // `solid`, or one near the edge whose distances are bilinear enough (the
  // corners predict the centre and edge midpoints), is handed over with
  // distances interpolated from its corners; the rest is split down to 2x2 pixels.
  struct Span {
    int x0, y0, x1, y1;
    bool estimated = false;
    // Estimated spans: d = d0 + gx*i + gy*j + gxy*i*j at pixel (x0 + i, y0 + j).
    float d0 = 0, gx = 0, gy = 0, gxy = 0;
  };
  template <class Shape, class Fn>
  void sweep(const Shape& s, float outside, float solid, Fn fn);
  // Runs kernel(pixel, design point, distance in pixels) over a span.
  template <class Shape, class Kernel>
  void runSpan(const Shape& s, const Span& sp, Kernel kernel);
  V toDesign(float x, float y) const { return xf.inverse({x, y}); }
  static void blendPx(float* __restrict p, Rgba c, float cover) {
    float a = c.a * cover;
    float k = 1 - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
  }
  int w_, h_;
  std::vector<float> px_;  // premultiplied RGBA
};

template <class Shape, class Fn>
void Canvas::sweep(const Shape& s, float outside, float solid, Fn fn) {
  Box b = xf.applyBox(s.box());
  float pad = outside + 1;
  int x0 = std::max(0, int(std::floor(b.x0 - pad)));
  int y0 = std::max(0, int(std::floor(b.y0 - pad)));
  int x1 = std::min(w_, int(std::ceil(b.x1 + pad)));
  int y1 = std::min(h_, int(std::ceil(b.y1 + pad)));
  if (x0 >= x1 || y0 >= y1) return;
  const float scale = xf.scale;
  auto dist = [&](float x, float y) { return s.sd(toDesign(x, y)) * scale; };
  // How far an interpolated distance may miss the true one, in pixels.
  constexpr float kTolerance = 0.05f;
  auto block = [&](auto& self, int bx, int by, int size) -> void {
    Span sp{bx, by, std::min(bx + size, x1), std::min(by + size, y1)};
    if (sp.x0 >= sp.x1 || sp.y0 >= sp.y1) return;
    float mx = float(sp.x0 + sp.x1) * 0.5f, my = float(sp.y0 + sp.y1) * 0.5f;
    float dc = dist(mx, my);
    // Half-diagonal with a margin for distances that grow a little faster than the true one.
    float reach = float(std::max(sp.x1 - sp.x0, sp.y1 - sp.y0)) * 0.7072f * 1.3f + 0.5f;
    if (dc - reach > outside) return;
    const int w = sp.x1 - sp.x0, h = sp.y1 - sp.y0;
    if (w >= 2 && h >= 2 && (dc + reach < solid || (size >= 4 && size <= 16))) {
      // Distances at the corner pixels, interpolated bilinearly inside.
      float l = float(sp.x0) + 0.5f, r = float(sp.x1) - 0.5f;
      float t = float(sp.y0) + 0.5f, bt = float(sp.y1) - 0.5f;
      float d00 = dist(l, t), d10 = dist(r, t), d01 = dist(l, bt), d11 = dist(r, bt);
      auto take = [&] {
        float iw = 1 / float(w - 1), ih = 1 / float(h - 1);
        sp.estimated = true;
        sp.d0 = d00;
        sp.gx = (d10 - d00) * iw;
        sp.gy = (d01 - d00) * ih;
        sp.gxy = (d11 - d01 - d10 + d00) * iw * ih;
        fn(sp);
      };
      // Wholly inside: the corners confirm it (a distance that is only roughly a
      // distance may curve too much for the centre alone to tell).
      if (dc + reach < solid && std::max({d00, d10, d01, d11}) < solid) return take();
      if (size >= 4 && size <= 16) {
        float u = (mx - l) / (r - l), v = (my - t) / (bt - t);
        float top = d00 + (d10 - d00) * u, bottom = d01 + (d11 - d01) * u;
        float left = d00 + (d01 - d00) * v, right = d10 + (d11 - d10) * v;
        auto near = [](float predicted, float actual) {
          return std::fabs(predicted - actual) < kTolerance;
        };
        // Centre and edge midpoints: a kink or a small feature inside breaks one of them.
        if (near(top + (bottom - top) * v, dc) && near(top, dist(mx, t)) &&
            near(bottom, dist(mx, bt)) && near(left, dist(l, my)) && near(right, dist(r, my)))
          return take();
      }
    }
    if (size <= 2) {
      fn(sp);
      return;
    }
    int half = size / 2;
    self(self, bx, by, half);
    self(self, bx + half, by, half);
    self(self, bx, by + half, half);
    self(self, bx + half, by + half, half);
  };
  constexpr int kTile = 32;
  for (int by = y0; by < y1; by += kTile)
    for (int bx = x0; bx < x1; bx += kTile) block(block, bx, by, kTile);
}

template <class Shape, class Kernel>
void Canvas::runSpan(const Shape& s, const Span& sp, Kernel kernel) {
  const float scale = xf.scale;
  V step = rotate(V{1, 0}, -xf.angle) * (1 / scale);
  for (int y = sp.y0; y < sp.y1; ++y) {
    V p = toDesign(float(sp.x0) + 0.5f, float(y) + 0.5f);
    float j = float(y - sp.y0);
    float d = sp.d0 + sp.gy * j, dx = sp.gx + sp.gxy * j;
    float* __restrict q = &px_[(size_t(y) * w_ + sp.x0) * 4];
    if (sp.estimated) {
      for (int x = sp.x0; x < sp.x1; ++x, q += 4, p = p + step, d += dx) kernel(q, p, d);
    } else {
      for (int x = sp.x0; x < sp.x1; ++x, q += 4, p = p + step) kernel(q, p, s.sd(p) * scale);
    }
  }
}

template <class Paint>
void Canvas::fillRows(int y0, int y1, const Paint& paint) {
  for (int y = std::max(0, y0); y < std::min(h_, y1); ++y) {
    Rgba c = paint(toDesign(0.5f, float(y) + 0.5f), 0.f);
    const float a = c.a, k = 1 - a, r = c.r * a, g = c.g * a, b = c.b * a;
    float* __restrict q = &px_[size_t(y) * w_ * 4];
    for (int x = 0; x < w_; ++x, q += 4) {
      q[0] = r + q[0] * k;
      q[1] = g + q[1] * k;
      q[2] = b + q[2] * k;
      q[3] = a + q[3] * k;
    }
  }
}

template <class Shape, class Paint>
void Canvas::fill(const Shape& s, const Paint& paint, float soft) {
  const float inv = 1 / xf.scale, invSoft = 1 / soft;
  sweep(s, soft * 0.5f, -soft * 0.5f, [&](const Span& sp) {
    runSpan(s, sp, [&paint, inv, invSoft](float* __restrict q, V p, float d) {
      float cover = 0.5f - d * invSoft;
      if (cover <= 0) return;
      Rgba c = paint(p, d * inv);
      blendPx(q, c, std::min(cover, 1.f));
    });
  });
}

template <class Shape, class Paint>
void Canvas::fillInked(const Shape& s, const Paint& paint, Rgba ink, float width) {
  const float inv = 1 / xf.scale, w = width * xf.scale;
  sweep(s, w + 0.5f, -0.5f, [&](const Span& sp) {
    runSpan(s, sp, [&paint, inv, w, ink](float* __restrict q, V p, float d) {
      float inkCover = 0.5f - (d - w);
      if (inkCover <= 0) return;
      float cover = 0.5f - d;
      if (cover < 1) blendPx(q, ink, std::min(inkCover, 1.f));
      if (cover <= 0) return;
      Rgba c = paint(p, d * inv);
      blendPx(q, c, std::min(cover, 1.f));
    });
  });
}

}  // namespace gi::art
