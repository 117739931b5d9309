/*
 * Shades wood and draws the glossy faces, glints, swords and coins that larger interface pieces
 * are built from. Nothing is kept between calls: each drawing function paints onto the caller's
 * canvas from back to front, so the order of fills decides which rims and highlights stay visible.
 * Proportions follow the size passed in, with minimum widths on some lines and lips so that small
 * pieces keep them.
 */
#include "art/ui_kit.h"

namespace gi::art::uikit {

// Expects p measured from the board's top left corner and d as signed edge distance, negative
// inside.
Rgba Wood::operator()(V p, float d) const {
  // Boards run along the edge they are nearest to, as in a mitred frame.
  float dx = std::min(p.x, w - p.x), dy = std::min(p.y, h - p.y);
  // On a 640x320 board, (100, 10) is 10 from the top and 100 from the side, so its grain runs
  // along x. Ties go to the side boards.
  bool across = dy < dx;
  float t = across ? p.y : p.x, along = across ? p.x : p.y;
  // Smooth humps in place of sines: grain needs no accuracy and this runs per pixel.
  auto hump = [](float turns) {
    // Taking the floor keeps f in 0..1 for negative turns too; the hump is 0 at whole turns and 1
    // halfway.
    float f = turns - std::floor(turns);
    return 4 * f * (1 - f);
  };
  // One grain line takes about 5.7 units across the board. The inner hump shifts it by up to 0.6
  // of a turn, so lines waver.
  float g = hump(t * 0.175f + 0.6f * hump(along * 0.003f + t * 0.037f));
  Rgba c = mix(rgb(0x8a5127), rgb(0xb0733a), g * g);
  c = darker(c, 0.28f * clamp01(p.y / h));  // light from above
  float e = smooth(-3, 0, d);               // a bevel on the outer edge
  return p.y < h * 0.5f ? lighter(c, 0.3f * e) : darker(c, 0.25f * e);
}

void glossyBox(Canvas& cv, V c, float hw, float hh, float r, Rgba base) {
  Rgba ink = inkOf(base);
  float lip = std::max(2.f, hh * 0.1f);
  cv.fill(RRect{c, hw, hh, r}, ink);
  cv.fill(RRect{c + V{0, 1}, hw - 2, hh - 3, r - 2}, darker(base, 0.42f));
  // Raising the face by half the lip and shortening it by the same half fixes its top 2 units down
  // and bares the lip below. With hh 42 the lip is 4.2: the face ends at 77.8 and the darker box
  // at 82.
  RRect face{c - V{0, lip * 0.5f}, hw - 2, hh - 2 - lip * 0.5f, r - 2};
  float y0 = face.c.y - face.hh, y1 = face.c.y + face.hh;
  cv.fill(face, Raised{lighter(base, 0.28f), darker(base, 0.12f), y0, y1, 3});
  // The shine: a soft band over the upper half, fading downwards.
  RRect shine{{c.x, y0 + face.hh * 0.42f}, hw - r * 0.45f - 2, face.hh * 0.36f, face.hh * 0.36f};
  cv.fill(shine,
          Linear{{0, y0}, {0, y0 + face.hh * 0.8f}, rgb(0xffffff, 0.5f), rgb(0xffffff, 0.08f)},
          1.5f);
  cv.fill(Ellipse{{c.x - hw + r * 0.9f, y0 + face.hh * 0.32f}, r * 0.28f, r * 0.16f, -0.4f},
          rgb(0xffffff, 0.75f), 1.5f);
}

void glossyDisc(Canvas& cv, V c, float r, Rgba base) {
  Rgba ink = inkOf(base);
  float lip = std::max(2.f, r * 0.08f);
  cv.fill(Circle{c, r}, ink);
  cv.fill(Circle{c + V{0, 1}, r - 2}, darker(base, 0.42f));
  // The same half-lip shift as in glossyBox; r 35 gives a lip of 2.8 and a face radius of 31.6.
  Circle face{c - V{0, lip * 0.5f}, r - 2 - lip * 0.5f};
  cv.fill(face, Raised{lighter(base, 0.3f), darker(base, 0.12f), face.c.y - face.r,
                       face.c.y + face.r, 3});
  cv.fill(Ellipse{face.c - V{0, face.r * 0.45f}, face.r * 0.62f, face.r * 0.36f},
          Linear{face.c - V{0, face.r}, face.c, rgb(0xffffff, 0.5f), rgb(0xffffff, 0.05f)}, 1.5f);
}

void sparkle(Canvas& cv, V c, float r, Rgba col) {
  // The halo's opacity follows the colour's own alpha, so a faint glint gets a faint halo.
  cv.fill(Circle{c, r * 0.55f}, withAlpha(col, col.a * 0.35f), r * 0.5f);
  cv.fill(star(c, r, r * 0.18f, 4, -kPi / 2), col);
}

void sword(Canvas& cv, V pommel, float angle, float length, float alpha) {
  const float L = length;
  V dir = polar(angle, 1), side = polar(angle + kPi / 2, 1);
  // Takes fractions of the length, along and across, so the whole sword scales together.
  auto at = [&](float a, float s) { return pommel + dir * (a * L) + side * (s * L); };
  float inkW = std::max(1.f, L * 0.009f);
  Rgba ink = withAlpha(rgb(0x1e1a2a), alpha);
  // Blade: a long taper to the point, steel shaded across its width.
  Poly blade{at(0.2f, -0.042f), at(0.86f, -0.04f), at(1, 0), at(0.86f, 0.04f), at(0.2f, 0.042f)};
  inked(cv, blade,
        Linear{at(0.5f, -0.04f), at(0.5f, 0.04f), rgb(0xf4f8ff, alpha), rgb(0x8d9bb0, alpha)}, ink,
        inkW);
  cv.fill(Capsule{at(0.24f, 0), at(0.84f, 0), L * 0.006f, L * 0.004f}, rgb(0xffffff, 0.6f * alpha));
  inked(cv, Capsule{pommel, at(0.18f, 0), L * 0.022f, L * 0.022f}, rgb(0x70401f, alpha), ink, inkW);
  for (float k : {0.05f, 0.1f, 0.15f})
    cv.fill(Capsule{at(k, -0.02f), at(k + 0.02f, 0.02f), L * 0.004f, L * 0.004f},
            rgb(0x4a2812, alpha));
  // The guard covers the joint where the grip ends at 0.18 and the blade starts at 0.2, so it must
  // follow both.
  inked(cv, Capsule{at(0.19f, -0.12f), at(0.19f, 0.12f), L * 0.026f, L * 0.026f},
        Linear{at(0.19f, -0.03f), at(0.19f, 0.03f), rgb(0xffe58a, alpha), rgb(0xc98a1c, alpha)},
        ink, inkW);
  inked(cv, Circle{pommel, L * 0.038f}, rgb(0xf0b830, alpha), ink, inkW);
  cv.fill(Circle{pommel - V{L * 0.01f, L * 0.012f}, L * 0.012f}, rgb(0xfff3b8, alpha));
}

void coin(Canvas& cv, V c, float r) {
  // Details are sized for radius 18 and scaled from there: radius 78 makes the 1.2 drop of the ink
  // disc 5.2.
  float k = r / 18;
  cv.fill(Circle{c + V{0, 1.2f * k}, r}, kInk);
  cv.fill(Circle{c, r - 1.2f * k}, rgb(0xc98716));
  cv.fill(Circle{c - V{0, 0.6f * k}, r - 2.6f * k},
          Shade{kGold, c - V{0, 0.6f * k}, r, 0.45f, 0.25f, 0.1f});
  cv.fill(ring(Circle{c, r * 0.7f}, std::max(1.f, 1.6f * k)), rgb(0xc48616, 0.9f));
  Poly st = star(c, r * 0.42f, r * 0.18f, 5, -kPi / 2);
  cv.fillInked(st, Linear{c - V{0, r * 0.4f}, c + V{0, r * 0.4f}, kGoldLight, kGold}, rgb(0xa86c10),
               std::max(0.8f, 1.f * k));
  cv.fill(Ellipse{c + V{-r * 0.38f, -r * 0.45f}, r * 0.28f, r * 0.15f, -0.6f}, rgb(0xffffff, 0.7f),
          1.5f);
}

}  // namespace gi::art::uikit
