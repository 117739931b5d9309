// Capes 1-10: cloth hanging from the neck's back and flaring behind the knight,
// growing richer with the number (lining, trim, collar, emblem, glow).
#include <array>
#include <stdexcept>
#include <string>

#include "art/avatar_kit.h"
#include "art/avatar_parts.h"
#include "art/features.h"

namespace gi::art {
namespace {

// Draws a cape from one fixed cloth outline and a table row of colours and extras. capeBox() and
// drawCape() both fetch the row through specOf(), which rejects 0, so the bare-backed choice has
// to be supplied by the caller. Glow, cloth, lining, folds, trim, emblem and fur are painted in
// that order, each over the last. Lining and trim reuse the curves of the outline, so a change to
// one curve must be made wherever it is repeated.
enum Emblem { NoEmblem, Cross, StarMark, Flame, Sun };

struct CapeSpec {
  uint32_t cloth, lining, trim;  // trim 0 = none
  Emblem emblem = NoEmblem;
  bool fur = false;
  // Zero means no glow, so pure black cannot be chosen.
  uint32_t glow = 0;
};

// The index is the cape number. Row 0 only keeps the numbering aligned, and a row left out at the
// end would be filled with zeros without a compile error.
const std::array<CapeSpec, kCapes> kSpecs = {{
    {0, 0, 0},
    {0xc83a3a, 0x8a2a2a, 0},
    {0x3a64c8, 0xe8d8a0, 0},
    {0x3a9a4a, 0xd8c080, 0},
    {0x8a4ad0, 0x3a2a5a, 0xd0d8e8},
    {0x2e2a36, 0xc8303a, 0xc8303a},
    {0xf2f0ea, 0x4a6ad8, 0xf0c04a, Cross},
    {0xb0203a, 0xf0c04a, 0xf0c04a, NoEmblem, true},
    {0x23306a, 0x8fd0ff, 0xf0c04a, StarMark},
    {0x3a1a22, 0xff7a2a, 0xff7a2a, Flame, false, 0xff5a2a},
    {0xf2c13c, 0xc8342a, 0xffffff, Sun, true, 0xfff0a0},
}};

const CapeSpec& specOf(int n) {
  if (n < 1 || n >= kCapes) throw std::out_of_range("cape " + std::to_string(n));
  return kSpecs[size_t(n)];
}

// The hem, front to back, with three soft scallops.
std::vector<V> hem() {
  std::vector<V> pts;
  const V a{8, 120}, b{-104, 110};
  for (int i = 0; i <= 12; ++i) {
    float t = float(i) / 12;
    V p = lerp(a, b, t);
    // The wave is zero at both ends, so the corners stay put. At i = 2 it adds 5, at i = 6 it
    // subtracts 5, and at i = 10 it adds 5 again.
    p.y += std::sin(t * kPi * 3) * 5;
    pts.push_back(p);
  }
  return pts;
}

Poly silhouette() {
  std::vector<V> pts{{-16, -2}, {12, -4}};
  auto front = curve({14, 2}, {22, 60}, {10, 118}, 6);
  pts.insert(pts.end(), front.begin(), front.end());
  auto h = hem();
  // The first point is skipped because the front curve already ends beside it, at (10, 118)
  // against (8, 120).
  pts.insert(pts.end(), h.begin() + 1, h.end());
  auto back = curve({-102, 106}, {-66, 40}, {-20, 4}, 6);
  pts.insert(pts.end(), back.begin() + 1, back.end());
  return Poly(pts);
}

void emblem(Canvas& cv, Emblem e, V c, Rgba col) {
  switch (e) {
    case Cross:
      piece(cv, unite(RRect{c, 5, 16, 2}, RRect{c + V{0, -5}, 13, 5, 2}), col, 2);
      break;
    case StarMark:
      piece(cv, star(c, 15, 7, 5, -kPi / 2), col, 2);
      break;
    case Flame: {
      Stroke f{curve(c + V{0, 14}, c + V{-14, -2}, c + V{2, -18}, 5), {10, 9, 7, 5, 3, 0.8f}};
      piece(cv, f, col, 2);
      // Shrinking by 4 leaves a bright core in the thick part that fades out before the thin tip.
      cv.fill(grow(f, -4), rgb(0xffe070));
      break;
    }
    case Sun:
      cv.fill(star(c, 20, 11, 12), withAlpha(col, 0.9f));
      piece(cv, Circle{c, 10}, col, 2);
      break;
    case NoEmblem:
      break;
  }
}

}  // namespace

Box capeBox(int n) {
  Box b{-112, -14, 30, 132};
  return specOf(n).glow ? b.grown(12) : b;
}

void drawCape(Canvas& cv, int n) {
  const CapeSpec& k = specOf(n);
  Rgba cloth = rgb(k.cloth), lining = rgb(k.lining);
  Poly cape = silhouette();
  if (k.glow) cv.fill(Ellipse{{-46, 62}, 58, 62}, withAlpha(rgb(k.glow), 0.35f), 22);
  inked(cv, cape, Shade{cloth, {-40, 50}, 90, 0.3f, 0.4f, 0.18f}, inkOf(cloth), 3);
  // The lining shows where the cloth turns at the back edge: a band along that edge.
  auto back = curve({-102, 106}, {-66, 40}, {-20, 4}, 6);
  // Negative widths move the points right of the upward path, into the cloth: 9 at the hem,
  // narrowing to 3 at the neck.
  std::vector<float> widths;
  for (size_t i = 0; i < back.size(); ++i)
    widths.push_back(-(9 - 6 * float(i) / float(back.size() - 1)));
  cv.fill(band(back, offset(back, widths)), lining);
  // Folds, each two tapered strokes well inside the cloth.
  for (float x : {-64.f, -40.f, -16.f}) {
    // The folds fan out from the neck: x = -64 starts at -22.4, passes -68 and ends at -78.4.
    V a{x * 0.35f, 12}, m{x - 4, 60}, b{x - 8 + x * 0.1f, 106};
    Rgba fold = withAlpha(darker(cloth, 0.4f), 0.45f);
    cv.fill(Capsule{a, m, 1, 2.5f}, fold);
    cv.fill(Capsule{m, b, 2.5f, 1.5f}, fold);
  }
  if (k.trim) {
    auto h = hem();
    std::vector<V> up;
    for (V p : h) up.push_back(p + V{0, -7});
    cv.fill(band(h, up), rgb(k.trim));
  }
  if (k.emblem != NoEmblem)
    emblem(cv, k.emblem, {-52, 70}, k.trim ? rgb(k.trim) : lighter(cloth, 0.6f));
  if (k.fur) {
    // The circles overlap, 6.5 apart with radius 8, so they are merged to keep ink lines out of
    // the fur.
    Many<Circle> fur;
    for (int i = 0; i < 6; ++i)
      fur.items.push_back(Circle{{-18 + float(i) * 6.5f, 2 + float(i % 2) * 2}, 8});
    merged(cv, Shade{rgb(0xfaf6ee), {0, 0}, 24}, rgb(0x9a8a7a), 2.5f, fur);
  }
}

}  // namespace gi::art
