// The program's icon for desktop menus: the title's emblem (a gold coin on crossed
// swords) on a plum tile with a gold rim. Drawn from distance shapes, so every size is
// drawn at its own resolution rather than scaled from another.
#include <stdexcept>

#include "art/art.h"
#include "art/ui_kit.h"

namespace gi::art {

Image appIcon(int size) {
  if (size < 8 || size > 4096) throw std::out_of_range("icon size " + std::to_string(size));
  using namespace uikit;
  Canvas cv(size, size);
  // Designed on a 512-unit tile.
  cv.xf.scale = float(size) / 512;
  const V mid{256, 256};
  RRect tile{mid, 244, 244, 92};
  cv.fill(RRect{mid + V{0, 6}, 244, 244, 92}, rgb(0x140d1e, 0.6f), 8);
  cv.fillInked(tile, Linear{{0, 12}, {0, 500}, kGold, kGoldDark}, kInk, 10);
  cv.fill(RRect{mid, 214, 214, 70}, Sunken{rgb(0x4a3a6c), kInsideDeep, 42, 470, 40});
  // Light from the upper left, as on every other piece.
  cv.fill(Ellipse{{176, 120}, 120, 46, -0.5f}, rgb(0xffffff, 0.12f), 30);
  sword(cv, {104, 420}, -kPi / 4, 430);
  sword(cv, {408, 420}, -3 * kPi / 4, 430);
  coin(cv, {256, 262}, 118);
  sparkle(cv, {362, 150}, 34);
  return cv.toImage();
}

}  // namespace gi::art
