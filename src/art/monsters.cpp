// Monster and boss pictures: the family drawings placed on their canvas, the
// boss's aura and crown, and the per-index cache.
#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "art/art.h"
#include "art/monster_art.h"
#include "art/monster_kit.h"

namespace gi::art {
namespace {

constexpr V kGroundMid{kMonsterSize / 2.f, kGround};

// Bosses are the monsters of a shuffled index (so boss i is not simply monster i):
// a step coprime with the family count walks through every family in turn.
int bossLookIndex(int index) {
  return int((int64_t(index) * 7 + 5) % std::numeric_limits<int>::max());
}

void crown(Canvas& cv, const Anchor& a, const Look& k) {
  float w = std::clamp(a.width * 0.75f, 64.f, 104.f), h = w * 0.62f;
  V b = a.top + V{0, 10};  // sits a little into the head
  Rgba gold = rgb(0xf5c542), ink = rgb(0x6b3d10);
  std::vector<V> pts{b + V{-w / 2, 0}};
  const int points = 5;
  for (int i = 0; i < points; ++i) {
    float x0 = -w / 2 + w * float(i) / float(points),
          x1 = -w / 2 + w * float(i + 1) / float(points);
    pts.push_back(b + V{(x0 + x1) / 2, -h * (i % 2 ? 0.78f : 1.f)});
    pts.push_back(b + V{x1, -h * 0.42f});
  }
  pts.back() = b + V{w / 2, -h * 0.42f};
  pts.push_back(b + V{w / 2, 0});
  Poly top(pts);
  inked(cv, top, Linear{b + V{0, -h}, b, lighter(gold, 0.3f), darker(gold, 0.12f)}, ink, 3.5f);
  inked(cv, RRect{b + V{0, -4}, w / 2 + 4, 9, 4}, Shade{gold, b, w / 2, 0.4f, 0.3f, 0.1f}, ink,
        3.5f);
  for (int i = 0; i < points; ++i) {
    float x = -w / 2 + w * (float(i) + 0.5f) / float(points);
    cv.fill(Circle{b + V{x, -h * (i % 2 ? 0.78f : 1.f)}, 5}, lighter(gold, 0.55f));
  }
  const Rgba gems[3] = {rgb(0xe8344e), rgb(0x3a8ef0), rgb(0x3ac46a)};
  for (int i = -1; i <= 1; ++i) {
    Rgba g = gems[size_t(i + 1 + k.variant) % 3];
    V c = b + V{float(i) * w * 0.3f, -4};
    inked(cv, Ellipse{c, 6, 5}, Radial{c + V{-2, -2}, 7, lighter(g, 0.5f), g}, ink, 2);
  }
  gloss(cv, Ellipse{b + V{-w * 0.25f, -h * 0.45f}, w * 0.08f, h * 0.18f, 0.2f}, 0.6f);
}

// The machine boss wears a riveted crest with a glowing gem and lit fins.
void crest(Canvas& cv, const Anchor& a, const Look& k) {
  float w = std::clamp(a.width * 0.7f, 60.f, 100.f), h = w * 0.55f;
  V b = a.top + V{0, 8};
  Rgba steel = rgb(0xc9d2de), ink = rgb(0x1e2432), lamp = k.eye;
  for (float s : {-1.f, 1.f}) {
    Poly fin{b + V{s * w * 0.18f, -h * 0.3f}, b + V{s * w * 0.62f, -h * 1.25f},
             b + V{s * w * 0.5f, -h * 0.15f}};
    inked(cv, fin, Shade{k.accent, b + V{s * w * 0.4f, -h * 0.6f}, h}, ink, 3);
    glow(cv, b + V{s * w * 0.62f, -h * 1.25f}, 22, lamp, 0.7f);
    cv.fill(Circle{b + V{s * w * 0.62f, -h * 1.25f}, 4}, lighter(lamp, 0.7f));
  }
  Poly plate{b + V{-w / 2, 0}, b + V{-w * 0.32f, -h * 0.8f}, b + V{0, -h * 1.15f},
             b + V{w * 0.32f, -h * 0.8f}, b + V{w / 2, 0}};
  inked(cv, plate, Shade{steel, b + V{0, -h * 0.6f}, w * 0.6f, 0.35f, 0.35f, 0.15f}, ink, 3.5f);
  for (float x : {-0.36f, 0.36f}) rivet(cv, b + V{x * w, -h * 0.16f}, 3.5f, steel);
  V gem = b + V{0, -h * 0.5f};
  glow(cv, gem, 46, lamp, 0.6f);
  inked(cv, regular(gem, 13, 6, kPi / 6), Radial{gem + V{-3, -3}, 14, lighter(lamp, 0.7f), lamp},
        ink, 2.5f);
  cv.fill(Circle{gem + V{-4, -4}, 3}, withAlpha(rgb(0xffffff), 0.9f));
}

void aura(Canvas& cv, bool machine) {
  Rgba c = machine ? rgb(0xff5a3a) : rgb(0xb04af0);
  cv.fill(Ellipse{{kGroundMid.x, 176}, 124, 112}, withAlpha(c, 0.16f), 50);
  cv.fill(Ellipse{{kGroundMid.x, 184}, 96, 90}, withAlpha(c, 0.14f), 36);
}

std::string monsterName(const char* kind, int dungeon, int index) {
  return kind + std::to_string(dungeon) + "_" + std::to_string(index);
}

}  // namespace

Image renderMonster(int dungeon, int index, bool boss) {
  index = std::max(index, 0);
  bool machine = dungeon != 0;
  int lookIndex = boss ? bossLookIndex(index) : index;
  Look k = machine ? machineLook(lookIndex, boss) : creatureLook(lookIndex, boss);
  int w = boss ? kBossCanvasW : kMonsterCanvas, h = boss ? kBossCanvasH : kMonsterCanvas;
  Canvas cv(w, h);
  // The design space (320 units, ground at 300) shrinks a little about the
  // ground's middle so that shadows, glows and crowns keep clear of the border.
  V ground = boss ? V{float(w) / 2, float(h) - 30} : V{float(w) / 2, 296};
  float s = k.size * (boss ? 1.22f : 0.94f);
  cv.xf = {ground - kGroundMid * s, s};
  if (boss) aura(cv, machine);
  int family = lookIndex % kFamilies;
  Anchor a = machine ? drawMachine(cv, family, k) : drawCreature(cv, family, k);
  if (boss) machine ? crest(cv, a, k) : crown(cv, a, k);
  return cv.toImage();
}

namespace {

// The sprites are lazy: the field stage sets up every monster of both
// dungeons at once, and only those that are shown cost their drawing.
SpriteRef picture(bool isBoss, int dungeon, int index) {
  static std::map<std::tuple<bool, int, int>, SpriteRef> cache;
  const int d = dungeon != 0, i = std::max(index, 0);
  SpriteRef& s = cache[{isBoss, d, i}];
  if (!s)
    s = makeLazySprite(monsterName(isBoss ? "boss" : "monster", d, i),
                       isBoss ? kBossCanvasW : kMonsterCanvas,
                       isBoss ? kBossCanvasH : kMonsterCanvas, 100,
                       [isBoss, d, i] { return renderMonster(d, i, isBoss); });
  return s;
}

}  // namespace

SpriteRef monster(int dungeon, int index) { return picture(false, dungeon, index); }
SpriteRef boss(int dungeon, int index) { return picture(true, dungeon, index); }

SpriteRef background(int dungeon) {
  static std::array<SpriteRef, 2> cache;
  const int d = dungeon != 0;
  SpriteRef& s = cache[size_t(d)];
  if (!s)
    s = makeLazySprite("background" + std::to_string(d), kBackgroundW, kBackgroundH, 1,
                       [d] { return renderBackground(d); });
  return s;
}

SpriteRef bossBackground(int kind) {
  static std::array<SpriteRef, 2> cache;
  const int k = kind != 0;
  SpriteRef& s = cache[size_t(k)];
  if (!s)
    s = makeLazySprite("boss_background" + std::to_string(k), kBackgroundW, kBackgroundH, 1,
                       [k] { return renderBossBackground(k); });
  return s;
}

}  // namespace gi::art
