// Boxes of the interface: the wood-and-gold panel, glossy buttons, bars, frames, arrows.
#include "art/ui_field.h"
#include "art/ui_kit.h"

namespace gi::art::uikit {

// Drawn at 640x320: between the flat status and menu bars and the tall modal panels.
// One pass: the colour is chosen by how deep a pixel lies inside the outer edge.
Image panel() {
  const int W = 640, H = 320;
  Image img(W, H);
  const RRect outer{{W / 2.f, H / 2.f}, W / 2.f, H / 2.f, 26};
  const Wood wood{float(W), float(H)};
  const Raised gold{kGoldLight, kGoldDark, 14, H - 14.f, 1.5f};
  const Sunken inside{rgb(0x3d3056), kInsideDeep, 19, H - 19.f, 14};
  const Rgba seam = rgb(0x5a3210), deep = rgb(0x4a2a0e);
  // Past this depth the inside is a plain vertical gradient (the corner radius is spent).
  const int flat = 34;
  paintBoxEdge(img, outer, float(flat), [&](V p, float depth) {
    // Each colour is worked out only where it shows.
    auto woodAt = [&] { return wood(p, 2 - depth); };
    auto goldAt = [&] { return gold(p, 14 - depth); };
    if (depth < 1.5f) return kInk;
    if (depth < 2.5f) return band(depth, 2, kInk, woodAt());
    if (depth < 12.5f) return woodAt();
    if (depth < 13.5f) return band(depth, 13, woodAt(), seam);
    if (depth < 14.5f) return band(depth, 14, seam, goldAt());
    if (depth < 17.5f) return goldAt();
    if (depth < 18.5f) return band(depth, 18, goldAt(), deep);
    return band(depth, 19, deep, inside(p, 19 - depth));
  });
  for (int y = flat; y < H - flat; ++y) {
    uint32_t px = packed(inside({0, float(y) + 0.5f}, -100));
    std::fill(&img.at(flat, y), &img.at(W - flat, y), px);
  }
  // Gold studs on the wood's corners.
  for (float sx : {-1.f, 1.f})
    for (float sy : {-1.f, 1.f}) {
      V s = outer.c + V{sx * (W / 2.f - 13), sy * (H / 2.f - 13)};
      Shade metal{kGold, s, 3.5f, 0.5f, 0.3f, 0.1f};
      for (int y = int(s.y) - 6; y <= int(s.y) + 6; ++y)
        for (int x = int(s.x) - 6; x <= int(s.x) + 6; ++x) {
          V p{float(x) + 0.5f, float(y) + 0.5f};
          float d = len(p - s);
          blendOver(img.at(x, y), kInk, clamp01(4.5f + 0.5f - d));
          blendOver(img.at(x, y), metal(p, d - 3.5f), clamp01(3.5f + 0.5f - d));
        }
    }
  return img;
}

// 168x84: the menu keys (96x92) and the wide panel keys (260x90) stretch it about equally.
Image button(Rgba base) {
  Canvas cv(168, 84);
  glossyBox(cv, {84, 42}, 84, 42, 22, base);
  return cv.toImage();
}

Image barBack() { return barBack(340, 26); }

Image barBack(int w, int h) {
  const float W = float(w), H = float(h);
  Canvas cv{w, h};
  V c{W / 2, H / 2};
  cv.fill(RRect{c, W / 2, H / 2, H / 2}, rgb(0x150c1c));
  cv.fill(RRect{c, W / 2 - 2, H / 2 - 2, H / 2 - 2},
          Sunken{rgb(0x1b1428), rgb(0x40345a), 2, H - 2, 5});
  return cv.toImage();
}

// A rounded fill `inset` pixels inside a w×h image, so it sits in the track drawn at the same size.
Image barFill(int w, int h, float inset, Rgba col) {
  const float W = float(w), H = float(h);
  Canvas cv(w, h);
  V c{W / 2, H / 2};
  float hw = W / 2 - inset, hh = H / 2 - inset;
  cv.fill(RRect{c, hw, hh, hh}, darker(col, 0.5f));
  float y0 = inset + 1, y1 = H - inset - 1;
  cv.fill(RRect{c, hw - 1, hh - 1, hh - 1}, [&](V p, float) {
    float t = clamp01((p.y - y0) / (y1 - y0));
    Rgba k = t < 0.45f ? mix(lighter(col, 0.45f), col, t / 0.45f)
                       : mix(col, darker(col, 0.3f), (t - 0.45f) / 0.55f);
    // Faint diagonal stripes, so a moving bar reads as moving.
    float s = std::fmod(p.x + p.y + 1000.f, 16.f);
    return s < 7 ? lighter(k, 0.08f) : k;
  });
  float sh = std::max(1.5f, hh * 0.22f);
  cv.fill(RRect{{W / 2, y0 + sh + 1}, hw - hh * 0.7f, sh, sh}, rgb(0xffffff, 0.42f), 1.2f);
  return cv.toImage();
}

// 220x110: halfway in shape between the square helmet frame and the wide list rows.
Image frame() {
  const float W = 220, H = 110;
  Canvas cv{int(W), int(H)};
  const RRect outer{{W / 2, H / 2}, W / 2, H / 2, 16};
  const Raised gold{kGoldLight, kGoldDark, 1.5f, H - 1.5f, 1.5f};
  const Sunken inside{rgb(0x45386a), rgb(0x2b2240), 6.5f, H - 6.5f, 9};
  const Rgba deep = rgb(0x4a2a0e);
  cv.fill(outer, [&](V p, float) {
    float depth = -outer.sd(p);
    if (depth < 2) return band(depth, 1.5f, kInk, gold(p, -(depth - 1.5f)));
    if (depth < 6) return band(depth, 5.5f, gold(p, -(depth - 1.5f)), deep);
    return band(depth, 6.5f, deep, inside(p, -(depth - 6.5f)));
  });
  return cv.toImage();
}

Image arrow(bool up) {
  Canvas cv(72, 72);
  glossyDisc(cv, {36, 36}, 35, kGreen);
  // The arrow points up; down is its mirror about the face's centre.
  float cy = 35;
  auto y = [&](float v) { return up ? v : 2 * cy - v; };
  Poly shape{{36, y(14)}, {57, y(37)}, {45, y(37)}, {45, y(55)},
             {27, y(55)}, {27, y(37)}, {15, y(37)}};
  cv.fillInked(shape, Linear{{0, 14}, {0, 56}, rgb(0xffffff), rgb(0xe2f4d8)}, rgb(0x1f4d12), 2.5f);
  return cv.toImage();
}

// A faint touch zone: a glow inside its edge with a thin line, gold corner marks, and
// rings round crossed swords in the middle, clear where the monster stands. Half the
// 720x940 area it covers. Painted straight into the image: it is mostly empty.
Image attackArea() {
  const int W = 360, H = 470;
  Image img(W, H);
  const V c{W / 2.f, H / 2.f};
  auto centre = [](int x, int y) { return V{float(x) + 0.5f, float(y) + 0.5f}; };

  // The edge: glow, line and corner marks, in the strips along the sides.
  const RRect zone{c, W / 2.f - 4, H / 2.f - 4, 34}, line{c, W / 2.f - 8, H / 2.f - 8, 30};
  const float glow = 30, m = 10, arm = 46;
  std::vector<Stroke> marks;
  for (float sx : {-1.f, 1.f})
    for (float sy : {-1.f, 1.f}) {
      V k{c.x + sx * (W / 2.f - m), c.y + sy * (H / 2.f - m)};
      marks.push_back({{k - V{sx * arm, 0}, k, k - V{0, sy * arm}}, {3.5f, 3.5f, 3.5f}});
    }
  const Rgba white = rgb(0xffffff), gold = withAlpha(kGold, 0.8f);
  const int strip = 36;
  for (int y = 0; y < H; ++y) {
    bool edgeRow = y < strip || y >= H - strip;
    for (int x = 0; x < W; ++x) {
      if (!edgeRow && x == strip) x = W - strip;
      V p = centre(x, y);
      float d = zone.sd(p);
      if (d > 0.5f) continue;
      uint32_t& px = img.at(x, y);
      float t = 1 - clamp01(-d / glow);
      blendOver(px, withAlpha(white, 0.13f * t * t), clamp01(0.5f - d));
      blendOver(px, withAlpha(white, 0.2f), clamp01(1.5f - std::fabs(line.sd(p))));
      bool cornerX = x < 70 || x >= W - 70, cornerY = y < 70 || y >= H - 70;
      if (cornerX && cornerY) {
        const Stroke& k = marks[size_t((x < W / 2 ? 0 : 2) + (y < H / 2 ? 0 : 1))];
        blendOver(px, gold, clamp01(0.5f - k.sd(p)));
      }
    }
  }

  // The middle: two rings and the swords as one translucent silhouette, measured as a union
  // so that overlaps do not darken.
  DistanceField f(int(c.x) - 100, int(c.y) - 100, 200, 200);
  for (auto [hilt, angle] :
       {std::pair{c + V{-52, 52}, -kPi / 4}, std::pair{c + V{52, 52}, -3 * kPi / 4}}) {
    const V pommel = hilt;  // a plain variable: clang before 16 cannot capture a binding
    const float L = 150;
    V dir = polar(angle, 1), side = polar(angle + kPi / 2, 1);
    auto at = [&](float a, float s) { return pommel + dir * (a * L) + side * (s * L); };
    f.add(Poly{at(0.2f, -0.042f), at(0.86f, -0.04f), at(1, 0), at(0.86f, 0.04f), at(0.2f, 0.042f)},
          1);
    f.add(Capsule{pommel, at(0.2f, 0), L * 0.022f, L * 0.022f}, 1);
    f.add(Capsule{at(0.19f, -0.12f), at(0.19f, 0.12f), L * 0.026f, L * 0.026f}, 1);
    f.add(Circle{pommel, L * 0.038f}, 1);
  }
  for (int y = f.y0(); y < f.y0() + f.height(); ++y)
    for (int x = f.x0(); x < f.x0() + f.width(); ++x) {
      uint32_t& px = img.at(x, y);
      float r = len(centre(x, y) - c);
      blendOver(px, withAlpha(white, 0.16f), clamp01(2.5f - std::fabs(r - 74)));
      blendOver(px, withAlpha(white, 0.12f), clamp01(2 - std::fabs(r - 48)));
      blendOver(px, withAlpha(white, 0.3f), clamp01(0.5f - f.at(x, y)));
    }
  return img;
}

}  // namespace gi::art::uikit

