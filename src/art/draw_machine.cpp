// The helmet draw's machine: a cabinet with a glass globe of grade-coloured orbs, a lever
// on its side, two lamps and a hatch. "BG" pulls the lever, shakes the cabinet while the
// orbs tumble, swells the globe and lights the hatch, then comes to rest as it began.
#include <mutex>
#include <string>

#include "art/art.h"
#include "art/avatar_kit.h"
#include "art/ui_kit.h"

namespace gi::art {
namespace {

using uikit::kGold;
using uikit::kGoldDark;
using uikit::kGoldLight;
using uikit::kInk;

// Picture units. The globe's bone sits at 190 + 125 - 10 = 305 above the base, so the glass dips
// 10 units below the cabinet's top edge, behind which the collar is painted.
constexpr float kGlobeR = 125;
constexpr float kCabinetH = 190;
constexpr float kAnimation = 3;

// Both the cabinet's stripe and the orbs index this with a fixed 5, so a colour added or removed
// means changing those too.
const Rgba kOrbColours[] = {rgb(0x5aa8ff), rgb(0x52d184), rgb(0xb574ff), rgb(0xffa02e),
                            rgb(0xff4a5a)};

// The origin is the middle of the base and y runs downwards, so the body spans -190 to 0.
void cabinet(Canvas& cv) {
  const RRect body{{0, -kCabinetH / 2}, 160, kCabinetH / 2, 26};
  // Each outline is the same shape grown and filled with ink first; the fill on top leaves a
  // 3-unit rim. Swapping the two would hide the fill.
  cv.fill(grow(body, 3), kInk);
  cv.fill(body, Linear{{0, -kCabinetH}, {0, 0}, rgb(0x6a4aa0), rgb(0x2e2050)});
  // Gold bands top and bottom, and the collar the globe sits in.
  cv.fill(RRect{{0, -kCabinetH + 14}, 150, 9, 6}, Linear{{0, -kCabinetH + 5}, {0, -kCabinetH + 23}, kGoldLight, kGoldDark});
  cv.fill(RRect{{0, -12}, 156, 8, 6}, Linear{{0, -20}, {0, -4}, kGold, kGoldDark});
  const Ellipse collar{{0, -kCabinetH - 4}, 92, 18};
  cv.fill(grow(collar, 3), kInk);
  cv.fill(collar, Linear{{0, -kCabinetH - 22}, {0, -kCabinetH + 14}, kGoldLight, kGoldDark});
  // The hatch the helmet comes out of.
  const RRect hatch{{0, -62}, 54, 34, 14};
  cv.fill(grow(hatch, 4), kInk);
  cv.fill(grow(hatch, 2), kGold);
  cv.fill(hatch, Linear{{0, -96}, {0, -28}, rgb(0x0c0814), rgb(0x2a1e3c)});
  // A stripe of the five grade colours, and the unlit lamp sockets.
  for (int i = 0; i < 5; ++i) {
    const float x = -60 + float(i) * 30;
    cv.fill(Circle{{x, -126}, 9}, kInk);
    cv.fill(Circle{{x, -126}, 7}, Radial{{x - 2, -128}, 8, lighter(kOrbColours[i], 0.6f), kOrbColours[i]});
  }
  // The sockets must stay in line with the lamp bones at (-110, 160) and (110, 160), whose y
  // counts upwards.
  for (float x : {-110.f, 110.f}) {
    cv.fill(Circle{{x, -160}, 15}, kInk);
    cv.fill(Circle{{x, -160}, 12}, rgb(0x4a3a30));
  }
  gloss(cv, Ellipse{{-96, -150}, 30, 8, -0.2f}, 0.25f);
}

void orbs(Canvas& cv) {
  // Scattered in the lower part of the globe; the bone turns them about its centre.
  const V at[] = {{-62, 40}, {-12, 62}, {44, 48}, {78, 4}, {-80, -8}, {10, 14},
                  {-36, -40}, {40, -34}, {-4, -78}, {70, -56}, {-70, 70}, {24, 88}};
  // Turning keeps each orb's distance from the centre. The farthest, at (-70, 70), reaches 99 + 22
  // + 2 = 123, just inside the globe's radius of 125.
  for (size_t i = 0; i < std::size(at); ++i) {
    const Rgba c = kOrbColours[i % 5];
    const float r = 19 + float(i % 3) * 3;
    cv.fill(Circle{at[i], r + 2}, inkOf(c));
    cv.fill(Circle{at[i], r}, Radial{at[i] - V{r * 0.35f, r * 0.35f}, r * 1.3f, lighter(c, 0.55f), darker(c, 0.2f)});
    cv.fill(Circle{at[i] - V{r * 0.35f, r * 0.4f}, r * 0.25f}, rgb(0xffffff, 0.7f), 2);
  }
}

// The glass is mostly transparent, because this picture lies over the orbs and they have to show
// through.
void globe(Canvas& cv) {
  cv.fill(ring(Circle{{0, 0}, kGlobeR}, 4), kInk);
  cv.fill(Circle{{0, 0}, kGlobeR - 2}, Radial{{-30, -40}, kGlobeR * 1.2f, rgb(0xd8f0ff, 0.16f), rgb(0x8ac8ff, 0.32f)});
  cv.fill(ring(Circle{{0, 0}, kGlobeR - 6}, 3), rgb(0xffffff, 0.25f), 2);
  gloss(cv, Ellipse{{-52, -60}, 34, 18, -0.7f}, 0.55f);
  gloss(cv, Ellipse{{62, 50}, 10, 6, -0.7f}, 0.3f);
}

// Drawn about its own origin; build() lifts it by 125 - 4 = 121 onto the globe's bone, so it rises
// with the globe's swell.
void cap(Canvas& cv) {
  const RRect c{{0, 0}, 44, 16, 10};
  cv.fill(grow(c, 3), kInk);
  cv.fill(c, Linear{{0, -16}, {0, 16}, kGoldLight, kGoldDark});
  cv.fill(Circle{{0, -26}, 13}, kInk);
  cv.fill(Circle{{0, -26}, 10.5f}, Radial{{-3, -29}, 12, rgb(0xfff6c8), kGold});
}

void lever(Canvas& cv) {
  // From the pivot (origin) straight up.
  cv.fill(Capsule{{0, 0}, {0, -92}, 7, 6}, kInk);
  cv.fill(Capsule{{0, 0}, {0, -92}, 4.5f, 3.5f}, Linear{{-5, 0}, {5, 0}, rgb(0xe8ecf4), rgb(0x8a90a0)});
  cv.fill(Circle{{0, -100}, 19}, kInk);
  cv.fill(Circle{{0, -100}, 16}, Radial{{-5, -106}, 18, rgb(0xff9a8a), rgb(0xd8303a)});
  cv.fill(Circle{{-5, -106}, 4}, rgb(0xffffff, 0.7f), 2);
  cv.fill(Circle{{0, 0}, 14}, kInk);
  cv.fill(Circle{{0, 0}, 11}, Linear{{0, -11}, {0, 11}, kGoldLight, kGoldDark});
}

void lamp(Canvas& cv) {
  cv.fill(Circle{{0, 0}, 26}, rgb(0xffe070, 0.45f), 16);
  cv.fill(Circle{{0, 0}, 12}, Radial{{-3, -3}, 13, rgb(0xfffbe0), rgb(0xffc23a)});
}

void hatchGlow(Canvas& cv) {
  cv.fill(Circle{{0, 0}, 70}, rgb(0xfff0a0, 0.55f), 60);
  cv.fill(Ellipse{{0, 0}, 50, 28}, rgb(0xffffff, 0.9f), 18);
}

// These values serve as parent numbers, as indexes into the bone list and as keys of the
// animation's bone tracks, so their order must match the list in build().
enum Bone { Root, Body, Globe, Orbs, Lever, Hatch, LampL, LampR };

BonePose at(float x, float y, float rot = 0, float s = 1) { return {x, y, rot, s, s}; }

SkeletonRef build() {
  auto d = std::make_shared<SkeletonData>();
  d->name = "draw_machine";
  d->pixelsPerUnit = 1;
  // A child's position is relative to its parent: everything under Body shakes with it, and the
  // orbs also swell with the globe.
  d->bones = {{"root", -1, at(0, 0)},
              {"body", Root, at(0, 0)},
              {"globe", Body, at(0, kCabinetH + kGlobeR - 10)},
              {"orbs", Globe, at(0, 0)},
              {"lever", Body, at(158, 112)},
              {"hatch", Body, at(0, 62)},
              {"lampL", Body, at(-110, 160)},
              {"lampR", Body, at(110, 160)}};
  struct Piece {
    const char* slot;
    int bone;
    Drawn picture;
    float alpha;
  };
  // Listed back to front: the lever goes behind the cabinet, the orbs behind the glass. The hatch
  // glow starts with alpha 0 and shows only while "BG" raises it.
  const Piece pieces[] = {
      {"lever", Lever, drawn("machine_lever", {-22, -122, 22, 16}, lever), 1},
      {"cabinet", Body, drawn("machine_cabinet", {-168, -kCabinetH - 26, 168, 4}, cabinet), 1},
      {"orbs", Orbs, drawn("machine_orbs", {-110, -110, 110, 110}, orbs), 1},
      {"globe", Globe, drawn("machine_globe", {-kGlobeR - 4, -kGlobeR - 4, kGlobeR + 4, kGlobeR + 4}, globe), 1},
      {"cap", Globe, drawn("machine_cap", {-48, -42, 48, 20}, cap), 1},
      {"lampL", LampL, drawn("machine_lamp", {-30, -30, 30, 30}, lamp), 1},
      {"lampR", LampR, drawn("machine_lamp", {-30, -30, 30, 30}, lamp), 1},
      {"hatchGlow", Hatch, drawn("machine_hatch_glow", {-76, -76, 76, 76}, hatchGlow), 0},
  };
  // Slots and attachment sets are pushed in step, so both lists share one index; the slot's name
  // doubles as its attachment's name.
  for (const Piece& p : pieces) {
    Color c{1, 1, 1, p.alpha};
    d->slots.push_back({p.slot, p.bone, p.slot, c});
    AttachmentData a = attachAt(p.picture);
    if (std::string(p.slot) == "cap") a.y += kGlobeR - 4;  // on top of the globe
    d->attachments.push_back({{p.slot, a}});
  }

  AnimationData bg;
  bg.name = "BG";
  bg.duration = kAnimation;
  const BonePose lever0 = d->bones[Lever].setup;
  // A key holds a whole pose, so it starts from the setup pose; a bare rotation would throw the
  // lever from (158, 112) to the body's origin.
  auto leverAt = [&](float t, float rot) {
    BonePose p = lever0;
    p.rotation = rot;
    return BoneKey{t, p};
  };
  bg.bones[Lever] = {leverAt(0, 0), leverAt(0.25f, -60), leverAt(0.6f, -60), leverAt(0.95f, 0)};
  // The cabinet rattles sideways (a level sprite stays crisp) while the orbs tumble.
  auto& body = bg.bones[Body];
  // Two equal keys hold the cabinet still while the lever goes down.
  body.push_back({0, at(0, 0)});
  body.push_back({0.45f, at(0, 0)});
  // Keys run from 0.5 to 0.5 + 17 * 0.09 = 2.03, alternating 6 units right and left, before the
  // return to centre at 2.2.
  for (int i = 0; i < 18; ++i) {
    const float s = i % 2 ? -1.f : 1.f;
    body.push_back({0.5f + float(i) * 0.09f, at(6 * s, 0)});
  }
  body.push_back({2.2f, at(0, 0)});
  body.push_back({kAnimation, at(0, 0)});
  auto& turn = bg.bones[Orbs];
  // Eight steps of -135 degrees make -1080, three whole turns, so the orbs finish at 2.3 looking
  // as they started and then hold.
  for (int i = 0; i <= 8; ++i) turn.push_back({0.3f + float(i) * 0.25f, at(0, 0, -135 * float(i))});
  turn.push_back({kAnimation, at(0, 0, -1080)});
  const BonePose globe0 = d->bones[Globe].setup;
  auto globeAt = [&](float t, float s) {
    BonePose p = globe0;
    p.scaleX = p.scaleY = s;
    return BoneKey{t, p};
  };
  bg.bones[Globe] = {globeAt(0, 1), globeAt(2.2f, 1), globeAt(2.45f, 1.07f), globeAt(2.7f, 1)};
  const BonePose hatch0 = d->bones[Hatch].setup;
  auto hatchAt = [&](float t, float s) {
    BonePose p = hatch0;
    p.scaleX = p.scaleY = s;
    return BoneKey{t, p};
  };
  // The glow is already invisible at 2.95, so its shrinking from 2.2 back to 1 is not seen.
  bg.bones[Hatch] = {hatchAt(0, 1), hatchAt(2.1f, 1), hatchAt(2.7f, 1.9f), hatchAt(2.95f, 2.2f),
                     hatchAt(kAnimation, 1)};
  // Alpha tracks are keyed by slot index, unlike the bone tracks above.
  const int glow = d->slotIndex("hatchGlow");
  bg.alpha[glow] = {{0, 0}, {2.1f, 0}, {2.55f, 1}, {2.8f, 0.8f}, {2.95f, 0}};
  // The lamps blink in turn.
  for (int side = 0; side < 2; ++side) {
    // Adding the side gives the lamps opposite values: at step 0 the left is 0 and the right 1.
    // The last step falls at 2.8, and the closing key returns both to their setup alpha of 1.
    auto& keys = bg.alpha[d->slotIndex(side ? "lampR" : "lampL")];
    for (int i = 0; i <= 20; ++i)
      keys.push_back({float(i) * 0.14f, float((i + side) % 2)});
    keys.push_back({kAnimation, 1});
  }
  d->animations["BG"] = bg;
  return d;
}

}  // namespace

SkeletonRef drawMachine() {
  static std::once_flag once;
  static SkeletonRef made;
  // Concurrent first callers wait for a single build, and later calls share its result. If build()
  // throws, the flag stays unset and the next call tries again.
  std::call_once(once, [] { made = build(); });
  return made;
}

}  // namespace gi::art
