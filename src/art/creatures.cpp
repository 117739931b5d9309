// The normal dungeon's creatures: twelve families, each varied per index by
// palette, eyes, mouth, horns, proportions and one trimming.
#include "art/monster_kit.h"

namespace gi::art {
namespace {

// The figures mix positions relative to kCx with literal pixel positions. The wolf's body is
// centred on kCx + 28 while its head sits at x = 112, so a change to kMonsterSize alone would pull
// such figures apart.
constexpr float kCx = kMonsterSize / 2.f;
const Rgba kWhite = rgb(0xffffff);

// Places one of three horn sets round top, and none for a horns value outside 1 to 3. The y axis
// points down, so -kPi / 2 is straight up. The pair uses -0.62 and -0.38 of kPi, each 0.12 off
// vertical, and flips the sign of the sixth argument so the two sides mirror. The thickness
// follows l, which lets callers resize a horn with one number.
void hornsOn(Canvas& cv, const Look& k, V top, float span, float l, Rgba c) {
  switch (k.horns) {
    case 1:
      horn(cv, top + V{-span, 0}, -kPi * 0.62f, l, l * 0.28f, -0.9f, c);
      horn(cv, top + V{span, 0}, -kPi * 0.38f, l, l * 0.28f, 0.9f, c);
      break;
    case 2:
      horn(cv, top, -kPi * 0.5f - 0.25f, l * 1.1f, l * 0.3f, 0.5f, c);
      break;
    case 3:
      horn(cv, top + V{-span * 0.8f, 4}, -kPi * 0.5f - 0.2f, l * 0.55f, l * 0.2f, -0.3f, c);
      horn(cv, top + V{span * 0.8f, 4}, -kPi * 0.5f + 0.2f, l * 0.55f, l * 0.2f, 0.3f, c);
      break;
    default:
      break;
  }
}

// 0: a glossy blob.
Anchor slime(Canvas& cv, const Look& k) {
  // The Look is const, so the draws advance a local copy and drawing the same Look again repeats
  // the same figure. The order of the draws is part of the result: a new draw placed ahead of the
  // others changes all that follow it.
  Dice d = k.dice;
  float w = d.range(200, 240), h = d.range(165, 200);
  float tip = k.extra == 1 ? 0.35f : d.range(0, 0.15f);
  V base{kCx, kGround - 6};
  float tr = w * 0.12f;
  // The dome is the upper half of an ellipse centred on the base line, so its height is the full
  // h. The small circle is lowered by its own radius to put its top exactly h * (1 + tip) above
  // the base. With w = 200, h = 180 and tip = 0.35, tr is 24, the centre is 219 above the base and
  // the top 243 above it.
  auto body = blend(clip(Ellipse{base, w / 2, h}, HalfPlane{base, V{0, 1}}),
                    Circle{{kCx, base.y - h * (1 + tip) + tr}, tr}, 36);
  V mid{kCx, kGround - h * 0.5f};
  groundShadow(cv, {kCx, kGround - 2}, w * 0.55f, 14);
  inked(cv, body, Shade{k.body, mid, w * 0.5f, 0.35f, 0.3f, 0.2f}, inkOf(k.body), 5);
  // The bubbles lie low in the body, at most 0.4 h above the ground, and are painted after the
  // body because later fills cover earlier ones. The features that follow then cover any bubble
  // they meet.
  if (k.extra == 2)
    for (int i = 0; i < 5; ++i)
      cv.fill(ring(Circle{{kCx + d.range(-w * 0.3f, w * 0.3f), kGround - d.range(20, h * 0.4f)},
                          d.range(6, 13)},
                   2.5f),
              withAlpha(lighter(k.body, 0.6f), 0.6f));
  for (float s : {-1.f, 1.f})
    cv.fill(Circle{{kCx + s * w * 0.44f, kGround - 8}, 10}, darker(k.body, 0.08f));
  gloss(cv, Ellipse{{kCx - w * 0.2f, kGround - h * 0.78f}, w * 0.12f, h * 0.08f, -0.5f}, 0.7f);
  cv.fill(Circle{{kCx - w * 0.34f, kGround - h * 0.55f}, 6}, withAlpha(kWhite, 0.7f));
  // The face is set left of the middle to suggest a slight turn. The wolf's snout, the beetle's
  // and dragon's heads and the bird's beak point the same way, so a figure changed to face right
  // would stand out from the rest.
  V face{kCx - 12, kGround - h * 0.45f};
  eyes(cv, face, 62, 20, k.eyeStyle, k.eye);
  mouth(cv, face + V{0, 38}, 40, k.mouthStyle);
  blush(cv, face + V{-52, 22}, 13);
  blush(cv, face + V{52, 22}, 13);
  // Repeats the height used for the tip circle in body. Both must change together, or the horns,
  // the sprout and the returned anchor leave the tip of the blob.
  float top = kGround - 6 - h * (1 + tip);
  hornsOn(cv, k, {kCx, top + 18}, 40, 48, k.accent);
  if (k.extra == 3) {  // a sprout
    cv.fill(Capsule{{kCx, top + 6}, {kCx + 4, top - 18}, 3, 3}, rgb(0x3f7a2a));
    part(cv, Ellipse{{kCx + 22, top - 24}, 20, 10, -0.5f}, rgb(0x6cc04a), 3);
    part(cv, Ellipse{{kCx - 14, top - 20}, 15, 8, 0.5f}, rgb(0x6cc04a), 3);
  }
  return {{kCx, top + 10}, w * 0.45f};
}

// 1: a round bat with scalloped wings.
Anchor bat(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  V c{kCx, 150};
  float r = d.range(56, 66);
  float span = d.range(140, 156);
  groundShadow(cv, {kCx, kGround - 4}, 80, 10, 0.2f);
  Rgba wing = darker(k.body, 0.25f);
  // Multiplying each x offset by s builds the left wing at -1 and the right wing at 1 from one set
  // of numbers.
  for (float s : {-1.f, 1.f}) {
    std::vector<V> pts{c + V{s * r * 0.6f, -r * 0.4f}, c + V{s * span * 0.6f, -r * 1.1f},
                       c + V{s * span, -r * 0.7f}};
    // The lower edge runs from the wing tip to a point beside the body in three equal steps. With
    // r = 60 and span = 150 the x offsets are 150, 114, 78 and 42, and the y offsets -42, -20, 2
    // and 24. The end b of one step is the start a of the next.
    for (int i = 1; i <= 3; ++i) {
      V a = c + V{s * (span - (span - r * 0.7f) * float(i - 1) / 3),
                  -r * 0.7f + r * 1.1f * float(i - 1) / 3};
      V b =
          c + V{s * (span - (span - r * 0.7f) * float(i) / 3), -r * 0.7f + r * 1.1f * float(i) / 3};
      // The control point lies 14 above the middle of the step and 4 towards the body, so each arc
      // bows up into the wing and leaves a downward point between scallops.
      V ctl = lerp(a, b, 0.5f) + V{-s * 4, -14};
      auto arc = curve(a, ctl, b, 5);
      // The first arc point is skipped because pts already ends there, either at the wing tip or
      // at the end of the previous arc.
      pts.insert(pts.end(), arc.begin() + 1, arc.end());
    }
    Poly wingShape(pts);
    inked(cv, wingShape, Linear{c, c + V{s * span, 0}, wing, lighter(wing, 0.15f)}, inkOf(k.body),
          4);
    // The wing bones end at the two inner scallop points, found with the same formula as b above.
    // A change to the wing's lower edge has to be made in both places.
    for (int i = 1; i <= 2; ++i) {
      V to =
          c + V{s * (span - (span - r * 0.7f) * float(i) / 3), -r * 0.7f + r * 1.1f * float(i) / 3};
      cv.fill(Capsule{c + V{s * span * 0.6f, -r * 1.05f}, to, 2.5f, 1.5f}, inkOf(k.body));
    }
  }
  for (float s : {-1.f, 1.f})
    part(cv,
         Poly{c + V{s * r * 0.2f, -r * 0.7f}, c + V{s * r * 0.85f, -r * 1.5f},
              c + V{s * r * 0.8f, -r * 0.35f}},
         k.body, 4);
  // The body is painted after the wings and ears, so it hides their roots and they need no exact
  // joint with the circle.
  part(cv, Circle{c, r}, k.body, 4);
  cv.fill(clip(Ellipse{c + V{0, r * 0.45f}, r * 0.55f, r * 0.45f}, Circle{c, r}),
          lighter(k.accent, 0.3f));
  for (float s : {-1.f, 1.f})
    part(cv, Ellipse{c + V{s * 18, r + 6}, 9, 12}, darker(k.body, 0.2f), 3);
  gloss(cv, Ellipse{c + V{-r * 0.45f, -r * 0.5f}, r * 0.25f, r * 0.14f, -0.6f});
  eyes(cv, c + V{-8, -6}, 48, 17, k.eyeStyle, k.eye);
  mouth(cv, c + V{-8, 26}, 34, k.extra == 0 ? MouthStyle::Fangs : k.mouthStyle);
  hornsOn(cv, k, c + V{0, -r + 8}, 22, 34, k.accent);
  return {c + V{0, -r + 4}, r * 1.2f};
}

// 2: a big-eared goblin with a club.
Anchor goblin(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  Rgba skin = k.body, cloth = k.accent;
  // Builds: 0 plain, 1 a squat brute with a big club, 2 a lanky one with a spear.
  const int form = k.variant % 3;
  // RRect takes half extents, so bw and bh are half the body's width and height. The arms, belt
  // and legs are placed from them, which keeps the parts attached in all three builds.
  const float bw = form == 1 ? 62 : form == 2 ? 38 : 50;
  const float by = form == 2 ? 206 : 215, bh = form == 2 ? 50 : 44;
  const float hx = form == 1 ? 1.12f : 1.f;  // head scale
  groundShadow(cv, {kCx, kGround - 4}, 90, 12);
  for (float s : {-1.f, 1.f}) {
    float lx = kCx + s * (bw * 0.5f - 1);
    // Only the top of the leg follows the build, at 238 for the lanky one and 241 for the others.
    // The lower end stays at 284, so the feet keep to the same ground line.
    part(cv, Capsule{{lx, by + bh - 18}, {lx + s * 4, 284}, 13, 12}, skin, 4);
    part(cv, Ellipse{{lx + s * 4 - 8, 290}, 22, 11}, rgb(0x6b4a2f), 4);
  }
  // Back arm, body and belt.
  part(cv, Capsule{{kCx + bw - 4, by - 25}, {kCx + bw + 16, by + 25}, 13, 12}, skin, 4);
  part(cv, RRect{{kCx, by}, bw, bh, 24}, cloth, 4);
  cv.fill(RRect{{kCx, by + bh * 0.48f}, bw, 7, 3}, rgb(0x5b3a1e));
  cv.fill(RRect{{kCx - 6, by + bh * 0.48f}, 9, 8, 2}, rgb(0xe8c04a));
  // Front arm with a club, a spear or a dagger.
  V hand{kCx - bw - 12, by + 11};
  // The trimming is tested before the build, so a dagger replaces the club or the spear. Variant 5
  // is a lanky build (5 % 3 = 2), but its extra from creatureLook is (5 + 2) % 4 = 3, so it
  // carries the dagger.
  if (k.extra == 3) {
    V tip = hand + V{-50, -50};
    inked(cv, Poly{hand + V{-6, 4}, hand + V{4, -6}, tip},
          Linear{hand, tip, rgb(0xc8d0da), rgb(0xffffff)}, rgb(0x39404a), 3);
  } else if (form == 2) {
    Rgba wood = rgb(0x9a6a3c);
    V top = hand + V{-8, -140}, foot = hand + V{6, 52};
    inked(cv, Capsule{foot, top, 5, 5}, Shade{wood, hand, 80}, inkOf(wood), 3);
    inked(cv, Poly{top + V{-11, 6}, top + V{0, -34}, top + V{11, 6}},
          Linear{top, top + V{0, -34}, rgb(0xc8d0da), rgb(0xffffff)}, rgb(0x39404a), 3);
  } else {
    // The factor stretches both the reach and the thick end of the club. For the brute the tip
    // moves from (-34, -86) to about (-44, -112) from the hand, and the radius there grows from 18
    // to 23.4.
    float fat = form == 1 ? 1.3f : 1.f;
    V tip = hand + V{-34, -86} * fat;
    Rgba wood = rgb(0x9a6a3c);
    inked(cv, Capsule{hand + V{6, 10}, tip, 7, 18 * fat}, Shade{wood, lerp(hand, tip, 0.6f), 50},
          inkOf(wood), 4);
    // The spikes start at 0.6, 0.75 and 0.9 of the way from hand to tip, so they follow the club
    // when fat lengthens it. They are skipped with the spear and the dagger, which take the other
    // branches.
    if (k.extra == 1)
      for (int i = 0; i < 3; ++i)
        cv.fill(Poly{lerp(hand, tip, 0.6f + 0.15f * float(i)) + V{-14, 0},
                     lerp(hand, tip, 0.6f + 0.15f * float(i)) + V{-30, -6},
                     lerp(hand, tip, 0.65f + 0.15f * float(i)) + V{-14, -6}},
                rgb(0xd8d8d8));
  }
  // The arm and fist come after the weapon, so the hand closes over the grip.
  part(cv, Capsule{{kCx - bw + 6, by - 27}, hand, 13, 13}, skin, 4);
  part(cv, Circle{hand, 14}, skin, 4);
  // Head with long ears (short and drooping on the brute, tall on the lanky one).
  V h{kCx, form == 1 ? 140.f : form == 2 ? 112.f : 128.f};
  // Just one range is drawn whichever build is chosen, so the choice of ear length leaves the
  // number of draws unchanged.
  float ear = form == 1 ? d.range(28, 38) : form == 2 ? d.range(70, 84) : d.range(52, 70);
  // The ear tip sits at -34 - ear * lift from the head's centre. A lanky ear of 80 gives -94, well
  // above the head, while a brute's ear of 30 with the negative lift gives -31, which makes it
  // droop.
  float lift = form == 1 ? -0.1f : form == 2 ? 0.75f : 0.3f;
  for (float s : {-1.f, 1.f})
    part(cv,
         Poly{h + V{s * 48 * hx, -18}, h + V{s * (58 * hx + ear), -34 - ear * lift},
              h + V{s * 52 * hx, 14}},
         skin, 4);
  part(cv, Ellipse{h, 66 * hx, 56 * hx}, skin, 4);
  if (k.extra == 2) {  // a leather cap
    // The cap is an ellipse slightly wider than the head, 70 against 66, cut to a band. At hx = 1
    // the band ends 16 above the head's centre, right by the strap drawn next at -18.
    part(cv, clip(Ellipse{h + V{0, -8}, 70 * hx, 54 * hx}, RRect{h + V{0, -50 * hx}, 80, 34, 0}),
         rgb(0x7a4f2c), 4);
    cv.fill(Capsule{h + V{-66 * hx, -18}, h + V{66 * hx, -18}, 4, 4}, rgb(0x5b3a1e));
  }
  eyes(cv, h + V{-12, -6}, 50 * hx, 16 * hx, k.eyeStyle, k.eye);
  part(cv, Ellipse{h + V{-22, 16}, 12 * hx, 15 * hx, 0.3f}, darker(skin, 0.1f), 3);
  // A plain smile is swapped for tusks and the other mouths pass through. The ghost and the flower
  // make similar swaps to keep their character whatever the cycle in creatureLook picks.
  mouth(cv, h + V{-8, 36 * hx}, 44 * hx,
        k.mouthStyle == MouthStyle::Smile ? MouthStyle::Tusks : k.mouthStyle);
  hornsOn(cv, k, h + V{0, -50 * hx}, 26, 34, rgb(0xf1e3c8));
  return {h + V{0, -52 * hx}, 110 * hx};
}

// 3: a walking mushroom.
Anchor mushroom(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  Rgba stem = rgb(0xf3e2c4);
  float capW = d.range(112, 130), capH = d.range(88, 104);
  groundShadow(cv, {kCx, kGround - 4}, 80, 11);
  for (float s : {-1.f, 1.f})
    part(cv, Ellipse{{kCx + s * 26, 288}, 22, 12}, darker(stem, 0.35f), 4);
  part(cv, RRect{{kCx, 232}, 54, 58, 28}, stem, 4);
  for (float s : {-1.f, 1.f})
    part(cv, Capsule{{kCx + s * 50, 220}, {kCx + s * 72, 246}, 10, 9}, stem, 4);
  V face{kCx - 8, 232};
  eyes(cv, face, 44, 14, k.eyeStyle, k.eye);
  mouth(cv, face + V{0, 28}, 28, k.mouthStyle);
  blush(cv, face + V{-36, 16}, 10);
  V cc{kCx, 168};
  // The rectangle removes everything from 0.12 capH below the cap's centre to beyond the bottom of
  // the ellipse, leaving a flat rim. Its half width of 1.2 capW makes it reach past both sides.
  // The cap is painted after the stem and face and covers the top of the stem.
  auto cap =
      cut(Ellipse{cc, capW, capH}, RRect{cc + V{0, capH * 0.62f}, capW * 1.2f, capH * 0.5f, 0});
  inked(cv, cap, Shade{k.body, cc + V{0, -capH * 0.4f}, capW}, inkOf(k.body), 5);
  // This ellipse spans 0 to 0.28 capH below the centre, but clipping to the cap stops it at the
  // rim. What remains is a dark strip along the lower edge.
  cv.fill(clip(Ellipse{cc + V{0, capH * 0.14f}, capW * 0.9f, capH * 0.14f}, cap),
          darker(k.body, 0.25f));
  int spots = 4 + k.variant % 3;
  // The spots fan over the top of the cap from right to left, between -0.12 and -0.88 of kPi;
  // negative angles point up. With four spots the steps are 0.12, 0.373, 0.627 and 0.88. The count
  // is 4 to 6, so spots - 1 is never zero.
  for (int i = 0; i < spots; ++i) {
    float a = -kPi * (0.12f + 0.76f * float(i) / float(spots - 1));
    V p = cc + V{std::cos(a) * capW * 0.6f, std::sin(a) * capH * 0.62f};
    cv.fill(clip(Circle{p, d.range(11, 17)}, cap),
            k.extra == 1 ? k.accent : lighter(k.accent, 0.6f));
  }
  gloss(cv, Ellipse{cc + V{-capW * 0.45f, -capH * 0.45f}, 22, 10, -0.6f});
  if (k.extra == 2)
    for (int i = 0; i < 3; ++i)
      cv.fill(Circle{cc + V{d.range(-90, 90), d.range(-120, -100)}, d.range(3, 6)},
              withAlpha(lighter(k.body, 0.5f), 0.8f), 3);
  hornsOn(cv, k, cc + V{0, -capH + 10}, 36, 40, k.accent);
  return {cc + V{0, -capH + 6}, capW};
}

// 4: a wolf, three-quarter view, snout to the left.
Anchor wolf(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  Rgba fur = k.body, under = lighter(k.body, 0.45f);
  // Builds: 0 a raised tail, 1 a hanging bushy tail, 2 a fox with a huge tail and long ears.
  const int form = k.variant % 3;
  groundShadow(cv, {kCx + 20, kGround - 4}, 120, 12);
  // Tail and far legs first.
  std::vector<V> tail = form == 1   ? curve({248, 196}, {306, 196}, {298, 270}, 8)
                        : form == 2 ? curve({244, 204}, {316, 196}, {262, 82}, 10)
                                    : curve({248, 200}, {300, 190}, {292, 120}, 8);
  // Half a sine wave thickens the middle of the tail: the radius is 14 at both ends and peaks near
  // 14 + bush, about 34 for the fox. Each tail point gets one radius, and the tail needs at least
  // two points because of the division by size - 1.
  const float bush = form == 0 ? 8 : form == 1 ? 13 : 20;
  std::vector<float> tr;
  for (size_t i = 0; i < tail.size(); ++i)
    tr.push_back(14 + bush * std::sin(kPi * float(i) / float(tail.size() - 1)));
  part(cv, Stroke{tail, tr}, fur, 4);
  cv.fill(Circle{tail.back(), 10}, under);
  // The far legs are darker and drawn before the body, the near legs after it. This order, with
  // the 20 pixel shift between the pairs, gives the depth.
  Rgba far = darker(fur, 0.2f);
  part(cv, Capsule{{238, 236}, {246, 290}, 14, 11}, far, 4);
  part(cv, Capsule{{132, 236}, {140, 290}, 13, 11}, far, 4);
  part(cv, Ellipse{{kCx + 28, 212}, 92, 52}, fur, 4);
  // The clip repeats the body ellipse from the line above. If the body is resized, these numbers
  // must follow or the belly patch spills over the outline.
  cv.fill(clip(Ellipse{{kCx + 30, 246}, 80, 22}, Ellipse{{kCx + 28, 212}, 92, 52}), under);
  part(cv, Capsule{{218, 238}, {222, 292}, 15, 12}, fur, 4);
  part(cv, Capsule{{112, 238}, {112, 292}, 14, 12}, fur, 4);
  for (float x : {222.f, 112.f}) part(cv, Ellipse{{x - 6, 292}, 17, 8}, under, 3);
  // Chest fluff.
  std::vector<V> fluff;
  // Nine points sag from x = 96 to x = 148, and the odd ones sit 10 lower, which gives the ragged
  // edge. The two points added after the loop close the outline along the top from right to left,
  // so it doesn't cross itself.
  for (int i = 0; i <= 8; ++i) {
    float t = float(i) / 8;
    fluff.push_back(V{96 + 52 * t, 182 + 60 * std::sin(kPi * t)} + V{0, i % 2 ? 10.f : 0.f});
  }
  fluff.push_back({150, 170});
  fluff.push_back({100, 170});
  part(cv, Poly(fluff), under, 3);
  // Head.
  V h{112, 146};
  const float ear = form == 2 ? 1.4f : 1.f;
  for (float s : {-1.f, 1.f})
    part(cv,
         Poly{h + V{s * 30 - 6 * ear, -26}, h + V{s * 30 + 4, -26 - 50 * ear},
              h + V{s * 30 + 22 * ear, -30}},
         fur, 4);
  for (float s : {-1.f, 1.f})
    cv.fill(Poly{h + V{s * 30 - 1, -32}, h + V{s * 30 + 4, -32 - 30 * ear},
                 h + V{s * 30 + 14 * ear, -34}},
            rgb(0xf2a3b3));
  part(cv, Circle{h, 48}, fur, 4);
  part(cv, Ellipse{h + V{-44, 20}, 36, 22, -0.15f}, under, 4);
  part(cv, Ellipse{h + V{-76, 14}, 11, 9}, rgb(0x2a1a2e), 2);
  cv.fill(Circle{h + V{-79, 11}, 3}, withAlpha(kWhite, 0.8f));
  // The eyes are drawn one by one instead of with eyes(), because they differ in size and height.
  // Round becomes Angry so the wolf looks fierce, while the other styles are kept. The first
  // offset is the same for both, but the last argument flips its sign.
  eye(cv, h + V{-20, -10}, 12, k.eyeStyle == EyeStyle::Round ? EyeStyle::Angry : k.eyeStyle, k.eye,
      {-0.5f, 0}, 0.4f);
  eye(cv, h + V{12, -12}, 11, k.eyeStyle == EyeStyle::Round ? EyeStyle::Angry : k.eyeStyle, k.eye,
      {-0.5f, 0}, -0.4f);
  // The wolf bares fangs whatever k.mouthStyle holds.
  mouth(cv, h + V{-46, 40}, 30, MouthStyle::Fangs);
  if (k.extra == 2)  // a spiked collar
    for (int i = 0; i < 5; ++i) {
      V p = h + V{-30 + 16 * float(i), 46 + float(i % 2) * 2};
      cv.fill(Circle{p, 6}, rgb(0x8a2b2b));
      cv.fill(Poly{p + V{-4, 2}, p + V{4, 2}, p + V{0, 14}}, rgb(0xdcdcdc));
    }
  hornsOn(cv, k, h + V{0, -40}, 22, 38, k.accent);
  (void)d;
  return {h + V{0, -46}, 90};
}

// 5: a stone golem.
Anchor golem(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  Rgba stone = k.body, moss = rgb(0x6fae3c);
  // Builds: 0 a block, 1 a round boulder with stone-bead arms, 2 a tall tower with long arms.
  const int form = k.variant % 3;
  groundShadow(cv, {kCx, kGround - 4}, 120, 13);
  for (float s : {-1.f, 1.f})
    part(cv, RRect{{kCx + s * (form == 2 ? 30 : 38), 268}, form == 2 ? 22.f : 28.f, 30, 10},
         darker(stone, 0.1f), 5);
  // The boulder draws its own ellipse, yet bw still counts for it, because the cracks below scale
  // with bw / 82.
  V mid{kCx, form == 2 ? 180.f : 192.f};
  float bw = form == 2 ? 62 : 82, bh = form == 2 ? 78 : 64;
  if (form == 1)
    part(cv, Ellipse{{kCx, 196}, 94, 76}, stone, 5);
  else
    part(cv, RRect{mid, bw, bh, 24}, stone, 5);
  // Cracks.
  for (int i = 0; i < 3; ++i) {
    // The sideways spread shrinks with the body. On the tower, 60 * 62 / 82 is about 45, which
    // keeps the start of a crack inside its half width of 62.
    V a{kCx + d.range(-60, 60) * bw / 82, d.range(140, 230)};
    V b = a + V{d.range(-20, 20), d.range(12, 24)};
    V c = b + V{d.range(-16, 16), d.range(10, 20)};
    cv.fill(Stroke{{a, b, c}, {2.2f, 1.8f, 1.f}}, darker(stone, 0.45f));
  }
  // Glowing rune on the chest.
  V rune{kCx, 196};
  glow(cv, rune, 50, k.eye, 0.45f);
  // Odd variants get a four-sided rune and even ones a six-sided rune.
  cv.fill(ring(regular(rune, 20, k.variant % 2 ? 4 : 6, kPi / 4), 4), lighter(k.eye, 0.5f));
  for (float s : {-1.f, 1.f}) {
    if (form == 1) {
      // The stone beads grow as they go down, with radii 24, 28 and 32 at heights 150, 194 and
      // 238. The centres are about 44 apart, less than the sum of neighbouring radii, so they
      // overlap and read as one arm.
      for (int i = 0; i < 3; ++i)
        part(cv, Circle{{kCx + s * (100 + float(i) * 6), 150 + float(i) * 44}, 24 + float(i) * 4},
             darker(stone, 0.04f * float(i)), 5);
    } else if (form == 2) {
      part(cv, RRect{{kCx + s * 88, 178}, 24, 64, 20}, stone, 5);
      part(cv, RRect{{kCx + s * 92, 262}, 28, 30, 12}, darker(stone, 0.06f), 5);
    } else {
      part(cv, RRect{{kCx + s * 104, 196}, 32, 56, 26}, stone, 5);
      part(cv, Circle{{kCx + s * 108, 256}, 30}, darker(stone, 0.06f), 5);
    }
  }
  V h{kCx - 4, form == 1 ? 118.f : form == 2 ? 88.f : 108.f};
  if (form == 1)
    part(cv, Circle{h, 42}, lighter(stone, 0.06f), 5);
  else if (form == 2)
    part(cv, Poly{h + V{-42, 34}, h + V{-42, -14}, h + V{0, -48}, h + V{42, -14}, h + V{42, 34}},
         lighter(stone, 0.06f), 5);
  else
    part(cv, RRect{h, 48, 40, 16}, lighter(stone, 0.06f), 5);
  // The golem's eyes are fixed to Glow and its mouth is a plain bar, so eyeStyle and mouthStyle
  // have no effect here. The eye colour still matters, for the rune as well.
  eyes(cv, h + V{-4, 2}, 44, 10, EyeStyle::Glow, k.eye);
  cv.fill(RRect{h + V{-4, 26}, 18, 3, 1.5f}, darker(stone, 0.5f));
  // Lies 2 to 4 pixels inside the top edge of each head: the block reaches 40 up, the ball 42 and
  // the tower's peak 48. Moss, horns and the anchor hang from it, so they touch the stone in all
  // builds.
  float top = form == 2 ? -44 : -38;
  if (k.extra != 0) {
    for (V p : {V{kCx - 60, 132}, V{kCx + 84, 140}, h + V{-20, top}}) {
      cv.fill(Ellipse{p, 22, 9}, moss);
      cv.fill(Circle{p + V{-8, 6}, 5}, moss);
      cv.fill(Circle{p + V{10, 7}, 4}, moss);
    }
    if (k.extra == 3) cv.fill(Circle{h + V{-12, top - 8}, 6}, rgb(0xff7eb6));
  }
  hornsOn(cv, k, h + V{0, top + 2}, 30, 40, k.accent);
  return {h + V{0, top - 2}, 100};
}

// 6: a floating ghost.
Anchor ghost(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  V c{kCx, 144};
  float r = d.range(82, 92);
  float bottom = 268;
  // The four hem circles exactly fill the ghost's width of 2 r, since each is r / 2 across. With r
  // = 88, lobeR is 22 and the centres lie at -66, -22, 22 and 66 from the middle, so the outer
  // edges line up with the body's sides.
  const int lobes = 4;
  float lobeR = r / float(lobes);
  Many<Circle> hem;
  for (int i = 0; i < lobes; ++i)
    hem.items.push_back({{c.x - r + lobeR * float(2 * i + 1), bottom - lobeR}, lobeR});
  // The rectangle joins the head circle to the hem. It runs from the circle's centre down to the
  // centres of the lobes, from 144 to 246 when r = 88, so only the lower halves of the lobes show.
  // Joining all parts before inking gives a single outline with no lines inside.
  auto body =
      unite(unite(Circle{c, r},
                  RRect{{c.x, (c.y + bottom - lobeR) / 2}, r, (bottom - lobeR - c.y) / 2, 0}),
            hem);
  groundShadow(cv, {kCx, kGround - 4}, 70, 9, 0.18f);
  Rgba b = withAlpha(k.body, 0.93f);
  // The soft halo goes down before the body, so only its margin shows clearly outside the outline.
  cv.fill(grow(body, 10), withAlpha(lighter(k.body, 0.4f), 0.25f), 14);
  inked(cv, body, Shade{b, c + V{0, 30}, r * 1.2f, 0.35f, 0.25f, 0.1f},
        withAlpha(darker(k.body, 0.55f), 0.9f), 4);
  for (float s : {-1.f, 1.f}) part(cv, Ellipse{c + V{s * (r + 4), 60}, 18, 26, s * 0.6f}, b, 4);
  gloss(cv, Ellipse{c + V{-r * 0.45f, -r * 0.55f}, 22, 12, -0.7f});
  eyes(cv, c + V{-10, 4}, 56, 18, k.eyeStyle, k.eye);
  mouth(cv, c + V{-10, 44}, 36,
        k.mouthStyle == MouthStyle::Smile ? MouthStyle::Open : k.mouthStyle);
  if (k.extra == 1) {  // a chain and ball
    for (int i = 0; i < 5; ++i)
      cv.fill(
          ring(Ellipse{{c.x - r - 6 + float(i) * 8, bottom + 2 + float(i) * 7}, 6, 4, 0.6f}, 2.5f),
          rgb(0x6a6f7a));
    part(cv, Circle{{c.x - r + 42, bottom + 28}, 14}, rgb(0x50545e), 3);
  }
  // The hat takes its own path out, because horns and anchor must move to the brim. In
  // creatureLook a ghost of variant 0 gets extra (0 + 6) % 4 = 2 and horns (0 + 6 / 3) % 4 = 2.
  // Both advance with the variant, so a hat from there always comes with the single horn.
  if (k.extra == 2) {  // a witch hat
    V t = c + V{0, -r + 6};
    part(cv, Poly{t + V{-44, 0}, t + V{24, -56}, t + V{44, 0}}, rgb(0x3b2f5e), 4);
    part(cv, Ellipse{t, 62, 12}, rgb(0x3b2f5e), 4);
    cv.fill(RRect{t + V{0, -10}, 40, 7, 2}, rgb(0xc9a13b));
    hornsOn(cv, k, t, 20, 30, k.accent);
    return {t + V{0, -20}, 90};
  }
  hornsOn(cv, k, c + V{0, -r + 8}, 36, 38, k.accent);
  return {c + V{0, -r + 4}, r * 1.2f};
}

// 7: a carnivorous flower in a pot.
Anchor flower(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  Rgba leaf = rgb(k.variant % 2 ? 0x4f9d3a : 0x3f8a5a), pot = rgb(0xc46a3a);
  groundShadow(cv, {kCx, kGround - 4}, 76, 11);
  part(cv, Poly{{kCx - 56, 232}, {kCx + 56, 232}, {kCx + 42, 296}, {kCx - 42, 296}}, pot, 4);
  part(cv, RRect{{kCx, 232}, 64, 12, 6}, lighter(pot, 0.1f), 4);
  auto stem = curve({kCx, 226}, {kCx + 30, 190}, {kCx, 150}, 8);
  // A Stroke is given one radius per point. Here the list is sized from the curve, so the stem
  // keeps an even thickness if the curve's point count changes.
  part(cv, Stroke{stem, std::vector<float>(stem.size(), 9)}, leaf, 4);
  for (float s : {-1.f, 1.f}) part(cv, Ellipse{{kCx + s * 48, 196}, 40, 15, s * -0.5f}, leaf, 4);
  V h{kCx, 118};
  int petals = 6 + k.variant % 3;
  float pr = d.range(34, 42);
  for (int i = 0; i < petals; ++i) {
    // The shift of up to 0.05 radians breaks the symmetry but can't swap neighbours: even eight
    // petals are about 0.79 apart. The ellipse is turned by the same angle, so its long side
    // points away from the centre.
    float a = 2 * kPi * float(i) / float(petals) + d.range(-0.05f, 0.05f);
    V p = h + polar(a, 58);
    part(cv, Ellipse{p, pr, pr * 0.62f, a}, k.body, 4);
    cv.fill(Ellipse{p + polar(a, -6), pr * 0.5f, pr * 0.22f, a}, lighter(k.body, 0.35f));
  }
  // The disc of radius 50 covers the inner petal ends, which lie 58 - pr from the centre, between
  // 16 and 24. It must follow the petals and precede the face.
  part(cv, Circle{h, 50}, k.accent, 4);
  eyes(cv, h + V{-8, -8}, 40, 13, k.eyeStyle, k.eye);
  mouth(cv, h + V{-6, 22}, 40,
        k.mouthStyle == MouthStyle::Smile ? MouthStyle::Fangs : k.mouthStyle);
  if (k.extra == 2)
    for (int i = 0; i < 3; ++i)
      cv.fill(Circle{h + V{d.range(-80, 80), d.range(70, 100)}, 4}, withAlpha(rgb(0xfff27a), 0.9f),
              3);
  hornsOn(cv, k, h + V{0, -42}, 24, 30, k.accent);
  return {h + V{0, -90}, 120};
}

// 8: a horned beetle.
Anchor beetle(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  Rgba shell = k.body, legs = darker(k.body, 0.55f);
  groundShadow(cv, {kCx + 10, kGround - 4}, 130, 12);
  for (int i = 0; i < 3; ++i) {
    float x = 120 + 60 * float(i);
    part(cv, Stroke{{{x, 230}, {x - 18, 262}, {x - 10, 292}}, {7, 6, 4.5f}}, legs, 3);
  }
  V c{kCx + 24, 196};
  float rx = d.range(100, 112), ry = d.range(76, 88);
  // The cut starts at 0.45 ry below the centre and flattens the shell's underside. The seam drawn
  // later ends at 0.42 ry, just short of that edge.
  auto dome = cut(Ellipse{c, rx, ry}, RRect{c + V{0, ry * 0.95f}, rx * 1.2f, ry * 0.5f, 0});
  V h{78, 208};
  // Horn (or a pair of pincers).
  if (k.extra == 1) {
    // The pincers mirror about the horizontal: kPi points left, so -0.85 and 0.85 of it aim
    // up-left and down-left. Both are drawn ahead of the head, which covers their roots. The
    // beetle never calls hornsOn, so k.horns has no effect on it.
    horn(cv, h + V{-20, -10}, -kPi * 0.85f, 60, 12, 0.9f, darker(shell, 0.3f));
    horn(cv, h + V{-20, 14}, kPi * 0.85f, 60, 12, -0.9f, darker(shell, 0.3f));
  } else {
    horn(cv, h + V{-24, -12}, -kPi * 0.72f, d.range(80, 100), 16, 1.1f, darker(shell, 0.2f));
  }
  inked(cv, dome, Shade{shell, c + V{0, -ry * 0.4f}, rx, 0.45f, 0.35f, 0.15f}, inkOf(shell), 5);
  cv.fill(Capsule{c + V{-rx * 0.1f, -ry + 4}, c + V{rx * 0.05f, ry * 0.42f}, 2.5f, 2.5f},
          inkOf(shell));
  // Two of the four trimmings give spots. Clipping to the dome keeps those near the edge from
  // spilling past the outline or below the flat underside.
  if (k.extra == 2 || k.extra == 3)
    for (int i = 0; i < 6; ++i)
      cv.fill(clip(Circle{c + V{d.range(-rx * 0.7f, rx * 0.7f), d.range(-ry * 0.7f, ry * 0.2f)},
                          d.range(8, 14)},
                   dome),
              k.accent);
  gloss(cv, Ellipse{c + V{-rx * 0.4f, -ry * 0.55f}, 32, 12, -0.45f}, 0.75f);
  gloss(cv, Ellipse{c + V{rx * 0.35f, -ry * 0.55f}, 16, 7, 0.45f}, 0.5f);
  // The head sits in front of the shell so the face reads.
  part(cv, Ellipse{h + V{-4, 2}, 50, 44}, mix(shell, rgb(0x3a3048), 0.3f), 4);
  gloss(cv, Ellipse{h + V{-24, -24}, 12, 6, -0.5f}, 0.5f);
  eyes(cv, h + V{-14, -6}, 40, 14, k.eyeStyle, k.eye, {-0.6f, 0});
  mouth(cv, h + V{-18, 24}, 26, k.mouthStyle);
  return {c + V{0, -ry + 2}, rx};
}

// 9: a chubby dragonling.
Anchor dragon(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  Rgba scale = k.body, belly = rgb(0xf7dd9a), wingC = darker(k.accent, 0.1f);
  // Builds: 0 small wings, 1 big raised wings, 2 a wingless drake with a spiked back.
  const int form = k.variant % 3;
  groundShadow(cv, {kCx + 10, kGround - 4}, 110, 12);
  auto tail = form == 2 ? curve({210, 262}, {306, 282}, {298, 160}, 12)
                        : curve({210, 262}, {292, 272}, {296, 200}, 10);
  std::vector<float> tr;
  // The tail narrows evenly from a radius of 20 at the body to 5 at the end, where the
  // accent-coloured spike is set.
  for (size_t i = 0; i < tail.size(); ++i)
    tr.push_back(20 - 15 * float(i) / float(tail.size() - 1));
  part(cv, Stroke{tail, tr}, scale, 4);
  V tt = tail.back();
  part(cv, Poly{tt + V{-14, 4}, tt + V{0, -26}, tt + V{14, 4}}, k.accent, 3);
  // Back wing.
  if (form == 0)
    part(cv, Poly{{206, 170}, {290, 96}, {282, 150}, {300, 168}, {240, 206}}, wingC, 4);
  if (form == 1)
    part(cv, Poly{{206, 172}, {282, 34}, {280, 96}, {302, 104}, {290, 150}, {306, 164}, {240, 206}},
         wingC, 4);
  // Five spikes step from (178, 164) to (262, 232), each 21 right and 17 down from the last. They
  // come before the body, so it hides their lower parts.
  if (form == 2)
    for (int i = 0; i < 5; ++i) {
      V p = lerp(V{178, 164}, V{262, 232}, float(i) / 4);
      part(cv, Poly{p + V{-14, 6}, p + V{10, -24}, p + V{14, 8}}, k.accent, 3);
    }
  V c{kCx + 8, 224};
  part(cv, Ellipse{c, 74, 68}, scale, 4);
  cv.fill(clip(Ellipse{c + V{-14, 14}, 44, 52}, Ellipse{c, 74, 68}), belly);
  // The bands are clipped to the belly's own ellipse rather than the body's. If the belly moves,
  // its centre and radii must be changed here too.
  for (int i = 0; i < 4; ++i)
    cv.fill(clip(ring(Ellipse{c + V{-14, float(i) * 20 - 20}, 46, 8}, 2),
                 Ellipse{c + V{-14, 14}, 44, 52}),
            darker(belly, 0.2f));
  for (float x : {c.x - 44, c.x + 36}) part(cv, Ellipse{{x, 288}, 24, 13}, darker(scale, 0.1f), 4);
  part(cv, Capsule{c + V{-58, -10}, c + V{-74, 24}, 11, 10}, scale, 4);
  V h{122, 132};
  // Works on a copy because k is const. A value of 0 becomes the pair, so a dragon always has
  // horns, and the other sets are kept. They are drawn before the head so that it covers their
  // roots.
  Look horned = k;
  if (horned.horns == 0) horned.horns = 1;
  hornsOn(cv, horned, h + V{8, -40}, 30, 44, rgb(0xf3ead2));
  part(cv, Ellipse{h, 64, 54}, scale, 4);
  part(cv, Ellipse{h + V{-50, 18}, 34, 26}, scale, 4);
  for (float s : {0.f, 1.f}) cv.fill(Ellipse{h + V{-66 + s * 14, 12}, 3.5f, 5}, inkOf(scale));
  // Front wing.
  if (form == 0)
    part(cv, Poly{{190, 180}, {262, 116}, {252, 166}, {270, 182}, {214, 212}}, lighter(wingC, 0.1f),
         4);
  if (form == 1)
    part(cv,
         Poly{{190, 184}, {250, 52}, {252, 112}, {274, 122}, {264, 164}, {282, 180}, {214, 212}},
         lighter(wingC, 0.1f), 4);
  // The face follows the front wing. The back wing was painted before the body and the front wing
  // after it, so the body sits between the two.
  eyes(cv, h + V{-4, -8}, 46, 15, k.eyeStyle, k.eye);
  mouth(cv, h + V{-40, 36}, 28, k.mouthStyle);
  if (k.extra == 2)  // a puff of smoke
    for (int i = 0; i < 3; ++i)
      cv.fill(Circle{h + V{-84 - float(i) * 10, 20 - float(i) * 10}, 9 - float(i) * 2},
              withAlpha(rgb(0xdedede), 0.8f), 3);
  (void)d;
  return {h + V{8, -50}, 110};
}

// 10: a round bird.
Anchor bird(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  V c{kCx + 6, 188};
  float r = d.range(88, 98);
  groundShadow(cv, {kCx, kGround - 4}, 90, 11);
  Rgba legC = rgb(0xf0a030);
  for (float s : {-1.f, 1.f}) {
    V hip = c + V{s * 30, r - 10};
    cv.fill(Stroke{{hip, hip + V{0, 22}}, {5, 4}}, inkOf(legC));
    // Downward is kPi / 2 and larger angles turn left. The three toes therefore spread from 0.1 to
    // 1.1 radians to the left of straight down, the way the bird faces.
    for (float a : {-0.5f, 0.f, 0.5f})
      cv.fill(Capsule{hip + V{0, 22}, hip + V{0, 22} + polar(kPi / 2 + 0.6f + a, 14), 3.5f, 2.5f},
              inkOf(legC));
  }
  // Crest.
  V top = c + V{-14, -r + 6};
  // The middle feather sits 24 above top and the outer two 18, because 1 - abs(i) is 1 only at i =
  // 0. The body circle comes next and covers the feather roots.
  for (int i = -1; i <= 1; ++i)
    part(cv,
         Ellipse{top + V{float(i) * 16, -18 - 6 * float(1 - std::abs(i))}, 9, 24, float(i) * 0.4f},
         k.accent, 3);
  part(cv, Circle{c, r}, k.body, 4);
  cv.fill(clip(Ellipse{c + V{-16, r * 0.45f}, r * 0.6f, r * 0.5f}, Circle{c, r}),
          lighter(k.body, 0.5f));
  part(cv, Ellipse{c + V{r * 0.55f, 14}, 34, 48, -0.4f}, darker(k.body, 0.12f), 4);
  for (int i = 0; i < 3; ++i)
    cv.fill(
        Capsule{c + V{r * 0.5f, -10 + 16 * float(i)}, c + V{r * 0.75f, 8 + 16 * float(i)}, 2, 2},
        withAlpha(inkOf(k.body), 0.5f));
  // The beak stands in for a mouth, and hornsOn isn't called, so mouthStyle and horns don't change
  // the bird.
  V beak = c + V{-r * 0.62f, -6};
  part(cv, Poly{beak + V{4, -16}, beak + V{-42, 2}, beak + V{4, 16}}, rgb(0xf6b23a), 4);
  cv.fill(Capsule{beak + V{2, 1}, beak + V{-36, 2}, 1.5f, 1.5f}, rgb(0xa8611c));
  eyes(cv, c + V{-12, -30}, 50, 15, k.eyeStyle, k.eye);
  blush(cv, c + V{-62, 2}, 12);
  // The polygon cuts away the lower shell. Its upper edge zigzags between 4 above and 8 below the
  // hat's centre, making the cracked rim, and its base at 60 reaches past the ellipse's 34. The
  // anchor is then taken from the hat instead of the crest.
  if (k.extra == 2) {  // an eggshell hat
    V t = top + V{0, 4};
    part(cv,
         cut(Ellipse{t, 48, 34}, Poly{t + V{-60, 6}, t + V{-30, -4}, t + V{-10, 8}, t + V{12, -4},
                                      t + V{32, 8}, t + V{60, -4}, t + V{60, 60}, t + V{-60, 60}}),
         rgb(0xfff6e6), 3);
    return {t + V{0, -30}, 90};
  }
  return {top + V{0, -30}, 100};
}

// 11: a flame spirit.
Anchor flame(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  V c{kCx, 190};
  float r = d.range(76, 86);
  // Builds a flame of scale s round the point at, so the outer and inner flames share one shape.
  // Every length but the tongue tips' radius of 3 follows rr, including the blend width. With r =
  // 80 the middle tongue is aimed 168 above the centre at full size.
  auto flameShape = [&](float s, V at) {
    float rr = r * s;
    Many<Capsule> tongues;
    tongues.items.push_back(
        {at + V{-rr * 0.42f, -rr * 0.1f}, at + V{-rr * 0.8f, -rr * 1.45f}, rr * 0.5f, 3});
    tongues.items.push_back({at + V{0, -rr * 0.2f}, at + V{rr * 0.12f, -rr * 2.1f}, rr * 0.62f, 3});
    tongues.items.push_back(
        {at + V{rr * 0.45f, -rr * 0.1f}, at + V{rr * 0.85f, -rr * 1.3f}, rr * 0.45f, 3});
    return blend(Circle{at, rr}, tongues, rr * 0.25f);
  };
  groundShadow(cv, {kCx, kGround - 4}, 70, 9, 0.2f);
  glow(cv, c, r * 1.3f, k.body, 0.45f);
  auto outer = flameShape(1, c);
  inked(cv, outer, Linear{c + V{0, r}, c + V{0, -r * 2}, k.body, lighter(k.accent, 0.2f)},
        inkOf(k.body), 4);
  // The inner flame is scaled by 0.7 and lowered by 14. With r = 80 its round base ends at 260,
  // inside the outer one's 270, so a rim of the outer colour stays visible all round.
  cv.fill(flameShape(0.7f, c + V{0, 14}),
          Linear{c + V{0, r}, c + V{0, -r}, lighter(k.body, 0.35f), lighter(k.accent, 0.55f)});
  cv.fill(Ellipse{c + V{0, 24}, r * 0.55f, r * 0.5f}, withAlpha(lighter(k.accent, 0.8f), 0.9f), 8);
  for (float s : {-1.f, 1.f})
    part(cv, Ellipse{c + V{s * (r + 6), 36}, 16, 10, s * 0.5f}, k.body, 3);
  eyes(cv, c + V{-8, 20}, 46, 15, k.eyeStyle == EyeStyle::Round ? EyeStyle::Angry : k.eyeStyle,
       k.eye);
  mouth(cv, c + V{-8, 54}, 30, k.mouthStyle);
  if (k.extra == 1)
    for (int i = 0; i < 5; ++i)
      cv.fill(Circle{c + V{d.range(-110, 110), d.range(-150, 60)}, d.range(3, 6)},
              lighter(k.accent, 0.5f), 2);
  return {c + V{0, -r * 1.2f}, r};
}

}  // namespace

// Turns an index into the full recipe for one creature. The result depends only on the two
// arguments, so a creature looks the same each time. The index must not be negative: % keeps the
// sign, and the cast to size_t would turn it into a huge table position.
Look creatureLook(int index, bool boss) {
  // One row per family, in the order of the cases in drawCreature. A new family needs a row here
  // and in accents at the same position; a missing last row would compile and be filled with
  // zeros.
  static const std::array<std::array<uint32_t, 5>, kFamilies> bodies = {{
      {0x5ccf6a, 0x4fa8f0, 0xf0708a, 0xb07ef0, 0xf3b942},  // slime
      {0x7a5ca8, 0x4c5a8f, 0xa0465a, 0x5b8a6e, 0x8a6a4c},  // bat
      {0x7cc453, 0x9cb85a, 0x5faa8a, 0xc8a05a, 0x8c9ad0},  // goblin
      {0xe04848, 0xb45ad6, 0xe88f2c, 0x4a8ee0, 0x8a5a3a},  // mushroom cap
      {0x8c8f9c, 0x9a6a45, 0xdfe4ee, 0x4f5f8a, 0xc25a3a},  // wolf
      {0x9a9388, 0x8a7058, 0x6f86a0, 0xc8b48a, 0x7a8a6a},  // golem
      {0xe8f0ff, 0xd8c8f8, 0xc8f0e0, 0xffd8e8, 0xfff0c0},  // ghost
      {0xf25c8a, 0xf8a13c, 0x9a6af0, 0x52c7e8, 0xf2e04a},  // flower petals
      {0x3a7ad8, 0xd84a3a, 0x3aa86a, 0x9a4ad8, 0xd8a83a},  // beetle
      {0x58b86a, 0xd85a5a, 0x5a8ad8, 0xa86ad8, 0xe89a3a},  // dragon
      {0xf5d24a, 0x6ac4f0, 0xf08ab0, 0x9ad86a, 0xf0f0f0},  // bird
      {0xf2622a, 0x3ab8f0, 0x7ad83a, 0xb04af0, 0xf2d42a},  // flame
  }};
  static const std::array<std::array<uint32_t, 5>, kFamilies> accents = {{
      {0xffd34a, 0xff8ac0, 0x7ae0ff, 0xffe07a, 0x9af08a},
      {0xf0c8d8, 0xd8e0f8, 0xf8d0b0, 0xe0f0c0, 0xf0e0c0},
      {0x8a5a3a, 0x4a6ab0, 0xb04a4a, 0x6a4a8a, 0x3a7a5a},
      {0xffffff, 0xfff0a0, 0xffe0f0, 0xe0ffff, 0xffd0a0},
      {0xd8c8a8, 0x6a4a3a, 0x8ab0e0, 0xb0b0c0, 0xf0d080},
      {0xe8d080, 0xc0a0f0, 0x80e0f0, 0xf08060, 0xa0f080},
      {0xb0a0ff, 0x8ae0c0, 0xffa0c0, 0xffd070, 0x80c0ff},
      {0xffe07a, 0xffd0f0, 0xf0f0a0, 0xfff0d0, 0xf8a8a8},
      {0xf8e070, 0x202020, 0xf0f0f0, 0xf0a040, 0x60e0f0},
      {0xf0a060, 0x80b0f0, 0xf0d060, 0x70d0a0, 0xd070a0},
      {0xf05a3a, 0xf0d040, 0x5a8af0, 0xf07ad0, 0x4ac080},
      {0xffe070, 0xe0ffff, 0xf0ff90, 0xf0c0ff, 0xffffc0},
  }};
  static const std::array<uint32_t, 7> irises = {0x3a6ad8, 0x2e8a3e, 0xb04a2a, 0x7a3ab0,
                                                 0xd8a82a, 0xd82a4a, 0x2aa8b0};
  // Round appears twice, so it comes up in two of every five steps.
  static const std::array<EyeStyle, 5> eyeCycle = {
      EyeStyle::Round, EyeStyle::Angry, EyeStyle::Sleepy, EyeStyle::Slit, EyeStyle::Round};
  static const std::array<MouthStyle, 6> mouthCycle = {MouthStyle::Smile,  MouthStyle::Fangs,
                                                       MouthStyle::Grin,   MouthStyle::Open,
                                                       MouthStyle::Zigzag, MouthStyle::Tusks};
  int family = index % kFamilies;
  Look k;
  // The index splits like a two-digit number: index 29 is family 5, the golem, at variant 2.
  // Twelve neighbours in the list therefore show twelve different families.
  k.variant = index / kFamilies;
  k.boss = boss;
  // Boss and normal creatures of the same index use different seeds, so their random proportions
  // differ.
  k.dice = Dice(seedOf(boss ? 11 : 1, uint64_t(index)));
  k.body = paletteColour(bodies[size_t(family)], k.variant, k.dice);
  k.accent = paletteColour(accents[size_t(family)], k.variant, k.dice);
  // The next variant of a family is 12 indexes on, which moves the iris by 12 * 3 + 1 = 37, or 2
  // places modulo 7. A family thus goes through all seven colours before one repeats.
  k.eye = rgb(irises[(size_t(index) * 3 + size_t(k.variant)) % irises.size()]);
  k.eyeStyle = eyeCycle[size_t(k.variant + family) % eyeCycle.size()];
  // Steps of 2 in a cycle of 6 give each family just three mouths. The slime, family 0, goes
  // through Smile, Grin and Zigzag, while odd families get Fangs, Open and Tusks.
  k.mouthStyle = mouthCycle[size_t(k.variant * 2 + family) % mouthCycle.size()];
  // Horns and extra both advance by one per variant, so each family has four fixed pairings. The
  // slime's two values are always equal: variant 1 joins the horn pair with the tall tip, and
  // variant 3 the small horns with the sprout.
  k.horns = (k.variant + family / 3) % 4;
  k.extra = (k.variant + family) % 4;
  // This draw also moves k.dice on, and the drawing functions start from that state. Adding or
  // removing a draw in this function would reshape the creatures.
  k.size = k.dice.range(0.9f, 1.0f);
  return k;
}

// The Look must come from an index of the same family. Its colours were picked from that family's
// row, and extra means something different in each: 2 is bubbles on a slime, a cap on a goblin and
// a hat on a ghost.
Anchor drawCreature(Canvas& cv, int family, const Look& k) {
  switch (family % kFamilies) {
    case 0:
      return slime(cv, k);
    case 1:
      return bat(cv, k);
    case 2:
      return goblin(cv, k);
    case 3:
      return mushroom(cv, k);
    case 4:
      return wolf(cv, k);
    case 5:
      return golem(cv, k);
    case 6:
      return ghost(cv, k);
    case 7:
      return flower(cv, k);
    case 8:
      return beetle(cv, k);
    case 9:
      return dragon(cv, k);
    case 10:
      return bird(cv, k);
    // Family 11 has no case of its own and lands here.
    default:
      return flame(cv, k);
  }
}

}  // namespace gi::art
