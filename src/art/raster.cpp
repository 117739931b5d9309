/*
 * Blends float canvases together and packs the result into 8-bit pixels, with colour and
 * bounding-box helpers alongside. Pixels stay premultiplied through every `draw`, and only
 * `toImage` divides alpha back out, into a separate image, so the canvas can still be painted
 * afterwards.
 */
#include "art/raster.h"

namespace gi::art {

Rgba hsv(float h, float s, float v, float a) {
  // Wraps hue into one turn, negatives too: -0.25 becomes 0.75, giving sector 4 and f = 0.5.
  h = h - std::floor(h);
  float hh = h * 6;
  // A tiny negative hue can round up to exactly 1 above; the modulo sends that sector 6 back to 0.
  int i = int(hh) % 6;
  float f = hh - std::floor(hh);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0:
      return {v, t, p, a};
    case 1:
      return {q, v, p, a};
    case 2:
      return {p, v, t, a};
    case 3:
      return {p, q, v, a};
    case 4:
      return {t, p, v, a};
    default:
      return {v, p, q, a};
  }
}

Box Xf::applyBox(const Box& b) const {
  // Under rotation any corner may become an extreme, so all four are transformed.
  V c[4] = {apply({b.x0, b.y0}), apply({b.x1, b.y0}), apply({b.x0, b.y1}), apply({b.x1, b.y1})};
  Box r{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const V& p : c) r = r.unite({p.x, p.y, p.x, p.y});
  return r;
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * h * 4, 0.f) {}

void Canvas::draw(const Canvas& src, V at, float scale, float alpha) {
  int x0 = std::max(0, int(std::floor(at.x)));
  int y0 = std::max(0, int(std::floor(at.y)));
  int x1 = std::min(w_, int(std::ceil(at.x + src.w_ * scale)));
  int y1 = std::min(h_, int(std::ceil(at.y + src.h_ * scale)));
  auto sample = [&](int sx, int sy, int ch) -> float {
    // Texels beyond the source count as transparent, which fades its borders.
    if (sx < 0 || sy < 0 || sx >= src.w_ || sy >= src.h_) return 0.f;
    return src.px_[(size_t(sy) * src.w_ + sx) * 4 + ch];
  };
  for (int y = y0; y < y1; ++y) {
    // Maps pixel centres to texel centres: at scale 2 and offset 0, row 0 gives -0.25, so sy = -1
    // and fy = 0.75.
    float v = (float(y) + 0.5f - at.y) / scale - 0.5f;
    int sy = int(std::floor(v));
    float fy = v - float(sy);
    for (int x = x0; x < x1; ++x) {
      float u = (float(x) + 0.5f - at.x) / scale - 0.5f;
      int sx = int(std::floor(u));
      float fx = u - float(sx);
      float s[4];
      for (int ch = 0; ch < 4; ++ch) {
        float top = sample(sx, sy, ch) * (1 - fx) + sample(sx + 1, sy, ch) * fx;
        float bot = sample(sx, sy + 1, ch) * (1 - fx) + sample(sx + 1, sy + 1, ch) * fx;
        s[ch] = (top * (1 - fy) + bot * fy) * alpha;
      }
      if (s[3] <= 0) continue;
      float* p = &px_[(size_t(y) * w_ + x) * 4];
      float k = 1 - s[3];
      // The source is already premultiplied, so its colour isn't multiplied by alpha again.
      for (int ch = 0; ch < 4; ++ch) p[ch] = s[ch] + p[ch] * k;
    }
  }
}

Image Canvas::toImage() const {
  Image img(w_, h_);
  // Branch-free so that the loop vectorises: un-premultiply, round, pack.
  constexpr float kClear = 0.5f / 255.f;
  const float* __restrict p = px_.data();
  uint32_t* __restrict out = img.px.data();
  const size_t n = img.px.size();
  for (size_t i = 0; i < n; ++i, p += 4) {
    float a = std::min(p[3], 1.f);
    // The threshold avoids dividing by zero and clears pixels whose alpha would round to 0.
    float k = a > kClear ? 255.f / a : 0.f;
    auto q = [k](float v) { return uint32_t(std::clamp(v * k, 0.f, 255.f) + 0.5f); };
    uint32_t alpha = a > kClear ? uint32_t(a * 255.f + 0.5f) : 0u;
    out[i] = (alpha << 24) | (q(p[0]) << 16) | (q(p[1]) << 8) | q(p[2]);
  }
  return img;
}

}  // namespace gi::art
