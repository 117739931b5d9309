// Hit effects: slash arcs, sparks, flashes, star bursts and shock rings over the monster.
// The pictures are drawn once in white and tinted per slot; each effect is a skeleton
// whose one animation moves, turns, scales and fades them, and ends by its hold time.
#include <map>
#include <stdexcept>
#include <string>

#include "art/art.h"
#include "art/avatar_builds.h"
#include "art/avatar_kit.h"
#include "art/dice.h"

namespace gi::art {
namespace {

const Rgba kWhite = rgb(0xffffff);

// The crescent of a slash, bulging towards the upper right of its circle's centre;
// `thick` is its widest part. Bright at the head (lower right), faded at the tail.
void crescent(Canvas& cv, float thick, float soft) {
  auto shape = cut(Circle{{0, 0}, 100}, Circle{V{-thick, thick} * 0.7071f, 100});
  cv.fill(shape, Linear{{-80, -60}, {70, 80}, withAlpha(kWhite, 0.05f), kWhite}, soft);
}

struct Pictures {
  AttachmentData arcGlow, arcCore, spark, flash, burst, ring, rays, shard, ember;
};

Pictures drawPictures() {
  Pictures q;
  Box arc{-118, -118, 118, 118};
  q.arcGlow = attachAt(drawn(
      "fx_arc_glow", arc, [](Canvas& cv) { crescent(cv, 34, 12); }, 0.5f));
  q.arcCore = attachAt(drawn("fx_arc_core", arc, [](Canvas& cv) { crescent(cv, 14, 1.5f); }));
  q.spark = attachAt(drawn("fx_spark", {-26, -26, 26, 26}, [](Canvas& cv) {
    cv.fill(Circle{{0, 0}, 6}, withAlpha(kWhite, 0.6f), 14);
    cv.fill(star({0, 0}, 24, 4.5f, 4, -kPi / 2), kWhite);
  }));
  // Soft edges are in canvas pixels: half the design units at half resolution.
  q.flash = attachAt(drawn(
      "fx_flash", {-84, -84, 84, 84},
      [](Canvas& cv) {
        cv.fill(Circle{{0, 0}, 36}, withAlpha(kWhite, 0.55f), 36);
        cv.fill(Circle{{0, 0}, 14}, withAlpha(kWhite, 0.9f), 16);
      },
      0.5f));
  q.burst = attachAt(drawn("fx_burst", {-104, -104, 104, 104}, [](Canvas& cv) {
    cv.fill(star({0, 0}, 100, 30, 8, -kPi / 2), withAlpha(kWhite, 0.9f), 4);
    cv.fill(star({0, 0}, 60, 22, 8, -kPi / 2 + kPi / 8), kWhite, 2);
    cv.fill(Circle{{0, 0}, 26}, kWhite, 10);
  }));
  q.ring = attachAt(drawn(
      "fx_ring", {-104, -104, 104, 104},
      [](Canvas& cv) {
        cv.fill(ring(Circle{{0, 0}, 88}, 10), kWhite, 8);
      },
      0.5f));
  q.rays = attachAt(drawn(
      "fx_rays", {-160, -160, 160, 160},
      [](Canvas& cv) {
        Many<Poly> rays;
        for (int i = 0; i < 12; ++i) {
          float a = 2 * kPi * float(i) / 12;
          float l = i % 2 ? 110 : 156;
          rays.items.push_back(Poly{polar(a - 0.07f, 18), polar(a, l), polar(a + 0.07f, 18)});
        }
        cv.fill(rays, Radial{{0, 0}, 156, kWhite, withAlpha(kWhite, 0)}, 5);
      },
      0.5f));
  q.shard = attachAt(drawn("fx_shard", {-12, -30, 12, 30}, [](Canvas& cv) {
    cv.fill(Poly{{0, -28}, {10, 0}, {0, 28}, {-10, 0}}, withAlpha(kWhite, 0.9f));
    cv.fill(Poly{{0, -24}, {5, 0}, {0, 4}}, withAlpha(kWhite, 0.6f));
  }));
  q.ember = attachAt(drawn("fx_ember", {-14, -30, 14, 20}, [](Canvas& cv) {
    cv.fill(Capsule{{0, 8}, {0, -16}, 9, 2}, withAlpha(kWhite, 0.55f), 6);
    cv.fill(Capsule{{0, 8}, {0, -12}, 5, 1}, kWhite);
  }));
  return q;
}

Color tintOf(uint32_t hex, float a = 1) {
  Rgba c = rgb(hex);
  return {c.r, c.g, c.b, a};
}

// One effect under construction: every element is a bone under the root with one or
// two slots (a tinted glow and a white core); the keys are written in seconds.
class Fx {
 public:
  Fx(const std::string& name, float duration, const Pictures& p) : p_(p) {
    s_.name = name;
    s_.pixelsPerUnit = 100;
    s_.bones.push_back(BoneData{"root", -1, {}});
    a_.name = name;
    a_.duration = duration;
  }

