// Small interface icons, 40x40: shown at 30-40 pixels, so shapes stay bold and few.
#include "art/ui_kit.h"

namespace gi::art::uikit {
namespace {
// Side of each canvas here. The shapes use literal coordinates for a 40-unit square, so changing
// this alone would crop or pad the icons, not scale them.
constexpr int kIcon = 40;
}

Image goldIcon() {
  Canvas cv(kIcon, kIcon);
  // The coin's ink disc sits 1.2 lower than its centre at this radius, so it spans y 2.7 to 38.7
  // and stays on the canvas.
  coin(cv, {20, 19.5f}, 18);
  return cv.toImage();
}

// The premium currency: a polished gold ingot with a cool glint, unlike the round coin.
Image goldironIcon() {
  Canvas cv(kIcon, kIcon);
  cv.fill(Circle{{20, 21}, 17}, rgb(0x7fe8ff, 0.35f), 8);
  Poly outline{{10, 9}, {30, 9}, {38.5f, 33}, {1.5f, 33}};
  cv.fill(grow(outline, 1.6f), kInk);
  Poly top{{11, 10.5f}, {29, 10.5f}, {32, 19}, {8, 19}};
  // Shares the edge from (8, 19) to (32, 19) with the top face, so move both together; the thin
  // capsule below covers that seam.
  Poly front{{8, 19}, {32, 19}, {37, 31.5f}, {3, 31.5f}};
  cv.fill(front, Linear{{0, 19}, {0, 32}, rgb(0xf7c23c), rgb(0xc07a12)});
  cv.fill(top, Linear{{0, 10}, {0, 19}, rgb(0xfff6c4), rgb(0xf6cf5a)});
  cv.fill(Capsule{{8.5f, 19}, {31.5f, 19}, 0.6f, 0.6f}, rgb(0xa86a10));
  cv.fill(Poly{{12, 21.5f}, {17, 21.5f}, {13, 29.5f}, {8, 29.5f}}, rgb(0xffffff, 0.35f));
  sparkle(cv, {30.5f, 9}, 7.5f, rgb(0xffffff));
  sparkle(cv, {7, 16}, 3.5f, rgb(0xdaf8ff));
  return cv.toImage();
}

Image ticketIcon() {
  Canvas cv(kIcon, kIcon);
  const float tilt = -0.28f;
  V c{20, 20};
  auto notch = [&](float x) { return Circle{c + rotate(V{x, 0}, tilt), 4.2f}; };
  // Only the box grows with k. The notches keep their radius, so the ink shows along the outer
  // edges but not inside the bites.
  auto body = [&](float k) {
    return cut(RRect{c, 17 + k, 11 + k, 3 + k, tilt}, Many<Circle>{{notch(-17.5f), notch(17.5f)}});
  };
  cv.fill(body(1.6f), kInk);
  cv.fill(body(0), Linear{c - V{0, 11}, c + V{0, 11}, rgb(0xff9a52), rgb(0xe0502e)});
  // The stub line and a star.
  for (int i = 0; i < 4; ++i) {
    // The offsets are -7.5, -2.5, 2.5 and 7.5, centred on the ticket and inside its half-height of
    // 11.
    V p = c + rotate(V{-9, -7.5f + float(i) * 5}, tilt);
    cv.fill(Circle{p, 1.1f}, rgb(0xffe2c8, 0.9f));
  }
  inked(cv, star(c + rotate(V{4, 0}, tilt), 7.5f, 3.3f, 5, -kPi / 2 + tilt), rgb(0xfff4c0),
        rgb(0xa8321a), 1);
  cv.fill(Ellipse{c + rotate(V{-2, -7}, tilt), 8, 1.6f, tilt}, rgb(0xffffff, 0.4f), 1.5f);
  return cv.toImage();
}

// A horned skull: bone white reads on the red boss keys.
Image bossIcon() {
  Canvas cv(kIcon, kIcon);
  Rgba horn = rgb(0xd8342c), ink = rgb(0x2a0c0c);
  for (float s : {-1.f, 1.f}) {
    // The sign mirrors each point about x = 20, so the tips land at x 3 and 37. Horns come first
    // so the head hides their roots.
    Stroke h{{{20 + s * 9, 13}, {20 + s * 15, 8}, {20 + s * 17, 1.8f}}, {3.6f, 2.4f, 0.8f}};
    cv.fillInked(h, Linear{{0, 14}, {0, 2}, horn, rgb(0xff8a6a)}, ink, 1.3f);
  }
  // Cranium and jaw are joined before inking, so a single outline runs round both and none crosses
  // the face.
  auto head = blend(Circle{{20, 18}, 12.5f}, RRect{{20, 29}, 7.5f, 5.5f, 2.5f}, 3);
  cv.fillInked(head, Shade{rgb(0xf4ecd8), {20, 20}, 14, 0.25f, 0.35f, 0.12f}, ink, 1.6f);
  for (float s : {-1.f, 1.f}) {
    cv.fill(Ellipse{{20 + s * 5.2f, 19}, 3.8f, 3.2f, s * 0.3f}, rgb(0x2a0c0c));
    cv.fill(Circle{{20 + s * 5.2f, 19.4f}, 1.4f}, rgb(0xff5a3a));
  }
  cv.fill(Poly{{20, 23}, {21.8f, 26}, {18.2f, 26}}, rgb(0x2a0c0c));
  for (float x : {-4.f, 0.f, 4.f})
    cv.fill(Capsule{{20 + x, 29.5f}, {20 + x, 33}, 0.7f, 0.7f}, rgb(0x5a3a30));
  cv.fill(Ellipse{{15, 11.5f}, 4, 2.2f, -0.5f}, rgb(0xffffff, 0.7f), 1.4f);
  return cv.toImage();
}

// A steel cog with a glowing core.
Image machineIcon() {
  Canvas cv(kIcon, kIcon);
  V c{20, 20};
  Gear g{c, 18.5f, 14, 8, 0.2f};
  cv.fill(grow(g, 1.4f), rgb(0x1a222c));
  cv.fill(g, Shade{rgb(0xaebccc), c, 18, 0.5f, 0.45f, 0.15f});
  cv.fill(ring(Circle{c, 10.5f}, 1.4f), rgb(0x5e6c7c));
  cv.fill(Circle{c, 6.5f}, rgb(0x1a222c));
  cv.fill(Circle{c, 5}, Radial{c - V{1, 1}, 5, rgb(0xcaf6ff), rgb(0x2aa6e8)});
  // Painted after the core and wider than its dark socket, so the light spills onto the steel.
  cv.fill(Circle{c, 7}, rgb(0x5fd6ff, 0.35f), 4);
  cv.fill(Ellipse{{13, 10}, 4, 2, -0.6f}, rgb(0xffffff, 0.6f), 1.4f);
  return cv.toImage();
}

}  // namespace gi::art::uikit