namespace gi::art::uikit {

// 520x124: a banner for a result panel's headline, its tails folded behind.
Image ribbon(Rgba cloth) {
  const float W = 520, H = 124;
  Canvas cv{int(W), int(H)};
  const Rgba ink = darker(cloth, 0.7f), back = darker(cloth, 0.38f);
  for (float s : {-1.f, 1.f}) {
    float x0 = W / 2 + s * 250, x1 = W / 2 + s * 172;
    Poly tail{{x0, 40}, {x1, 40}, {x1, 104}, {x0, 104}, {x0 - s * 26, 72}};
    cv.fillInked(tail, Flat{back}, ink, 3);
    cv.fill(Poly{{x1, 94}, {x1 + s * 22, 104}, {x1, 104}}, darker(cloth, 0.6f));
  }
  RRect face{{W / 2, 56}, 196, 38, 6};
  cv.fillInked(face, Linear{{0, 18}, {0, 94}, lighter(cloth, 0.3f), darker(cloth, 0.2f)}, ink, 3.5f);
  cv.fill(RRect{{W / 2, 28}, 186, 3, 1.5f}, withAlpha(rgb(0xffffff), 0.35f), 1.2f);
  cv.fill(ring(RRect{{W / 2, 56}, 188, 30, 4}, 1.6f), withAlpha(lighter(cloth, 0.55f), 0.7f));
  for (float s : {-1.f, 1.f}) sparkle(cv, {W / 2 + s * 212, 22}, 9, lighter(cloth, 0.7f));
  return cv.toImage();
}

// A stopwatch: the crown on top, the face with the hand near the end of its round.
Image clockIcon() {
  Canvas cv(40, 40);
  V c{20, 22};
  cv.fill(RRect{{20, 4.5f}, 4, 2.5f, 1}, kGoldDark);
  cv.fill(RRect{{20, 7.5f}, 1.8f, 2.5f, 0}, kGoldDark);
  cv.fillInked(Circle{c, 15}, Shade{kGold, c, 15, 0.4f, 0.3f, 0.1f}, kInk, 1.8f);
  cv.fill(Circle{c, 11.5f}, rgb(0xfff8e6));
  // What is left of the round, in red.
  cv.fill(clip(Circle{c, 10.5f}, Poly{c, c + V{0, -14}, c + V{-14, -14}, c + V{-14, -4}}),
          rgb(0xf04a3a, 0.85f));
  cv.fill(Capsule{c, c + V{-6, -7}, 1.4f, 1}, kInk);
  cv.fill(Circle{c, 1.8f}, kInk);
  return cv.toImage();
}

}  // namespace gi::art::uikit