  // A swing's crescent turning clockwise by `sweep` degrees about a pivot behind it,
  // so the stroke crosses the middle at `angle` (0 = falling to the right).
  void arc(uint32_t tint, float angle, float sweep, float scale, float t0, float t1,
           bool core = true) {
    // The crescent's bulge lies 84 units from its circle's centre, at 45 degrees.
    V pivot = polar((angle + 45) * kPi / 180, -84 * scale);
    int b = bone(BonePose{pivot.x, pivot.y, angle + sweep * 0.35f, scale * 0.85f, scale * 0.85f});
    float mid = t0 + (t1 - t0) * 0.45f;
    key(b, t0, {pivot.x, pivot.y, angle + sweep * 0.35f, scale * 0.85f, scale * 0.85f});
    key(b, mid, {pivot.x, pivot.y, angle - sweep * 0.45f, scale * 1.02f, scale * 1.02f});
    key(b, t1, {pivot.x, pivot.y, angle - sweep * 0.65f, scale * 1.08f, scale * 1.08f});
    fade(slot(b, p_.arcGlow, tintOf(tint)), t0, mid, t1);
    if (core) fade(slot(b, p_.arcCore, tintOf(0xffffff)), t0, mid, t1);
  }

  // Sparks (or shards, embers) flying out from the middle, pointing along their path.
  void sparks(const AttachmentData& pic, uint32_t tint, int n, float reach, float t0, float t1,
              uint64_t seed, float size = 1, float rise = 0) {
    Dice dice(seed);
    for (int i = 0; i < n; ++i) {
      float a = 2 * kPi * (float(i) + dice.range(-0.3f, 0.3f)) / float(n);
      float r = reach * dice.range(0.75f, 1.15f);
      float k = size * dice.range(0.8f, 1.2f);
      float turn = a * 180 / kPi - 90;
      V from = polar(a, r * 0.15f), to = polar(a, r) + V{0, rise};
      int b = bone(BonePose{from.x, from.y, turn, k, k});
      float mid = t0 + (t1 - t0) * 0.4f;
      V half = lerp(from, to, 0.72f);
      key(b, t0, {from.x, from.y, turn, k * 1.1f, k * 1.1f});
      key(b, mid, {half.x, half.y, turn, k, k});
      key(b, t1, {to.x, to.y, turn, k * 0.3f, k * 0.3f});
      fade(slot(b, pic, tintOf(tint)), t0, mid, t1);
    }
  }

  // A picture that pops up from `from` to `to` times its size while turning and fading.
  void pop(const AttachmentData& pic, uint32_t tint, float from, float to, float turn, float t0,
           float t1, float hold = 0.4f) {
    int b = bone(BonePose{0, 0, 0, from, from});
    float peak = t0 + (t1 - t0) * 0.25f;
    key(b, t0, {0, 0, 0, from, from});
    key(b, peak, {0, 0, turn * 0.6f, to * 1.08f, to * 1.08f});
    key(b, t1, {0, 0, turn, to, to});
    fade(slot(b, pic, tintOf(tint)), t0, t0 + (t1 - t0) * hold, t1);
  }

  SkeletonRef done() {
    s_.animations[a_.name] = std::move(a_);
    return std::make_shared<const SkeletonData>(std::move(s_));
  }

 private:
  int bone(BonePose setup) {
    s_.bones.push_back(BoneData{"fx" + std::to_string(s_.bones.size()), 0, setup});
    return int(s_.bones.size()) - 1;
  }
  int slot(int bone, const AttachmentData& pic, Color tint) {
    std::string name = "fx" + std::to_string(s_.slots.size());
    s_.slots.push_back(SlotData{name, bone, name, tint});
    s_.attachments.push_back({{name, pic}});
    return int(s_.slots.size()) - 1;
  }
  void key(int bone, float t, BonePose p) { a_.bones[bone].push_back(BoneKey{t, p}); }
  // Hidden until t0, full until `hold`, gone at t1.
  void fade(int slot, float t0, float hold, float t1) {
    auto& keys = a_.alpha[slot];
    if (t0 > 0) keys.push_back({0, 0}), keys.push_back({t0 - 0.005f, 0});
    keys.push_back({t0, 1});
    keys.push_back({hold, 1});
    keys.push_back({t1, 0});
  }

