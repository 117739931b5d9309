// The two field backgrounds (720 x 1280 canvas pixels): a meadow at dusk and a
// factory hall. The middle band, where the monster and the avatar stand, is
// kept plain; the detail sits at the edges and under the status bars and buttons.
#include <array>
#include <vector>

#include "art/dice.h"
#include "art/features.h"
#include "art/monster_art.h"

namespace gi::art {
namespace {

// Paints a whole scene back to front on one canvas, so the order of statements is the order of
// depth, and several shapes run on under a later one that hides their ends. renderBackground()
// picks the scene, and each scene finishes with the vignette over everything. Random details come
// from dice seeded with a constant per scene and rolled in sequence. Adding, removing or moving a
// roll therefore changes the random details after it.
constexpr float kW = kBackgroundW, kH = kBackgroundH;

// A vertical gradient through up to four stops.
struct Vertical {
  // The first n entries must rise from top to bottom; the rest are padding that the lookup does
  // not reach.
  std::array<float, 4> y;
  std::array<Rgba, 4> c;
  int n;
  Rgba operator()(V p, float) const {
    if (p.y <= y[0]) return c[0];
    // Finds the first stop at or below the point and blends from the one before it; past the last
    // stop the colour stays flat. In the dusk sky, y = 460 falls between 360 and 560 and gives an
    // even mix of the second and third colours.
    for (int i = 1; i < n; ++i)
      if (p.y <= y[size_t(i)])
        return mix(c[size_t(i - 1)], c[size_t(i)],
                   (p.y - y[size_t(i - 1)]) / (y[size_t(i)] - y[size_t(i - 1)]));
    return c[size_t(n - 1)];
  }
};

// Darkens the rows under the status bars and the buttons.
void vignette(Canvas& cv, Rgba top, Rgba bottom) {
  // Each fade ends in its own colour at zero alpha, so only the strength changes: full at row 0
  // and gone by 150, then back from 980 to the bottom edge.
  cv.fillRows(0, 150, Linear{{0, 0}, {0, 150}, top, withAlpha(top, 0)});
  cv.fillRows(980, int(kH), Linear{{0, 980}, {0, kH}, withAlpha(bottom, 0), bottom});
}

// Two waves, the second 2.3 times as fast, keep the ridge from repeating plainly. Their weights
// add up to 1, so heights stay within base plus or minus amp, which callers rely on when they hide
// one layer's bottom behind the next. Takes two rolls from the dice.
Skyline hills(Dice& d, float base, float amp, float waves) {
  Skyline s{-20, 20, kH, {}};
  float p1 = d.range(0, 6.28f), p2 = d.range(0, 6.28f);
  for (float x = -20; x <= kW + 40; x += 20)
    s.heights.push_back(base - amp * (0.6f * std::sin(x / kW * waves * 6.28f + p1) +
                                      0.4f * std::sin(x / kW * waves * 2.3f * 6.28f + p2)));
  return s;
}

// Returns the sample at or left of x without blending: x = 47 gives (47 + 20) / 20 = 3.35, so
// sample 3, taken at x = 40. Positions off either end use the nearest end sample. The skyline must
// hold at least one height.
float heightAt(const Skyline& s, float x) {
  size_t i = std::min(size_t(std::max(0.f, (x - s.x0) / s.step)), s.heights.size() - 1);
  return s.heights[i];
}

void cloud(Canvas& cv, V c, float w, Rgba col) {
  Many<Circle> puffs;
  // Five puffs, largest in the middle: for a width of 240 the radii go from 38.4 at the ends to
  // 52.8 at the centre.
  for (int i = 0; i < 5; ++i) {
    float t = float(i) / 4 - 0.5f;
    float r = w * (0.22f - 0.12f * std::fabs(t));
    puffs.items.push_back({c + V{t * w * 0.8f, -r * 0.5f}, r});
  }
  // Every puff hangs lower than this line, so cutting there gives the cloud a flat underside.
  auto shape = clip(puffs, HalfPlane{c + V{0, w * 0.06f}, V{0, 1}});
  cv.fill(shape, Linear{c + V{0, -w * 0.3f}, c + V{0, w * 0.06f}, lighter(col, 0.25f), col}, 2);
}

// foot is the point on the ground. The trunk stops at 0.55 h, inside the crown, and the crown's
// circles are filled as one shape so that a single gradient runs across them.
void tree(Canvas& cv, V foot, float h, Rgba leaf, Rgba trunk) {
  cv.fill(Capsule{foot, foot + V{0, -h * 0.55f}, h * 0.07f, h * 0.05f}, trunk);
  Many<Circle> crown;
  crown.items.push_back({foot + V{0, -h * 0.72f}, h * 0.3f});
  crown.items.push_back({foot + V{-h * 0.2f, -h * 0.5f}, h * 0.22f});
  crown.items.push_back({foot + V{h * 0.2f, -h * 0.52f}, h * 0.22f});
  cv.fill(crown, Linear{foot + V{-h * 0.3f, -h}, foot + V{h * 0.3f, -h * 0.3f},
                        lighter(leaf, 0.18f), darker(leaf, 0.2f)});
}

void meadow(Canvas& cv) {
  // The fixed seed makes the scene repeatable. The rolls below are shared by stars, hills, trees,
  // pebbles, grass, leaves and fireflies, in that order.
  Dice d(seedOf(101, 0));
  // Rows below 760 need no sky, because the nearest ridge starts at 752 or higher and fills down
  // to the bottom.
  cv.fillRows(
      0, 760,
      Vertical{
          {0, 360, 560, 700}, {rgb(0x1f2156), rgb(0x6a3f8e), rgb(0xe4748a), rgb(0xffb56e)}, 4});
  for (int i = 0; i < 70; ++i) {
    V p{d.range(0, kW), d.range(0, 420)};
    // Stars fade towards the sunset, from 0.9 at the top to about 0.09 at y = 420, the lowest they
    // are placed.
    float a = 0.9f - p.y / 520;
    cv.fill(Circle{p, d.range(0.8f, 2.2f)}, withAlpha(rgb(0xfff6dc), a));
  }
  // The setting sun behind the far hills.
  V sun{500, 590};
  // The wide, soft halo goes down before the sun's disc and is cut at y = 700, behind the hills.
  cv.fill(clip(Circle{sun, 230}, HalfPlane{{0, 700}, {0, 1}}), withAlpha(rgb(0xffc27a), 0.22f),
          200);
  cv.fill(Circle{sun, 70}, Radial{sun, 70, rgb(0xfff2b0), rgb(0xffb45a)}, 2);
  cloud(cv, {150, 330}, 240, withAlpha(rgb(0xe98aa6), 0.85f));
  cloud(cv, {600, 260}, 200, withAlpha(rgb(0xc77aa8), 0.8f));
  cloud(cv, {560, 470}, 170, withAlpha(rgb(0xf6a08c), 0.85f));
  cloud(cv, {90, 520}, 130, withAlpha(rgb(0xf4a48e), 0.8f));

  Skyline far = hills(d, 600, 22, 1.6f);
  // The middle ridge's top lies between 650 and 686, so this flat lower edge is hidden behind it.
  // The same holds for 770 and the near ridge, whose top is never below 752.
  far.bottom = 704;
  cv.fill(far, Vertical{{560, 700, 0, 0}, {rgb(0x8a5f9a), rgb(0x6e4f8a)}, 2});
  Skyline mid = hills(d, 668, 18, 2.4f);
  mid.bottom = 770;
  Rgba midC = rgb(0x3d5f7c);
  // Trees are painted before the hill they stand on, with their feet 8 below its ridge, so the
  // hill covers the ends of the trunks.
  for (float x = -10; x < kW + 20; x += d.range(26, 44)) {
    float h = d.range(60, 110);
    tree(cv, {x, heightAt(mid, x) + 8}, h, rgb(0x2e4c6a), rgb(0x263c54));
  }
  cv.fill(mid, Vertical{{640, 760, 0, 0}, {midC, darker(midC, 0.15f)}, 2});

  // The meadow and the dirt clearing where the fight takes place.
  Skyline near = hills(d, 742, 10, 1.2f);
  cv.fill(near, Vertical{{720, 900, 1280, 0}, {rgb(0xa4b45a), rgb(0x6ea648), rgb(0x3c7a3e)}, 3});
  std::vector<V> path;
  // The left edge is walked down and the right edge back up, which closes the outline. Half the
  // road's width is 14 + 170 * t * t: 14 at the horizon, 56.5 halfway and 184 at the bottom, for
  // perspective.
  for (int i = 0; i <= 12; ++i) {
    float t = float(i) / 12, y = 742 + (kH - 742) * t;
    path.push_back({360 + 40 * std::sin(t * 3.2f) - (14 + 170 * t * t), y});
  }
  for (int i = 12; i >= 0; --i) {
    float t = float(i) / 12, y = 742 + (kH - 742) * t;
    path.push_back({360 + 40 * std::sin(t * 3.2f) + (14 + 170 * t * t), y});
  }
  Poly road(path);
  Rgba dirt = rgb(0xd2a96e);
  cv.fill(grow(road, 3), darker(dirt, 0.25f));
  cv.fill(road, Vertical{{742, 1280, 0, 0}, {lighter(dirt, 0.1f), darker(dirt, 0.12f)}, 2});
  Ellipse clearing{{360, 842}, 330, 58};
  cv.fill(grow(clearing, 4), withAlpha(darker(dirt, 0.25f), 0.9f), 3);
  cv.fill(clearing, Radial{{330, 830}, 340, lighter(dirt, 0.18f), dirt});
  for (int i = 0; i < 40; ++i) {  // pebbles
    V p{d.range(40, 680), d.range(800, 890)};
    // Distances are negative inside a shape. Pebbles are at most 5 in half-width, so asking for 6
    // keeps them within the clearing. A rejected one skips its two size rolls.
    if (clearing.sd(p) > -6) continue;
    cv.fill(Ellipse{p, d.range(2, 5), d.range(1.5f, 3)}, withAlpha(darker(dirt, 0.3f), 0.6f));
  }
  // Grass tufts and flowers off the path.
  const Rgba petals[4] = {rgb(0xfff3f0), rgb(0xffd84a), rgb(0xff8ab0), rgb(0xb8a0ff)};
  for (int i = 0; i < 170; ++i) {
    V p{d.range(0, kW), d.range(760, kH)};
    // Keeps tufts clear of the road and the clearing, so fewer than 170 appear.
    if (road.sd(p) < 16 || clearing.sd(p) < 10) continue;
    // Tufts grow with nearness: 0.6 times their size at y = 760 and 1.6 times at the bottom.
    float s = 0.6f + (p.y - 760) / 520;
    Rgba g = darker(rgb(0x3f8a3a), d.range(0, 0.3f));
    // With y down, -kPi / 2 points straight up; the three blades fan out around it.
    for (float a : {-0.5f, 0.f, 0.45f})
      cv.fill(Capsule{p, p + polar(-kPi / 2 + a, 16 * s), 2.4f * s, 0.6f}, g);
    if (d.chance(0.3f)) {
      V f = p + V{0, -15 * s};
      Rgba pc = petals[d.below(4)];
      // 1.2566 radians is a fifth of a turn, so the five petals form an even ring.
      for (int k = 0; k < 5; ++k) cv.fill(Circle{f + polar(float(k) * 1.2566f, 4 * s), 3 * s}, pc);
      cv.fill(Circle{f, 2.2f * s}, rgb(0xf0a020));
    }
  }
  // Framing trees and bushes at the sides.
  Rgba leaf = rgb(0x2c5a3c), bark = rgb(0x4a3428);
  // Both trunks have rounded ends that must not show: the leaf circles painted next cover the
  // tops, and the bushes after them cover the feet.
  cv.fill(Capsule{{40, 980}, {60, 260}, 34, 24}, Linear{{0, 0}, {90, 0}, darker(bark, 0.2f), bark});
  cv.fill(Capsule{{680, 1000}, {668, 300}, 30, 22},
          Linear{{640, 0}, {720, 0}, bark, darker(bark, 0.3f)});
  for (auto [c, r] : std::array<std::pair<V, float>, 9>{{{{20, 220}, 150},
                                                         {{150, 150}, 110},
                                                         {{-20, 400}, 120},
                                                         {{120, 330}, 80},
                                                         {{700, 230}, 140},
                                                         {{590, 150}, 100},
                                                         {{740, 420}, 110},
                                                         {{620, 330}, 70},
                                                         {{360, 40}, 90}}}) {
    cv.fill(Circle{c, r}, Radial{c + V{-r * 0.3f, -r * 0.4f}, r * 1.4f, lighter(leaf, 0.12f),
                                 darker(leaf, 0.35f)});
    // Blotches sit at 0.6 of the radius and are 0.28 of it in size, so they reach 0.88 and stay
    // within their circle.
    for (int k = 0; k < 4; ++k)
      cv.fill(Circle{c + polar(d.range(0, 6.28f), r * 0.6f), r * 0.28f},
              withAlpha(lighter(leaf, 0.16f), 0.5f), 6);
  }
  for (auto [c, r] : std::array<std::pair<V, float>, 4>{
           {{{30, 1000}, 90}, {{150, 1060}, 70}, {{690, 1010}, 100}, {{580, 1080}, 64}}})
    cv.fill(Circle{c, r},
            Radial{c + V{-r * 0.3f, -r * 0.5f}, r * 1.4f, rgb(0x4d8a44), rgb(0x24502e)});
  // Fireflies.
  for (int i = 0; i < 16; ++i) {
    V p{d.range(20, 700), d.range(560, 1000)};
    // Leaves the middle, where the fighters stand, free of lights; these fireflies are dropped,
    // not moved.
    if (p.x > 120 && p.x < 600 && p.y > 620 && p.y < 880) continue;
    glow(cv, p, 22, rgb(0xfff27a), 0.55f);
    cv.fill(Circle{p, 2.2f}, rgb(0xfffbd0));
  }
  vignette(cv, withAlpha(rgb(0x10102a), 0.35f), withAlpha(rgb(0x0c1a10), 0.45f));
}

// The shading direction n is one of the two axes, so this suits pipes that run straight across or
// straight down. The ends must differ, since the direction is divided by the length.
void pipe(Canvas& cv, V a, V b, float r, Rgba metal) {
  bool horizontal = std::fabs(b.x - a.x) > std::fabs(b.y - a.y);
  V n = horizontal ? V{0, 1} : V{1, 0};
  Rgba ink = darker(metal, 0.6f);
  cv.fill(Capsule{a, b, r + 3, r + 3}, ink);
  cv.fill(Capsule{a, b, r, r},
          Linear{a - n * r, a + n * r, lighter(metal, 0.35f), darker(metal, 0.35f)});
  cv.fill(Capsule{a - n * (r * 0.45f), b - n * (r * 0.45f), r * 0.16f, r * 0.16f},
          withAlpha(rgb(0xffffff), 0.35f), 2);
  float l = len(b - a);
  V t = (b - a) * (1 / l);
  // Flanges start 90 along and repeat every 180, with none in the last 30. The copper pipe is 800
  // long and gets four, at 90, 270, 450 and 630.
  for (float s = 90; s < l - 30; s += 180) {
    V c = a + t * s;
    V hw = horizontal ? V{7, r + 6} : V{r + 6, 7};
    RRect flange{c, hw.x, hw.y, 3};
    cv.fill(grow(flange, 2.5f), ink);
    cv.fill(flange, Linear{c - n * hw.y, c + n * hw.y, lighter(metal, 0.25f), darker(metal, 0.3f)});
  }
}

void stripes(Canvas& cv, const RRect& band) {
  cv.fill(grow(band, 3), rgb(0x1a1a1a));
  cv.fill(band, rgb(0xf2c230));
  // The bars slant, so they start and stop 40 outside the band and are taller than it; clipping
  // then leaves no bare corners.
  for (float x = band.c.x - band.hw - 40; x < band.c.x + band.hw + 40; x += 44)
    cv.fill(clip(RRect{{x, band.c.y}, 11, band.hh * 2.5f, 0, 0.6f}, band), rgb(0x262626));
}

void factory(Canvas& cv) {
  // Only the steam near the end rolls these dice; everything else in the hall has a fixed place.
  Dice d(seedOf(102, 0));
  cv.fillRows(0, 772, Vertical{{0, 520, 770, 0}, {rgb(0x1c2232), rgb(0x36425a), rgb(0x4a5a72)}, 3});
  // Wall panels and their rivets.
  for (float x = 0; x <= kW; x += 120) {
    cv.fill(RRect{{x, 385}, 2, 385, 0}, withAlpha(rgb(0x121722), 0.8f));
    cv.fill(RRect{{x + 3, 385}, 1, 385, 0}, withAlpha(rgb(0x8090a8), 0.25f));
    for (float y = 40; y < 760; y += 60)
      cv.fill(Circle{{x - 9, y}, 2.6f}, withAlpha(rgb(0x9aa8bc), 0.35f));
  }
  for (float y : {300.f, 540.f})
    cv.fill(RRect{{kW / 2, y}, kW / 2, 2, 0}, withAlpha(rgb(0x121722), 0.7f));
  // Tall windows with the evening light coming in.
  for (float x : {150.f, 360.f, 570.f}) {
    // The half-sizes 64 and 130 put the window between y = 250 and 510, the figures used for its
    // gradient and for the top of the light beam below.
    RRect win{{x, 380}, 64, 130, 8};
    cv.fill(grow(win, 7), rgb(0x20283a));
    cv.fill(win, Vertical{{250, 510, 0, 0}, {rgb(0x8adcf0), rgb(0x3a6a9a)}, 2});
    for (float gx : {-22.f, 22.f}) cv.fill(RRect{{x + gx, 380}, 3, 130, 0}, rgb(0x20283a));
    for (float gy : {-44.f, 44.f}) cv.fill(RRect{{x, 380 + gy}, 64, 3, 0}, rgb(0x20283a));
    // The beam leans right and widens from 128 to 180. It runs to 780, where the floor painted
    // later cuts it off.
    cv.fill(Poly{{x - 64, 510}, {x + 64, 510}, {x + 160, 780}, {x - 20, 780}},
            withAlpha(rgb(0xaee8ff), 0.07f), 30);
  }
  // Slow gears on the wall.
  cv.fill(Gear{{640, 620}, 118, 96, 14}, withAlpha(rgb(0x151a26), 0.55f));
  cv.fill(Circle{{640, 620}, 30}, withAlpha(rgb(0x2a3246), 0.9f));
  cv.fill(Gear{{70, 140}, 90, 72, 11, 0.2f}, withAlpha(rgb(0x151a26), 0.5f));
  // Pipes.
  Rgba copper = rgb(0xc8783e), steel = rgb(0x8c98aa);
  // The copper pipe comes first so the steel ones cross in front of it. Ends at -40 and kW + 40
  // keep the round caps off the picture, and the floor hides the lower ends.
  pipe(cv, {-40, 196}, {kW + 40, 196}, 22, copper);
  pipe(cv, {40, -40}, {40, 780}, 18, steel);
  pipe(cv, {684, -40}, {684, 780}, 16, steel);
  pipe(cv, {-40, 610}, {250, 610}, 14, rgb(0x6a9a6a));
  // Starts where the previous pipe stops, so the two round ends form the elbow.
  pipe(cv, {250, 610}, {250, 770}, 14, rgb(0x6a9a6a));
  // A valve wheel on the copper pipe.
  V valve{520, 196};
  cv.fill(ring(Circle{valve, 28}, 8), rgb(0x501818));
  cv.fill(ring(Circle{valve, 28}, 5), rgb(0xd83a3a));
  // Each capsule passes right through the centre, so three of them make six spokes; the hub then
  // covers the crossing.
  for (int i = 0; i < 3; ++i)
    cv.fill(Capsule{valve + polar(float(i) * kPi / 3, 26),
                    valve + polar(float(i) * kPi / 3 + kPi, 26), 3, 3},
            rgb(0xb02a2a));
  cv.fill(Circle{valve, 7}, rgb(0xe8e8e8));
  // Hanging lamps with cones of light.
  for (float x : {210.f, 510.f}) {
    // The cord runs from 184, within the copper pipe, to the top of the shade at 280.
    cv.fill(RRect{{x, 232}, 1.5f, 48, 0}, rgb(0x101010));
    cv.fill(Poly{{x - 34, 310}, {x - 12, 280}, {x + 12, 280}, {x + 34, 310}},
            Linear{{x, 280}, {x, 310}, rgb(0x5a6478), rgb(0x2c3242)});
    cv.fill(Poly{{x - 30, 312}, {x + 30, 312}, {x + 150, 790}, {x - 150, 790}},
            withAlpha(rgb(0xffe6a0), 0.08f), 40);
    glow(cv, {x, 314}, 60, rgb(0xffe6a0), 0.7f);
    cv.fill(Ellipse{{x, 312}, 16, 6}, rgb(0xfff4d0));
  }
  // A plain skirting board where the wall meets the floor: the fight stands in
  // front of it, so the warning stripes are kept for the barrel at the side.
  cv.fillRows(744, 772, Linear{{0, 744}, {0, 772}, rgb(0x3a4458), rgb(0x232a38)});
  cv.fillRows(744, 747, Flat{withAlpha(rgb(0x9aa8c0), 0.45f)});
  // The floor in perspective.
  RRect floor{{kW / 2, (770 + kH) / 2}, kW / 2, (kH - 770) / 2, 0};
  cv.fillRows(770, int(kH), Vertical{{770, 1280, 0, 0}, {rgb(0x6a7688), rgb(0x2c3442)}, 2});
  V vanish{360, 430};
  for (float x = -1200; x <= 1920; x += 120) {
    V bottom{x, kH};
    V top = lerp(vanish, bottom, (770 - vanish.y) / (kH - vanish.y));
    cv.fill(clip(Capsule{top, bottom, 1.2f, 2.5f}, floor), withAlpha(rgb(0x1a2030), 0.6f));
  }
  for (float k = 0; k < 12; ++k) {
    // The power spreads the cross lines towards the viewer: the first gap is about 9 pixels and
    // the last about 76.
    float y = 770 + (kH - 770) * std::pow(k / 11, 1.7f);
    cv.fill(RRect{{kW / 2, y}, kW / 2, 1 + k * 0.18f, 0}, withAlpha(rgb(0x1a2030), 0.55f));
  }
  // These pools of lamplight must follow the floor, which has painted over the feet of the light
  // cones.
  for (float x : {210.f, 510.f})
    cv.fill(Ellipse{{x, 850}, 120, 26}, withAlpha(rgb(0xffe6a0), 0.10f), 40);
  // A control cabinet and a barrel at the sides.
  RRect cab{{44, 860}, 60, 120, 6};
  cv.fill(grow(cab, 4), rgb(0x141820));
  cv.fill(cab, Linear{{0, 740}, {104, 980}, rgb(0x5a6a80), rgb(0x343e50)});
  cv.fill(RRect{{50, 800}, 40, 26, 4}, rgb(0x0f1a22));
  for (int i = 0; i < 6; ++i) {
    Rgba lamp = std::array<Rgba, 3>{rgb(0x5aff7a), rgb(0xff5a5a), rgb(0xffc83a)}[size_t(i % 3)];
    // Three columns and two rows, the colour following the column: i = 4 is a red lamp at (48,
    // 884).
    V p{26 + float(i % 3) * 22, 860 + float(i / 3) * 24};
    glow(cv, p, 18, lamp, 0.6f);
    cv.fill(Circle{p, 5}, lamp);
  }
  // The trace stays inside the dark screen above the lamps; it needs one width for each of its
  // five points.
  cv.fill(Stroke{{{20, 806}, {36, 796}, {50, 810}, {66, 792}, {80, 804}}, {2, 2, 2, 2, 2}},
          rgb(0x5affd0));
  RRect barrel{{660, 900}, 52, 74, 16};
  cv.fill(grow(barrel, 4), rgb(0x1a1010));
  cv.fill(barrel, Linear{{608, 0}, {712, 0}, rgb(0xd85a3a), rgb(0x8a2a1a)});
  // The hoops are 1 wider than the barrel on each side, so they stand out from its outline.
  for (float y : {860.f, 940.f}) cv.fill(RRect{{660, y}, 53, 5, 2}, rgb(0x5a1a10));
  stripes(cv, RRect{{660, 900}, 40, 14, 0});
  // Steam from a pipe joint.
  for (int i = 0; i < 5; ++i)
    cv.fill(Circle{{48 + d.range(-10, 30), 520 - float(i) * 26}, 14 + float(i) * 5},
            withAlpha(rgb(0xe8eef8), 0.16f), 16);
  vignette(cv, withAlpha(rgb(0x080a12), 0.4f), withAlpha(rgb(0x080a12), 0.45f));
}

}  // namespace

// Dungeon 0 is the meadow and any other number, negative ones included, gives the factory. Each
// call paints from scratch on its own canvas.
Image renderBackground(int dungeon) {
  Canvas cv(kBackgroundW, kBackgroundH);
  if (dungeon == 0)
    meadow(cv);
  else
    factory(cv);
  return cv.toImage();
}

}  // namespace gi::art
