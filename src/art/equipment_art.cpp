// Equipment as the game names and shows it: the avatar's attachment names and the
// interface icons, drawn from the same pictures as the attachments.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/avatar_builds.h"
#include "art/avatar_kit.h"
#include "art/avatar_parts.h"

namespace gi::art {
namespace {

void checkRange(const char* kind, int n, int count) {
  if (n < 0 || n >= count)
    throw std::out_of_range(std::string(kind) + " " + std::to_string(n) + " is not in 0.." +
                            std::to_string(count - 1));
}

std::string numbered(const char* kind, int n, int count) {
  checkRange(kind, n, count);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s_%02d", kind, n);
  return buf;
}

// The splash scene asks for every icon of a kind at start-up: the first request draws
// the whole kind at once.
SpriteRef fromSet(const char* kind, int n, int count, std::vector<SpriteRef> (*draw)(),
                  std::vector<SpriteRef>& set) {
  checkRange(kind, n, count);
  if (set.empty()) set = draw();
  return set[size_t(n)];
}

std::vector<SpriteRef> drawAll(int count, SpriteRef (*draw)(int)) {
  return inParallel<SpriteRef>(size_t(count), [draw](size_t i) { return draw(int(i)); });
}

// No cape: an empty slot mark.
void noCape(Canvas& cv) {
  Rgba grey = rgb(0x8a8a9a, 0.8f);
  cv.fill(ring(Circle{{0, 0}, 30}, 6), grey);
  cv.fill(Capsule{{-20, 20}, {20, -20}, 3, 3}, grey);
}

SpriteRef drawWeaponIcon(int n) {
  return iconOf(weaponAttachment(n) + "_icon", weaponBox(n), -kPi / 4,
                [n](Canvas& cv) { drawWeapon(cv, n); });
}

SpriteRef drawHelmetIcon(int n) {
  return iconOf(helmetAttachment(n) + "_icon", helmetBox(n).unite(faceBox()), 0, [n](Canvas& cv) {
    drawFace(cv);
    drawHelmet(cv, n);
  });
}

SpriteRef drawCapeIcon(int n) {
  std::string name = capeAttachment(n) + "_icon";
  if (n == 0) return iconOf(name, {-40, -40, 40, 40}, 0, noCape);
  return iconOf(name, capeBox(n), 0, [n](Canvas& cv) { drawCape(cv, n); });
}

}  // namespace

std::string weaponAttachment(int n) { return numbered("weapon", n, kWeapons); }
std::string helmetAttachment(int n) { return numbered("helmet", n, kHelmets); }
std::string capeAttachment(int n) { return numbered("cape", n, kCapes); }

std::vector<SpriteRef> drawWeaponIcons() { return drawAll(kWeapons, drawWeaponIcon); }
std::vector<SpriteRef> drawHelmetIcons() { return drawAll(kHelmets, drawHelmetIcon); }
std::vector<SpriteRef> drawCapeIcons() { return drawAll(kCapes, drawCapeIcon); }

SpriteRef weaponIcon(int n) {
  static std::vector<SpriteRef> set;
  return fromSet("weapon", n, kWeapons, drawWeaponIcons, set);
}

SpriteRef helmetIcon(int n) {
  static std::vector<SpriteRef> set;
  return fromSet("helmet", n, kHelmets, drawHelmetIcons, set);
}

SpriteRef capeIcon(int n) {
  static std::vector<SpriteRef> set;
  return fromSet("cape", n, kCapes, drawCapeIcons, set);
}

}  // namespace gi::art