  const Pictures& p_;
  SkeletonData s_;
  AnimationData a_;
};

SkeletonRef buildOne(const std::string& name, const Pictures& p) {
  if (name == "attack_1") {
    Fx fx(name, 0.2f, p);
    fx.pop(p.flash, 0xffffff, 0.5f, 1.1f, 0, 0, 0.14f, 0.2f);
    fx.arc(0xd8ecff, -30, 70, 0.95f, 0, 0.18f);
    fx.sparks(p.spark, 0xffffff, 4, 70, 0.02f, 0.18f, 1, 0.7f);
    return fx.done();
  }
  if (name == "attack_2") {
    Fx fx(name, 0.2f, p);
    fx.pop(p.flash, 0x6ad0ff, 0.5f, 1.2f, 0, 0, 0.15f, 0.2f);
    fx.arc(0x4aa8ff, -35, 70, 1.0f, 0, 0.17f);
    fx.arc(0x8ae0ff, 145, 60, 0.8f, 0.03f, 0.19f);
    fx.sparks(p.spark, 0xa0e4ff, 5, 80, 0.02f, 0.18f, 2, 0.8f);
    return fx.done();
  }
  if (name == "attack_3") {
    Fx fx(name, 0.2f, p);
    fx.pop(p.flash, 0xffd34a, 0.5f, 1.3f, 0, 0, 0.15f, 0.2f);
    fx.arc(0xffc02a, -25, 80, 1.05f, 0, 0.18f);
    fx.sparks(p.spark, 0xffe27a, 6, 95, 0.02f, 0.19f, 3, 0.9f);
    return fx.done();
  }
  if (name == "attack_4") {
    Fx fx(name, 0.2f, p);
    fx.pop(p.flash, 0x9ae8ff, 0.5f, 1.3f, 0, 0, 0.15f, 0.2f);
    fx.arc(0xb070ff, -40, 80, 1.1f, 0, 0.18f);
    fx.sparks(p.shard, 0x8fe8ff, 7, 100, 0.01f, 0.19f, 4, 1.0f);
    fx.sparks(p.spark, 0xe0c0ff, 3, 60, 0.04f, 0.19f, 5, 0.7f);
    return fx.done();
  }
  if (name == "attack_5") {
    Fx fx(name, 0.2f, p);
    fx.pop(p.flash, 0xff6a20, 0.6f, 1.5f, 0, 0, 0.16f, 0.25f);
    fx.arc(0xff5a1a, -30, 85, 1.15f, 0, 0.18f);
    fx.arc(0xffb030, -30, 60, 0.8f, 0.02f, 0.19f, false);
    fx.sparks(p.ember, 0xffa030, 8, 100, 0.01f, 0.2f, 6, 1.1f, 40);
    return fx.done();
  }
  if (name == "critical_1") {
    Fx fx(name, 0.5f, p);
    fx.pop(p.flash, 0xffe27a, 0.6f, 2.0f, 0, 0, 0.3f, 0.3f);
    fx.pop(p.ring, 0xffd34a, 0.3f, 1.6f, 0, 0.02f, 0.36f, 0.2f);
    fx.pop(p.burst, 0xffc02a, 0.2f, 1.15f, 30, 0, 0.48f, 0.55f);
    fx.arc(0xff3a2a, -45, 80, 1.2f, 0, 0.3f);
    fx.arc(0xff6a3a, 45, 80, 1.2f, 0.06f, 0.36f);
    fx.sparks(p.spark, 0xffe27a, 10, 150, 0.02f, 0.42f, 7, 1.2f);
    return fx.done();
  }
  if (name == "critical_2") {
    Fx fx(name, 0.53f, p);
    fx.pop(p.rays, 0xff7a2a, 0.6f, 1.3f, 45, 0, 0.5f, 0.5f);
    fx.pop(p.flash, 0xffd34a, 0.8f, 2.6f, 0, 0, 0.34f, 0.3f);
    fx.pop(p.ring, 0xff4a2a, 0.3f, 1.9f, 0, 0.02f, 0.34f, 0.2f);
    fx.pop(p.ring, 0xffd34a, 0.3f, 1.6f, 0, 0.12f, 0.44f, 0.2f);
    fx.pop(p.burst, 0xff3a2a, 0.2f, 1.45f, -25, 0, 0.5f, 0.55f);
    fx.pop(p.burst, 0xffe27a, 0.2f, 0.9f, 35, 0.03f, 0.5f, 0.55f);
    fx.arc(0xff2a1a, -45, 90, 1.4f, 0, 0.3f);
    fx.arc(0xffa030, 45, 90, 1.4f, 0.05f, 0.35f);
    fx.sparks(p.spark, 0xfff0a0, 12, 190, 0.02f, 0.46f, 8, 1.3f);
    fx.sparks(p.ember, 0xff7a2a, 8, 140, 0.05f, 0.5f, 9, 1.2f, 30);
    return fx.done();
  }
  return nullptr;
}

}  // namespace

std::vector<SkeletonRef> buildEffects() {
  const Pictures p = drawPictures();
  std::vector<SkeletonRef> all;
  for (const char* name : kEffectNames) all.push_back(buildOne(name, p));
  return all;
}

// The field stage builds every effect's pool at once: the first request builds them all.
SkeletonRef effect(const std::string& name) {
  static const std::map<std::string, SkeletonRef> all = [] {
    std::map<std::string, SkeletonRef> m;
    auto built = buildEffects();
    for (size_t i = 0; i < built.size(); ++i) m[kEffectNames[i]] = built[i];
    return m;
  }();
  auto it = all.find(name);
  if (it == all.end()) throw std::out_of_range("no hit effect named \"" + name + "\"");
  return it->second;
}

}  // namespace gi::art
