// Equipment as the game names and shows it: the avatar's attachment names and the
// interface icons, drawn from the same pictures as the attachments.
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "art/art.h"
#include "art/avatar_kit.h"
#include "art/avatar_parts.h"

namespace gi::art {
namespace {

std::string numbered(const char* kind, int n, int count) {
  if (n < 0 || n >= count)
    throw std::out_of_range(std::string(kind) + " " + std::to_string(n) + " is not in 0.." +
                            std::to_string(count - 1));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s_%02d", kind, n);
  return buf;
}

template <size_t N, class Make>
SpriteRef cached(std::array<SpriteRef, N>& cache, int n, Make make) {
  SpriteRef& s = cache[size_t(n)];
  if (!s) s = make();
  return s;
}

// No cape: an empty slot mark.
void noCape(Canvas& cv) {
  Rgba grey = rgb(0x8a8a9a, 0.8f);
  cv.fill(ring(Circle{{0, 0}, 30}, 6), grey);
  cv.fill(Capsule{{-20, 20}, {20, -20}, 3, 3}, grey);
}

}  // namespace

std::string weaponAttachment(int n) { return numbered("weapon", n, kWeapons); }
std::string helmetAttachment(int n) { return numbered("helmet", n, kHelmets); }
std::string capeAttachment(int n) { return numbered("cape", n, kCapes); }

SpriteRef weaponIcon(int n) {
  static std::array<SpriteRef, kWeapons> cache;
  std::string name = weaponAttachment(n) + "_icon";
  return cached(cache, n, [&] {
    return iconOf(name, weaponBox(n), -kPi / 4, [n](Canvas& cv) { drawWeapon(cv, n); });
  });
}

SpriteRef helmetIcon(int n) {
  static std::array<SpriteRef, kHelmets> cache;
  std::string name = helmetAttachment(n) + "_icon";
  return cached(cache, n, [&] {
    return iconOf(name, helmetBox(n).unite(faceBox()), 0, [n](Canvas& cv) {
      drawFace(cv);
      drawHelmet(cv, n);
    });
  });
}

SpriteRef capeIcon(int n) {
  static std::array<SpriteRef, kCapes> cache;
  std::string name = capeAttachment(n) + "_icon";
  return cached(cache, n, [&] {
    if (n == 0) return iconOf(name, {-40, -40, 40, 40}, 0, noCape);
    return iconOf(name, capeBox(n), 0, [n](Canvas& cv) { drawCape(cv, n); });
  });
}

}  // namespace gi::art
