// The equipment panel's pieces: slot frames by band, the slot's inside, highlight, worn
// rim and badge, the lock, the pages' ground, the tabs and the light beam of a draw.
#include <array>
#include <cmath>

#include "art/ui_kit.h"

namespace gi::art::uikit {
namespace {

constexpr float kSlot = 116;

// Band colours, lowest grade first.
const std::array<Rgba, 5> kBandColour = {rgb(0x5aa8ff), rgb(0x52d184), rgb(0xb574ff),
                                         rgb(0xffa02e), rgb(0xff4a5a)};

}  // namespace

Image slotFrame(int band) {
  Canvas cv{int(kSlot), int(kSlot)};
  const V c{kSlot / 2, kSlot / 2};
  const Rgba col = kBandColour[size_t(std::clamp(band, 0, 4))];
  const float rim = 5 + float(band) * 0.8f;
  const float r = 14;
  // A rim only: the inside stays clear for the picture.
  auto rimShape = [&](float grow) {
    return cut(RRect{c, kSlot / 2 - 1 + grow, kSlot / 2 - 1 + grow, r + grow},
               RRect{c, kSlot / 2 - 1 - rim, kSlot / 2 - 1 - rim, r - rim * 0.6f});
  };
  cv.fill(rimShape(0), kInk);
  cv.fill(cut(RRect{c, kSlot / 2 - 2.5f, kSlot / 2 - 2.5f, r - 1.5f},
              RRect{c, kSlot / 2 - rim + 0.5f, kSlot / 2 - rim + 0.5f, r - rim * 0.6f}),
          Linear{{0, 2}, {0, kSlot - 2}, lighter(col, 0.45f), darker(col, 0.25f)});
  // Higher bands carry gems on their corners.
  if (band >= 2) {
    const float k = kSlot / 2 - rim / 2 - 1.5f;
    for (V corner : {V{-k, -k}, V{k, -k}, V{-k, k}, V{k, k}}) {
      cv.fill(Circle{c + corner, rim * 0.55f + 2}, kInk);
      cv.fill(Circle{c + corner, rim * 0.55f + 0.5f},
              Radial{c + corner - V{1, 1}, rim * 0.7f, lighter(col, 0.8f), col});
    }
  }
  if (band == 4) sparkle(cv, c + V{kSlot / 2 - 12, -kSlot / 2 + 12}, 9);
  return cv.toImage();
}

Image slotBack() {
  Canvas cv{int(kSlot), int(kSlot)};
  const V c{kSlot / 2, kSlot / 2};
  cv.fill(RRect{c, kSlot / 2 - 1, kSlot / 2 - 1, 14},
          Radial{c - V{0, 10}, kSlot * 0.75f, rgb(0x7c74a8), rgb(0x2c2442)});
  return cv.toImage();
}

Image slotGlow() {
  Canvas cv{int(kSlot), int(kSlot)};
  const V c{kSlot / 2, kSlot / 2};
  cv.fill(Circle{c, kSlot * 0.36f}, rgb(0xfff4c8, 0.32f), kSlot * 0.3f);
  return cv.toImage();
}

Image slotWorn() {
  const float S = kSlot + 8;
  Canvas cv{int(S), int(S)};
  const V c{S / 2, S / 2};
  auto rimOf = [&](float out, float in) {
    return cut(RRect{c, S / 2 - out, S / 2 - out, 17 - out}, RRect{c, S / 2 - in, S / 2 - in, 12});
  };
  cv.fill(rimOf(0, 9), rgb(0xffd54a, 0.55f), 5);
  cv.fill(rimOf(2.5f, 6.5f), Linear{{0, 0}, {0, S}, kGoldLight, kGold});
  return cv.toImage();
}

Image badge() {
  Canvas cv(76, 30);
  glossyBox(cv, {38, 15}, 38, 15, 14, rgb(0xe0383a));
  return cv.toImage();
}

Image lockIcon() {
  Canvas cv(44, 44);
  const Rgba steel = rgb(0xc9cedd);
  cv.fill(ring(Capsule{{22, 12}, {22, 20}, 9.5f, 9.5f}, 3.2f), kInk, 1);
  cv.fill(ring(Capsule{{22, 12}, {22, 20}, 9.5f, 9.5f}, 1.8f), steel);
  const RRect body{{22, 29}, 15, 12, 4};
  cv.fill(grow(body, 1.6f), kInk);
  cv.fill(body, Linear{{0, 17}, {0, 41}, rgb(0xffe07a), rgb(0xc98a1c)});
  cv.fill(Circle{{22, 27}, 3.4f}, kInk);
  cv.fill(Capsule{{22, 28}, {22, 34}, 1.6f, 1.6f}, kInk);
  return cv.toImage();
}

// The sunken ground of a page; nine-sliced to the page's size.
Image pageBack() {
  const float S = 120;
  Canvas cv{int(S), int(S)};
  const V c{S / 2, S / 2};
  cv.fill(RRect{c, S / 2, S / 2, 18}, rgb(0x140e1e));
  cv.fill(RRect{c, S / 2 - 2, S / 2 - 2, 16}, Sunken{rgb(0x2a2140), rgb(0x211a33), 2, S - 2, 10});
  return cv.toImage();
}

Image tab(bool selected) {
  Canvas cv(154, 72);
  glossyBox(cv, {77, 36}, 77, 36, 18, selected ? rgb(0xffe08a) : rgb(0x4c3f74));
  return cv.toImage();
}

// Rays from the centre, fading outwards, with a warm core: turns behind a drawn helmet.
Image beam() {
  const float S = 400, R = S / 2;
  Canvas cv{int(S), int(S)};
  const V c{R, R};
  const int rays = 14;
  for (int i = 0; i < rays; ++i) {
    const float a = float(i) * 2 * kPi / float(rays);
    const float w = kPi / float(rays) * 0.55f;
    Poly ray{c, c + polar(a - w, R), c + polar(a + w, R)};
    cv.fill(ray, Radial{c, R, rgb(0xfff3b0, 0.85f), rgb(0xffc23a, 0)}, 3);
  }
  cv.fill(Circle{c, R * 0.55f}, Radial{c, R * 0.55f, rgb(0xfffbe0, 0.9f), rgb(0xffd76a, 0)}, 12);
  return cv.toImage();
}

}  // namespace gi::art::uikit
