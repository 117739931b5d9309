// The title: a gold coin on crossed swords and sun rays, the Korean name in bold
// gold strokes over it, the Latin name on a ribbon below.
#include "art/ui_field.h"
#include "art/ui_kit.h"

namespace gi::art::uikit {
namespace {

// One straight stroke of a letter, round-ended.
struct Bar {
  V a, e;
  float inv, r;  // inv = 1 / |e|^2
  float sd(V p) const {
    V w = p - a;
    V q = w - e * clamp01(dot(w, e) * inv);
    return std::sqrt(dot(q, q)) - r;
  }
  Box box() const {
    V b = a + e;
    return {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
            std::max(a.y, b.y) + r};
  }
};

// A letter as its strokes and rings.
struct Glyph {
  std::vector<Bar> bars;
  std::vector<Ring<Circle>> rings;
};

struct GlyphDef {
  std::vector<std::vector<V>> lines;
  std::vector<Circle> rings;  // centre and radius, in the letter's box
};

Glyph place(const GlyphDef& g, V at, float scale, float radius) {
  Glyph out;
  for (const auto& line : g.lines)
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      V p = at + line[i] * scale, e = (line[i + 1] - line[i]) * scale;
      out.bars.push_back({p, e, 1 / std::max(1e-6f, dot(e, e)), radius});
    }
  for (const Circle& c : g.rings)
    out.rings.push_back(ring(Circle{at + c.c * scale, c.r * scale}, 2 * radius));
  return out;
}

// Syllables in a 100-unit box.
const std::vector<GlyphDef>& hangul() {
  static const std::vector<GlyphDef> g = {
      // 골
      {{{{20, 3}, {76, 3}, {76, 15}},
        {{50, 19}, {50, 28}},
        {{8, 30}, {92, 30}},
        {{22, 48}, {78, 48}, {78, 70}, {22, 70}, {22, 92}, {80, 92}}},
       {}},
      // 드
      {{{{80, 10}, {22, 10}, {22, 56}, {82, 56}}, {{8, 82}, {92, 82}}}, {}},
      // 아
      {{{{76, 8}, {76, 92}}, {{76, 50}, {94, 50}}}, {{{34, 50}, 23}}},
      // 이
      {{{{78, 8}, {78, 92}}}, {{{36, 50}, 23}}},
      // 언
      {{{{80, 6}, {80, 62}}, {{62, 32}, {80, 32}}, {{20, 64}, {20, 90}, {86, 90}}},
       {{{28, 28}, 16}}},
  };
  return g;
}

// Latin capitals in a 60x100 box.
const std::vector<GlyphDef>& latin() {
  static const std::vector<GlyphDef> g = {
      // G
      {{{{54, 20},
         {40, 6},
         {20, 6},
         {6, 20},
         {6, 80},
         {20, 94},
         {40, 94},
         {54, 80},
         {54, 56},
         {34, 56}}},
       {}},
      // O
      {{{{20, 6}, {40, 6}, {54, 20}, {54, 80}, {40, 94}, {20, 94}, {6, 80}, {6, 20}, {20, 6}}}, {}},
      // L
      {{{{8, 6}, {8, 94}, {54, 94}}}, {}},
      // D
      {{{{8, 6}, {8, 94}, {34, 94}, {54, 74}, {54, 26}, {34, 6}, {8, 6}}}, {}},
      // I
      {{{{30, 6}, {30, 94}}, {{16, 6}, {44, 6}}, {{16, 94}, {44, 94}}}, {}},
      // R
      {{{{8, 94}, {8, 6}, {40, 6}, {54, 20}, {54, 38}, {40, 52}, {8, 52}}, {{32, 52}, {54, 94}}},
       {}},
      // N
      {{{{8, 94}, {8, 6}, {52, 94}, {52, 6}}}, {}},
  };
  return g;
}

// Gold from light at the top of the letters to deep at their foot.
struct GoldFace {
  float y0, y1;
  Rgba operator()(V p, float) const {
    float t = clamp01((p.y - y0) / (y1 - y0));
    if (t < 0.45f) return mix(kGoldLight, kGold, t / 0.45f);
    return mix(kGold, rgb(0xc9741a), (t - 0.45f) / 0.55f);
  }
};

// Paints letters straight into the finished image from one distance field: a hard drop
// shadow, the dark outline, a cream rim and the gold face, each chosen by how far a
// pixel lies from the strokes.
void letters(Image& img, const std::vector<Glyph>& gs, float y0, float y1, float outline,
             Rgba outlineColour) {
  const int sx = 2, sy = 4;  // the shadow's offset, whole pixels: a shifted look-up
  const float reach = outline + 1;
  Box area{1e9f, 1e9f, -1e9f, -1e9f};
  for (const Glyph& g : gs) {
    for (const Bar& b : g.bars) area = area.unite(b.box());
    for (const auto& r : g.rings) area = area.unite(r.box());
  }
  int x0 = std::max(0, int(area.x0 - reach) - 1), ya = std::max(0, int(area.y0 - reach) - 1);
  int x1 = std::min(img.w, int(area.x1 + reach) + 2 + sx);
  int yb = std::min(img.h, int(area.y1 + reach) + 2 + sy);
  DistanceField f(x0, ya, x1 - x0, yb - ya);
  for (const Glyph& g : gs) {
    for (const Bar& b : g.bars) f.add(b, reach);
    for (const auto& r : g.rings) f.add(r, reach);
  }
  const Rgba shadow = rgb(0x1a0a04), cream = rgb(0xfff2c6);
  const float rim = outline * 0.3f;
  GoldFace face{y0, y1};
  const uint32_t inkPx = packed(outlineColour);
  for (int y = ya; y < yb; ++y) {
    const Rgba rowFace = face({0, float(y) + 0.5f}, 0);
    const uint32_t facePx = packed(rowFace);
    for (int x = x0; x < x1; ++x) {
      float d = f.at(x, y);
      // Most covered pixels are wholly face or wholly outline.
      if (d <= -0.5f) {
        img.at(x, y) = facePx;
        continue;
      }
      if (d > rim + 0.5f && d < outline - 0.5f) {
        img.at(x, y) = inkPx;
        continue;
      }
      float ds = f.at(x - sx, y - sy);
      float shade = clamp01(0.5f - (ds - outline)), cover = clamp01(0.5f - (d - outline));
      if (shade <= 0 && cover <= 0) continue;
      uint32_t& px = img.at(x, y);
      if (cover < 1) blendOver(px, shadow, shade);
      if (cover <= 0) continue;
      Rgba c = d > rim + 0.5f ? outlineColour
               : d > 0.5f     ? mix(cream, outlineColour, clamp01(d - rim + 0.5f))
                              : mix(rowFace, cream, clamp01(d + 0.5f));
      blendOver(px, c, cover);
    }
  }
}

}  // namespace

