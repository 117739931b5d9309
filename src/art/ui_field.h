#pragma once
// A distance field over a rectangle of a finished image: many small shapes are measured
// once each on their own boxes, then several layers (shadow, outline, rim, face) are
// painted from the one field in a single pass, straight into the image. Cheaper than
// filling each layer of each shape on a canvas.
#include <algorithm>
#include <vector>

#include "art/shapes.h"

namespace gi::art::uikit {

class DistanceField {
 public:
  DistanceField(int x0, int y0, int w, int h)
      : x0_(x0), y0_(y0), w_(w), h_(h), d_(size_t(w) * size_t(h), kFar) {}
  // Takes the shape's distance (pixel units, image coordinates) where it comes within `reach`.
  template <class Shape>
  void add(const Shape& s, float reach) {
    Box b = s.box().grown(reach);
    int xa = std::max(x0_, int(std::floor(b.x0))), xb = std::min(x0_ + w_, int(std::ceil(b.x1)));
    int ya = std::max(y0_, int(std::floor(b.y0))), yb = std::min(y0_ + h_, int(std::ceil(b.y1)));
    for (int y = ya; y < yb; ++y) {
      float* row = &d_[size_t(y - y0_) * size_t(w_)];
      for (int x = xa; x < xb; ++x) {
        float d = s.sd(V{float(x) + 0.5f, float(y) + 0.5f});
        float& cell = row[x - x0_];
        cell = std::min(cell, d);
      }
    }
  }
  // The distance at image pixel (x, y); far away outside the field.
  float at(int x, int y) const {
    if (x < x0_ || y < y0_ || x >= x0_ + w_ || y >= y0_ + h_) return kFar;
    return d_[size_t(y - y0_) * size_t(w_) + size_t(x - x0_)];
  }
  int x0() const { return x0_; }
  int y0() const { return y0_; }
  int width() const { return w_; }
  int height() const { return h_; }

  static constexpr float kFar = 1e9f;

 private:
  int x0_, y0_, w_, h_;
  std::vector<float> d_;
};

// Composites a straight-alpha colour with `cover` over an image pixel.
inline void blendOver(uint32_t& px, Rgba c, float cover) {
  float a = clamp01(c.a * cover);
  if (a <= 0) return;
  auto q = [](float v) { return uint32_t(clamp01(v) * 255.f + 0.5f); };
  if (a >= 1 || px == 0) {  // nothing shows through: no mixing
    px = q(a) << 24 | q(c.r) << 16 | q(c.g) << 8 | q(c.b);
    return;
  }
  float da = float(px >> 24) * (1 / 255.f);
  float out = a + da * (1 - a);
  float ka = a / out, kd = da * (1 - a) / out;
  auto ch = [&](int shift, float v) {
    return v * ka + float((px >> shift) & 255) * (1 / 255.f) * kd;
  };
  px = q(out) << 24 | q(ch(16, c.r)) << 16 | q(ch(8, c.g)) << 8 | q(ch(0, c.b));
}

// Composites a straight-alpha colour with `cover` beneath an image pixel.
inline void blendUnder(uint32_t& px, Rgba c, float cover) {
  float a = clamp01(c.a * cover);
  if (a <= 0) return;
  float da = float(px >> 24) * (1 / 255.f);
  float out = da + a * (1 - da);
  float kd = da / out, ka = a * (1 - da) / out;
  auto ch = [&](int shift, float v) {
    return v * ka + float((px >> shift) & 255) * (1 / 255.f) * kd;
  };
  auto q = [](float v) { return uint32_t(clamp01(v) * 255.f + 0.5f); };
  px = q(out) << 24 | q(ch(16, c.r)) << 16 | q(ch(8, c.g)) << 8 | q(ch(0, c.b));
}

// Paints a rounded box straight into an empty image: colourAt(p, depth) for every pixel
// less than `reach` inside the edge (depth in pixels), the edge itself anti-aliased.
// Deeper pixels are left for the caller to fill. No canvas: every pixel is written once.
template <class F>
void paintBoxEdge(Image& img, const RRect& box, float reach, F colourAt) {
  const int r = int(std::ceil(reach)) + 1;
  int x0 = std::max(0, int(std::floor(box.c.x - box.hw))),
      x1 = std::min(img.w, int(std::ceil(box.c.x + box.hw)));
  int y0 = std::max(0, int(std::floor(box.c.y - box.hh))),
      y1 = std::min(img.h, int(std::ceil(box.c.y + box.hh)));
  for (int y = y0; y < y1; ++y) {
    bool edgeRow = y < y0 + r || y >= y1 - r;
    for (int x = x0; x < x1; ++x) {
      if (!edgeRow && x == x0 + r) x = std::max(x, x1 - r);  // the middle is the caller's
      V p{float(x) + 0.5f, float(y) + 0.5f};
      float depth = -box.sd(p);
      if (depth <= -0.5f || depth >= reach) continue;
      blendOver(img.at(x, y), colourAt(p, depth), clamp01(depth + 0.5f));
    }
  }
}

}  // namespace gi::art::uikit
