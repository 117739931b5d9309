// The title: a gold coin on crossed swords and sun rays, the Korean name in bold
// gold strokes over it, the Latin name on a ribbon below.
#include "art/ui_kit.h"

namespace gi::art::uikit {
namespace {

// A letter drawn as round-ended strokes and rings.
struct Glyph {
  std::vector<Capsule> bars;
  std::vector<Circle> rings;
  float half = 0;  // half the stroke width of the rings
  float sd(V p) const {
    float d = 1e9f;
    for (const Capsule& c : bars) d = std::min(d, c.sd(p));
    for (const Circle& c : rings) d = std::min(d, std::fabs(c.sd(p)) - half);
    return d;
  }
  Box box() const {
    Box b = bars.empty() ? rings.front().box().grown(half) : bars.front().box();
    for (const Capsule& c : bars) b = b.unite(c.box());
    for (const Circle& c : rings) b = b.unite(c.box().grown(half));
    return b;
  }
};

struct GlyphDef {
  std::vector<std::vector<V>> lines;
  std::vector<Circle> rings;  // centre and radius, in the letter's box
};

Glyph place(const GlyphDef& g, V at, float scale, float radius) {
  Glyph out;
  out.half = radius;
  for (const auto& line : g.lines)
    for (size_t i = 0; i + 1 < line.size(); ++i)
      out.bars.push_back({at + line[i] * scale, at + line[i + 1] * scale, radius, radius});
  for (const Circle& c : g.rings) out.rings.push_back({at + c.c * scale, c.r * scale});
  return out;
}

template <class A>
struct Moved {
  A a;
  V by;
  float sd(V p) const { return a.sd(p - by); }
  Box box() const {
    Box b = a.box();
    return {b.x0 + by.x, b.y0 + by.y, b.x1 + by.x, b.y1 + by.y};
  }
};

// Syllables in a 100-unit box.
const std::vector<GlyphDef>& hangul() {
  static const std::vector<GlyphDef> g = {
      // 골
      {{{{20, 6}, {76, 6}, {76, 22}},
        {{50, 27}, {50, 38}},
        {{8, 40}, {92, 40}},
        {{22, 55}, {78, 55}, {78, 71}, {22, 71}, {22, 88}, {80, 88}}},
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

void letters(Canvas& cv, const std::vector<Glyph>& gs, float y0, float y1, float outline,
             Rgba outlineColour) {
  for (const Glyph& g : gs)
    cv.fill(Moved<Grow<Glyph>>{grow(g, outline), {3, 5}}, rgb(0x120805, 0.5f), outline * 1.4f);
  for (const Glyph& g : gs) cv.fill(grow(g, outline), outlineColour);
  for (const Glyph& g : gs) cv.fill(grow(g, outline * 0.3f), rgb(0xfff2c6));
  for (const Glyph& g : gs) cv.fill(g, GoldFace{y0, y1});
}

}  // namespace

Image title() {
  const float W = 600, H = 300;
  Canvas cv{int(W), int(H)};
  V sun{300, 104};
  for (int i = 0; i < 18; ++i) {
    float a = float(i) * 2 * kPi / 18;
    cv.fill(Poly{sun, sun + polar(a - 0.075f, 150), sun + polar(a + 0.075f, 150)},
            rgb(0xffe9a0, 0.2f), 3);
  }
  cv.fill(Circle{sun, 100}, rgb(0xffd66a, 0.25f), 30);
  sword(cv, {170, 232}, -kPi / 4, 300);
  sword(cv, {430, 232}, -3 * kPi / 4, 300);
  coin(cv, sun, 78);

  std::vector<Glyph> ko;
  const float size = 108, top = 124;
  for (size_t i = 0; i < hangul().size(); ++i)
    ko.push_back(place(hangul()[i], {30 + float(i) * size, top}, size / 100, 6.5f));
  letters(cv, ko, top, top + size, 6, rgb(0x3a1606));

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

  std::vector<Glyph> en;
  const int order[] = {0, 1, 2, 3, 4, 5, 1, 6};  // G O L D I R O N
  const float lh = 30, lw = lh * 0.6f, gap = 7;
  float x = 300 - (8 * lw + 7 * gap) / 2;
  for (int k : order) {
    en.push_back(place(latin()[size_t(k)], {x, ry0 + 8}, lh / 100, 3.4f));
    x += lw + gap;
  }
  letters(cv, en, ry0 + 8, ry0 + 8 + lh, 2.5f, rgb(0x3a0c08));
  return cv.toImage();
}

}  // namespace gi::art::uikit
