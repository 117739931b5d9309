// Boxes of the interface: the wood-and-gold panel, glossy buttons, bars, frames, arrows.
#include "art/ui_kit.h"

namespace gi::art::uikit {

// Drawn at 640x320: between the flat status and menu bars and the tall modal panels.
Image panel() {
  const float W = 640, H = 320;
  Canvas cv{int(W), int(H)};
  V c{W / 2, H / 2};
  cv.fill(RRect{c, W / 2, H / 2, 26}, kInk);
  cv.fill(RRect{c, W / 2 - 2, H / 2 - 2, 24}, Wood{W, H});
  // The gold inlay between the wood and the inside.
  cv.fill(RRect{c, W / 2 - 13, H / 2 - 13, 15}, rgb(0x5a3210));
  cv.fill(RRect{c, W / 2 - 14, H / 2 - 14, 14}, Raised{kGoldLight, kGoldDark, 14, H - 14, 1.5f});
  cv.fill(RRect{c, W / 2 - 18, H / 2 - 18, 11}, rgb(0x4a2a0e));
  cv.fill(RRect{c, W / 2 - 19, H / 2 - 19, 10}, Sunken{rgb(0x3d3056), kInsideDeep, 19, H - 19, 14});
  // Gold studs on the wood's corners.
  for (float sx : {-1.f, 1.f})
    for (float sy : {-1.f, 1.f}) {
      V s = c + V{sx * (W / 2 - 8), sy * (H / 2 - 8)};
      cv.fill(Circle{s, 4.5f}, kInk);
      cv.fill(Circle{s, 3.5f}, Shade{kGold, s, 3.5f, 0.5f, 0.3f, 0.1f});
    }
  return cv.toImage();
}

// 168x84: the menu keys (96x92) and the wide panel keys (260x90) stretch it about equally.
Image button(Rgba base) {
  Canvas cv(168, 84);
  glossyBox(cv, {84, 42}, 84, 42, 22, base);
  return cv.toImage();
}

Image barBack() {
  const float W = 340, H = 26;
  Canvas cv{int(W), int(H)};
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
  V c{W / 2, H / 2};
  cv.fill(RRect{c, W / 2, H / 2, 16}, kInk);
  cv.fill(RRect{c, W / 2 - 1.5f, H / 2 - 1.5f, 14.5f},
          Raised{kGoldLight, kGoldDark, 1.5f, H - 1.5f, 1.5f});
  cv.fill(RRect{c, W / 2 - 5.5f, H / 2 - 5.5f, 11}, rgb(0x4a2a0e));
  cv.fill(RRect{c, W / 2 - 6.5f, H / 2 - 6.5f, 10},
          Sunken{rgb(0x45386a), rgb(0x2b2240), 6.5f, H - 6.5f, 9});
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

// A faint touch zone: soft fill, gold corner marks and crossed swords in the middle.
// Half the 720x940 area it covers; it stretches without edges to keep sharp.
Image attackArea() {
  const float W = 360, H = 470;
  Canvas cv{int(W), int(H)};
  V c{W / 2, H / 2};
  cv.fill(RRect{c, W / 2 - 4, H / 2 - 4, 34}, rgb(0xffffff, 0.06f), 6);
  cv.fill(ring(RRect{c, W / 2 - 8, H / 2 - 8, 30}, 2), rgb(0xffffff, 0.18f));
  const float m = 10, arm = 46;
  for (float sx : {-1.f, 1.f})
    for (float sy : {-1.f, 1.f}) {
      V k{c.x + sx * (W / 2 - m), c.y + sy * (H / 2 - m)};
      Rgba g = withAlpha(kGold, 0.75f);
      cv.fill(Capsule{k, k - V{sx * arm, 0}, 3.5f, 3.5f}, g);
      cv.fill(Capsule{k, k - V{0, sy * arm}, 3.5f, 3.5f}, g);
    }
  cv.fill(ring(Circle{c, 74}, 4), rgb(0xffffff, 0.16f));
  cv.fill(ring(Circle{c, 48}, 3), rgb(0xffffff, 0.12f));
  // The swords fade as one picture, so their overlapping parts do not add up.
  Canvas swords(160, 160);
  sword(swords, {28, 132}, -kPi / 4, 150);
  sword(swords, {132, 132}, -3 * kPi / 4, 150);
  cv.draw(swords, c - V{80, 80}, 1, 0.45f);
  return cv.toImage();
}

}  // namespace gi::art::uikit