// Sun rays and a glow round `sun`, painted beneath what the image already holds. The
// rays come from cos 16θ, worked out from the direction by doubling the angle four times.
void raysUnder(Image& img, V sun) {
  const float inner = 70, outer = 140;
  const Rgba ray = rgb(0xffe9a0), glow = rgb(0xffd66a);
  int x0 = std::max(0, int(sun.x - outer)), x1 = std::min(img.w, int(sun.x + outer) + 1);
  int y0 = std::max(0, int(sun.y - outer)), y1 = std::min(img.h, int(sun.y + outer) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      V d = V{float(x) + 0.5f, float(y) + 0.5f} - sun;
      float r2 = dot(d, d);
      if (r2 >= outer * outer || r2 < 70 * 70) continue;  // inside 70 the coin hides it all
      float r = std::sqrt(r2);
      float c = d.x / r;
      for (int k = 0; k < 4; ++k) c = 2 * c * c - 1;
      // Rays sit between the 16 directions cos 16θ = 1 marks; one pixel of edge at radius r.
      float inRay = clamp01((-c - 0.2f) * r / 16 + 0.5f);
      float a = inRay * 0.4f * (1 - r / outer) * clamp01(r - inner);
      float g = r < 96 ? 0.5f * (1 - r / 96) : 0.f;
      if (a <= 0 && g <= 0) continue;
      uint32_t& px = img.at(x, y);
      if ((px >> 24) == 255) continue;  // hidden under the coin or a sword
      Rgba col = mix(ray, glow, g / (a + g));
      blendUnder(px, withAlpha(col, 1 - (1 - a) * (1 - g)), 1);
    }
}

Image title() {
  const int W = 600, H = 300;
  // Everything but the letters and the rays lies between x = 80 and 520: the canvas
  // covers only that.
  const int cx0 = 80, cw = 440;
  Canvas cv{cw, H};
  cv.xf.origin = {-float(cx0), 0};
  V sun{300, 104};
  // Crossed swords lying behind the coin, hilts out to the sides above the lettering.
  sword(cv, {92, 40}, 0.3f, 290);
  sword(cv, {508, 40}, kPi - 0.3f, 290);
  coin(cv, sun, 78);

  std::vector<Glyph> ko;
  const float size = 108, top = 124;
  for (size_t i = 0; i < hangul().size(); ++i)
    ko.push_back(place(hangul()[i], {30 + float(i) * size, top}, size / 100, 6.5f));

  // The ribbon: a red band with folded, notched ends.
  const float ry0 = 244, ry1 = 290;
  for (float s : {-1.f, 1.f}) {
    float x0 = 300 + s * 150, x1 = 300 + s * 196;
    Poly tail{{x0, ry0 + 8},
              {x1, ry0 + 8},
              {x1 - s * 14, (ry0 + ry1) / 2 + 4},
              {x1, ry1 + 8},
              {x0, ry1 + 8}};
    inked(cv, tail, rgb(0xa8281e), rgb(0x3a0c08), 2);
  }
  Poly band{{146, ry0}, {454, ry0}, {454, ry1}, {146, ry1}};
  cv.fillInked(band, Linear{{0, ry0}, {0, ry1}, rgb(0xf0584a), rgb(0xb82a22)}, rgb(0x3a0c08), 2);
  cv.fill(Capsule{{152, ry0 + 5}, {448, ry0 + 5}, 1.4f, 1.4f}, rgb(0xffffff, 0.35f));

  // The rays go beneath and the letters over everything drawn so far, straight into the image.
  Image img(W, H);
  Image middle = cv.toImage();
  for (int y = 0; y < H; ++y) std::copy(&middle.at(0, y), &middle.at(0, y) + cw, &img.at(cx0, y));
  raysUnder(img, sun);
  letters(img, ko, top, top + size, 6, rgb(0x3a1606));
  std::vector<Glyph> en;
  const int order[] = {0, 1, 2, 3, 4, 5, 1, 6};  // G O L D I R O N
  const float lh = 30, lw = lh * 0.6f, gap = 7;
  float x = 300 - (8 * lw + 7 * gap) / 2;
  for (int k : order) {
    en.push_back(place(latin()[size_t(k)], {x, ry0 + 8}, lh / 100, 3.4f));
    x += lw + gap;
  }
  letters(img, en, ry0 + 8, ry0 + 8 + lh, 2.5f, rgb(0x3a0c08));
  return img;
}

}  // namespace gi::art::uikit
