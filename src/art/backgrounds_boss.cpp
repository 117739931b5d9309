// The two boss arenas (720 x 1280 canvas pixels): a castle courtyard under a red moon for
// the normal bosses, a reactor hall for the machine bosses. Darker and more closed in
// than the field backgrounds, so the fight reads as a challenge; the band where the boss
// and the avatar stand stays calm, the detail sits at the edges.
#include <array>
#include <cmath>

#include "art/dice.h"
#include "art/features.h"
#include "art/monster_art.h"

namespace gi::art {
namespace {

constexpr float kW = kBackgroundW, kH = kBackgroundH;
constexpr float kFloor = 760;  // where the back wall meets the floor

struct Rows {
  std::array<float, 4> y;
  std::array<Rgba, 4> c;
  int n;
  Rgba operator()(V p, float) const {
    if (p.y <= y[0]) return c[0];
    for (int i = 1; i < n; ++i)
      if (p.y <= y[size_t(i)])
        return mix(c[size_t(i - 1)], c[size_t(i)],
                   (p.y - y[size_t(i - 1)]) / (y[size_t(i)] - y[size_t(i - 1)]));
    return c[size_t(n - 1)];
  }
};

void edges(Canvas& cv, Rgba top, Rgba bottom) {
  cv.fillRows(0, 170, Linear{{0, 0}, {0, 170}, top, withAlpha(top, 0)});
  cv.fillRows(990, int(kH), Linear{{0, 990}, {0, kH}, withAlpha(bottom, 0), bottom});
  // The sides close in.
  cv.fill(RRect{{-40, kH / 2}, 120, kH, 0}, withAlpha(bottom, 0.5f), 110);
  cv.fill(RRect{{kW + 40, kH / 2}, 120, kH, 0}, withAlpha(bottom, 0.5f), 110);
}

// A floor of tiles running to a vanishing point, between kFloor and the bottom.
void tiledFloor(Canvas& cv, Rgba nearC, Rgba farC, Rgba joint, float spacing) {
  cv.fillRows(int(kFloor), int(kH), Rows{{kFloor, kH, 0, 0}, {farC, nearC}, 2});
  const RRect floor{{kW / 2, (kFloor + kH) / 2}, kW / 2, (kH - kFloor) / 2, 0};
  const V vanish{360, 380};
  for (float x = -1400; x <= 2120; x += spacing) {
    V bottom{x, kH};
    V top = lerp(vanish, bottom, (kFloor - vanish.y) / (kH - vanish.y));
    cv.fill(clip(Capsule{top, bottom, 1.0f, 2.6f}, floor), withAlpha(joint, 0.55f));
  }
  for (float k = 0; k < 11; ++k) {
    float y = kFloor + (kH - kFloor) * std::pow(k / 10, 1.8f);
    cv.fill(RRect{{kW / 2, y}, kW / 2, 0.8f + k * 0.2f, 0}, withAlpha(joint, 0.5f));
  }
}

// A tower's silhouette: body, battlements and a pointed roof, feet at y = base.
void tower(Canvas& cv, float x, float base, float w, float h, Rgba c, Dice& d) {
  cv.fill(RRect{{x, base - h / 2}, w / 2, h / 2, 0}, c);
  for (float bx = x - w / 2; bx < x + w / 2 - 4; bx += 18)
    cv.fill(RRect{{bx + 6, base - h - 8}, 6, 9, 0}, c);
  cv.fill(Poly{{x - w / 2 - 8, base - h}, {x + w / 2 + 8, base - h}, {x, base - h - w * 1.3f}}, c);
  // A few lit windows.
  for (int i = 0; i < 3; ++i) {
    V p{x + d.range(-w * 0.28f, w * 0.28f), base - d.range(h * 0.2f, h * 0.85f)};
    cv.fill(RRect{p, 4, 8, 4}, rgb(0xffb04a));
    glow(cv, p, 18, rgb(0xff8a3a), 0.35f);
  }
}

void brazier(Canvas& cv, V foot) {
  const Rgba iron = rgb(0x2a2230), ink = rgb(0x0e0a12);
  cv.fill(Poly{{foot.x - 20, foot.y},
               {foot.x + 20, foot.y},
               {foot.x + 8, foot.y - 90},
               {foot.x - 8, foot.y - 90}},
          Linear{{foot.x - 20, 0}, {foot.x + 20, 0}, lighter(iron, 0.2f), darker(iron, 0.3f)});
  V bowl = foot + V{0, -100};
  cv.fillInked(clip(Ellipse{bowl, 42, 26}, HalfPlane{bowl, {0, -1}}), Flat{iron}, ink, 3);
  cv.fill(Ellipse{bowl, 42, 8}, rgb(0x48364e));
  glow(cv, bowl + V{0, -40}, 150, rgb(0xff7a2a), 0.45f);
  Poly flame{bowl + V{-34, 0},  bowl + V{-22, -46}, bowl + V{-8, -30}, bowl + V{0, -84},
             bowl + V{10, -34}, bowl + V{24, -52},  bowl + V{34, 0}};
  cv.fill(flame, Linear{bowl + V{0, -84}, bowl, rgb(0xffe07a), rgb(0xff5a1a)}, 2);
  cv.fill(Ellipse{bowl + V{0, -18}, 14, 22}, rgb(0xfff6c8, 0.9f), 6);
}

void banner(Canvas& cv, V top, float w, float h, Rgba cloth) {
  cv.fill(RRect{top + V{0, -4}, w / 2 + 10, 5, 2}, rgb(0x8a6a2a));
  Poly shape{top + V{-w / 2, 0}, top + V{w / 2, 0}, top + V{w / 2, h}, top + V{0, h - 28},
             top + V{-w / 2, h}};
  cv.fill(shape, Linear{top, top + V{0, h}, lighter(cloth, 0.12f), darker(cloth, 0.35f)});
  cv.fill(ring(shape, 3), rgb(0xd8a83a, 0.9f));
  // A crowned skull emblem, the bosses' sign.
  V e = top + V{0, h * 0.42f};
  cv.fill(Circle{e, w * 0.2f}, rgb(0xf2e6c8));
  for (float s : {-1.f, 1.f})
    cv.fill(Circle{e + V{s * w * 0.08f, 0}, w * 0.05f}, darker(cloth, 0.5f));
  cv.fill(Poly{e + V{-w * 0.2f, -w * 0.16f}, e + V{-w * 0.2f, -w * 0.36f},
               e + V{-w * 0.1f, -w * 0.24f}, e + V{0, -w * 0.4f}, e + V{w * 0.1f, -w * 0.24f},
               e + V{w * 0.2f, -w * 0.36f}, e + V{w * 0.2f, -w * 0.16f}},
          rgb(0xf5c542));
}

void courtyard(Canvas& cv) {
  Dice d(seedOf(201, 0));
  cv.fillRows(
      0, int(kFloor),
      Rows{{0, 380, 620, kFloor}, {rgb(0x0c0a22), rgb(0x2a1240), rgb(0x6a1e3a), rgb(0x8a3040)}, 4});
  for (int i = 0; i < 60; ++i) {
    V p{d.range(0, kW), d.range(0, 360)};
    cv.fill(Circle{p, d.range(0.7f, 1.9f)}, withAlpha(rgb(0xffe8f0), 0.85f - p.y / 480));
  }
  // The blood moon, low over the wall.
  V moon{360, 300};
  cv.fill(Circle{moon, 260}, withAlpha(rgb(0xff4a3a), 0.12f), 220);
  cv.fill(Circle{moon, 118}, Radial{moon + V{-30, -30}, 150, rgb(0xffb08a), rgb(0xd0343a)}, 2);
  for (int i = 0; i < 6; ++i)
    cv.fill(Circle{moon + V{d.range(-70, 70), d.range(-70, 70)}, d.range(10, 24)},
            withAlpha(rgb(0x9a1e2a), 0.35f), 6);
  // Clouds drifting over it.
  for (auto [c, w] : std::array<std::pair<V, float>, 3>{
           {{{170, 360}, 260}, {{560, 250}, 220}, {{430, 430}, 200}}})
    cv.fill(Ellipse{c, w / 2, w * 0.09f}, withAlpha(rgb(0x3a1030), 0.7f), 14);

  // Towers at the sides, the keep's wall behind the arena.
  const Rgba far = rgb(0x1a0c22);
  tower(cv, 60, 700, 110, 420, far, d);
  tower(cv, 660, 700, 120, 460, far, d);
  tower(cv, 180, 700, 70, 260, far, d);
  tower(cv, 540, 700, 76, 300, far, d);
  cv.fillRows(560, int(kFloor), Rows{{560, kFloor, 0, 0}, {rgb(0x2a1628), rgb(0x1c0e1c)}, 2});
  for (float x = 0; x < kW; x += 36) cv.fill(RRect{{x + 12, 548}, 12, 14, 0}, rgb(0x2a1628));
  // Stone courses: faint, so the middle stays calm.
  for (float y = 596; y < kFloor; y += 40)
    cv.fill(RRect{{kW / 2, y}, kW / 2, 1, 0}, withAlpha(rgb(0x0c060e), 0.35f));
  // A gate with a portcullis, dark, straight behind the fight.
  RRect gate{{360, 690}, 120, 110, 90};
  cv.fill(grow(gate, 10), rgb(0x3a2434));
  cv.fill(gate, rgb(0x0a0408));
  for (float x = 260; x <= 460; x += 26)
    cv.fill(clip(RRect{{x, 690}, 2.5f, 110, 0}, gate), withAlpha(rgb(0x4a3a40), 0.7f));

  banner(cv, {120, 580}, 70, 150, rgb(0x8a1a2a));
  banner(cv, {600, 580}, 70, 150, rgb(0x8a1a2a));

  tiledFloor(cv, rgb(0x3a2a36), rgb(0x5a3a48), rgb(0x140a12), 110);
  // The arena ring the fight stands on, glowing runes round its edge.
  V ring0{360, 860};
  cv.fill(Ellipse{ring0, 340, 70}, withAlpha(rgb(0xff5a3a), 0.10f), 30);
  cv.fill(ring(Ellipse{ring0, 320, 62}, 4), withAlpha(rgb(0xff8a4a), 0.5f), 2);
  for (int i = 0; i < 16; ++i) {
    float a = float(i) / 16 * 2 * kPi;
    V p = ring0 + V{std::cos(a) * 320, std::sin(a) * 62};
    if (p.y < ring0.y) continue;  // the far half is hidden by the fight
    cv.fill(regular(p, 7, 3, a), withAlpha(rgb(0xffc07a), 0.7f));
    glow(cv, p, 16, rgb(0xff7a3a), 0.4f);
  }
  brazier(cv, {64, 940});
  brazier(cv, {656, 940});
  // Embers rising from the braziers.
  for (int i = 0; i < 24; ++i) {
    float side = i % 2 ? 64 : 656;
    V p{side + d.range(-50, 50), d.range(600, 820)};
    cv.fill(Circle{p, d.range(1.2f, 2.6f)}, withAlpha(rgb(0xffb05a), d.range(0.4f, 0.9f)));
  }
  edges(cv, withAlpha(rgb(0x06040e), 0.45f), withAlpha(rgb(0x0a0408), 0.55f));
}

void hazard(Canvas& cv, const RRect& band) {
  cv.fill(grow(band, 3), rgb(0x141414));
  cv.fill(band, rgb(0xf2b62a));
  for (float x = band.c.x - band.hw - 40; x < band.c.x + band.hw + 40; x += 40)
    cv.fill(clip(RRect{{x, band.c.y}, 10, band.hh * 2.5f, 0, 0.6f}, band), rgb(0x222222));
}

void reactor(Canvas& cv) {
  Dice d(seedOf(202, 0));
  cv.fillRows(0, int(kFloor),
              Rows{{0, 420, kFloor, 0}, {rgb(0x0c1018), rgb(0x1c2432), rgb(0x283244)}, 3});
  // Wall plates.
  for (float x = 0; x <= kW; x += 144) {
    cv.fill(RRect{{x, kFloor / 2}, 2, kFloor / 2, 0}, withAlpha(rgb(0x06080e), 0.8f));
    for (float y = 30; y < kFloor; y += 70)
      cv.fill(Circle{{x + 10, y}, 2.4f}, withAlpha(rgb(0x8a98b0), 0.3f));
  }
  hazard(cv, RRect{{kW / 2, 168}, kW / 2 + 10, 12, 0});
  // The core: a ring of steel round a glowing heart, behind the boss.
  V core{360, 430};
  cv.fill(Circle{core, 330}, withAlpha(rgb(0xff6a2a), 0.10f), 260);
  cv.fill(Gear{core, 250, 226, 24, 0.13f}, rgb(0x10141c));
  cv.fill(ring(Circle{core, 214}, 18), Shade{rgb(0x5a6678), core, 230, 0.4f, 0.4f, 0.1f});
  for (int i = 0; i < 8; ++i) {
    float a = float(i) / 8 * 2 * kPi + 0.2f;
    cv.fill(Capsule{core + polar(a, 90), core + polar(a, 200), 7, 7},
            withAlpha(rgb(0x2a3240), 0.9f));
    V lamp = core + polar(a, 214);
    glow(cv, lamp, 26, rgb(0xff8a3a), 0.6f);
    cv.fill(Circle{lamp, 5}, rgb(0xffd08a));
  }
  cv.fill(Circle{core, 92}, Radial{core, 120, rgb(0xfff0b0), withAlpha(rgb(0xff5a1a), 0.0f)}, 40);
  // Heavy pipes down the sides, red warning lamps on them.
  const Rgba steel = rgb(0x6a7688);
  for (float x : {46.f, 674.f}) {
    cv.fill(Capsule{{x, -40}, {x, kFloor}, 30, 30}, rgb(0x0a0c12));
    cv.fill(Capsule{{x, -40}, {x, kFloor}, 26, 26},
            Linear{{x - 26, 0}, {x + 26, 0}, lighter(steel, 0.3f), darker(steel, 0.45f)});
    for (float y = 120; y < kFloor; y += 170) {
      cv.fill(RRect{{x, y}, 34, 9, 3}, darker(steel, 0.2f));
      V lamp{x, y + 40};
      glow(cv, lamp, 30, rgb(0xff2a2a), 0.55f);
      cv.fill(Circle{lamp, 6}, rgb(0xff8a8a));
    }
  }
  // Cables hanging across the top.
  for (int i = 0; i < 3; ++i) {
    float y0 = 200 + float(i) * 26;
    Stroke cable{curve({-20, y0}, {360, y0 + 120}, {kW + 20, y0}, 16), {}};
    cable.radii.assign(cable.pts.size(), 4.f);
    cv.fill(cable, rgb(0x07090e));
  }
  // A skirting of hazard stripes where the wall meets the floor, then the metal floor.
  cv.fillRows(int(kFloor) - 22, int(kFloor), Flat{rgb(0x1a1e28)});
  tiledFloor(cv, rgb(0x2a3240), rgb(0x4a5466), rgb(0x0c1018), 96);
  V pad{360, 862};
  cv.fill(Ellipse{pad, 340, 68}, withAlpha(rgb(0xff7a2a), 0.09f), 30);
  cv.fill(ring(Ellipse{pad, 318, 60}, 5), withAlpha(rgb(0xffa24a), 0.45f), 2);
  hazard(cv, RRect{{90, 1140}, 90, 10, 0, -0.2f});
  hazard(cv, RRect{{630, 1140}, 90, 10, 0, 0.2f});
  // Sparks.
  for (int i = 0; i < 26; ++i) {
    V p{d.chance(0.5f) ? d.range(20, 130) : d.range(590, 700), d.range(520, 980)};
    cv.fill(Capsule{p, p + V{d.range(-6, 6), d.range(4, 10)}, 1.4f, 0.6f},
            withAlpha(rgb(0xffd27a), d.range(0.5f, 0.95f)));
  }
  edges(cv, withAlpha(rgb(0x04060a), 0.45f), withAlpha(rgb(0x04060a), 0.55f));
}

}  // namespace

Image renderBossBackground(int kind) {
  Canvas cv(kBackgroundW, kBackgroundH);
  if (kind == 0)
    courtyard(cv);
  else
    reactor(cv);
  return cv.toImage();
}

}  // namespace gi::art
