// The knight's own body: face, torso, legs and arms (the worn gear is drawn elsewhere).
#include "art/avatar_kit.h"
#include "art/avatar_parts.h"
#include "art/features.h"

namespace gi::art {
namespace {

// Paints the knight's bare parts as stacked shapes, in design units with y down, each around the
// origin of the bone that carries it. Each box function gives drawn() the canvas size and its draw
// function fills that canvas, so a shape that grows needs its box checked too. Later calls cover
// earlier ones, which is how joints and seams get hidden. Legs and arms each use one routine for
// both sides, and a flag darkens the far limb.
const Rgba kSkin = rgb(0xffdcc0);
const Rgba kSteel = rgb(0xa9bed6);
const Rgba kTrim = rgb(0xf0c04a);
const Rgba kTunic = rgb(0x3d63b8);
const Rgba kBelt = rgb(0x6e4526);
const Rgba kTrousers = rgb(0x3a3760);
const Rgba kBoot = rgb(0x7a4a28);
const Rgba kEyeInk = rgb(0x2b2340);

// The iris is clipped to the eyeball because it sits low and slightly right, so its lower rim
// could otherwise cross the edge. The highlights go last to stay on top.
void eyeOf(Canvas& cv, V c, float rx, float ry) {
  Ellipse ball{c, rx, ry};
  cv.fill(ball, kEyeInk);
  cv.fill(clip(Ellipse{c + V{0.5f, ry * 0.35f}, rx * 0.8f, ry * 0.55f}, ball), rgb(0x3f74d8));
  cv.fill(Circle{c + V{-rx * 0.25f, -ry * 0.4f}, rx * 0.42f}, rgb(0xffffff));
  cv.fill(Circle{c + V{rx * 0.3f, ry * 0.42f}, rx * 0.2f}, rgb(0xffffff, 0.85f));
}

}  // namespace

Box faceBox() { return {-60, -124, 72, 22}; }

void drawFace(Canvas& cv) {
  const V h = kHeadCentre;
  // The neck comes before the head so the head covers its top. Its lower end reaches y 6 + 12 =
  // 18, inside the box's 22 with room for ink.
  piece(cv, Capsule{{0, 6}, {3, -20}, 12, 13}, darker(kSkin, 0.12f));
  piece(cv, Ellipse{h, 60, 56}, kSkin);
  // The ear on the far side of the face, seen from three quarters.
  piece(cv, Ellipse{h + V{-24, 10}, 10, 13}, kSkin, 2.5f);
  cv.fill(Ellipse{h + V{-23, 11}, 5, 7}, rgb(0xf0a890));
  eyeOf(cv, h + V{17, 8}, 7, 10.5f);
  // The eye further right is narrower, 6 against 7, to suit the turned face.
  eyeOf(cv, h + V{43, 8}, 6, 10);
  for (float x : {17.f, 43.f})
    cv.fill(Capsule{h + V{x - 6, -8}, h + V{x + 6, -10}, 2, 2}, rgb(0x6b4226));
  V m = h + V{31, 28};
  // The half-plane's normal points away from the side that is kept, so this leaves the lower arc
  // of the ring: a smile.
  cv.fill(clip(ring(Circle{m, 6}, 2.6f), HalfPlane{m + V{0, 1}, V{0, -1}}), rgb(0x8a3a3a));
  blush(cv, h + V{5, 22}, 9, 0.4f);
  blush(cv, h + V{52, 22}, 7, 0.4f);
  gloss(cv, Ellipse{h + V{-18, -26}, 16, 8, -0.5f}, 0.35f);
}

Box torsoBox() { return {-48, -78, 52, 22}; }

void drawTorso(Canvas& cv) {
  // Tunic skirt under the breastplate, over the tops of the legs.
  piece(cv, Poly{{-34, -16}, {38, -16}, {46, 16}, {-42, 16}}, kTunic);
  cv.fill(Capsule{{-40, 12}, {44, 12}, 2.5f, 2.5f}, kTrim);
  piece(cv, RRect{{2, -40}, 37, 32, 20}, kSteel);
  cv.fill(Capsule{{10, -66}, {12, -18}, 2.5f, 2.5f}, withAlpha(lighter(kSteel, 0.6f), 0.8f));
  cv.fill(ring(RRect{{2, -40}, 31, 26, 16}, 2), withAlpha(darker(kSteel, 0.3f), 0.5f));
  // Collar trim and a small crest on the chest.
  cv.fill(clip(ring(Ellipse{{4, -72}, 24, 10}, 3.5f), HalfPlane{{0, -72}, V{0, -1}}), kTrim);
  piece(cv, Poly{{18, -52}, {26, -42}, {18, -30}, {10, -42}}, rgb(0xd83a4a), 2);
  // The belt spans y -18 to -6 and so hides both the skirt's top at -16 and the breastplate's
  // bottom at -8.
  piece(cv, RRect{{2, -12}, 40, 6, 3}, kBelt, 2.5f);
  piece(cv, RRect{{18, -12}, 7, 7, 2}, kTrim, 2);
}

// The foot's lowest point is 55 + 7.5 = 62.5, which leaves 3.5 for the outline.
Box legBox() { return {-18, -14, 34, 66}; }

void drawLeg(Canvas& cv, bool front) {
  float k = front ? 0 : 0.18f;
  piece(cv, Capsule{{0, 0}, {2, 36}, 11, 10}, darker(kTrousers, k));
  piece(cv, RRect{{3, 46}, 12, 12, 5}, darker(kBoot, k));
  piece(cv, Ellipse{{11, 55}, 17, 7.5f}, darker(kBoot, k));
  piece(cv, RRect{{3, 36}, 13, 4.5f, 2}, darker(lighter(kBoot, 0.3f), k), 2);
}

Box armBox(bool front) { return front ? Box{-22, -18, 22, 60} : Box{-20, -16, 20, 58}; }

// The fist is centred kArmLength below the shoulder, exactly where the hand bone sits, so the
// weapon meets it. The box heights are fixed numbers and must be revised if that length grows.
void drawArm(Canvas& cv, bool front) {
  float k = front ? 0 : 0.2f;
  Rgba steel = darker(kSteel, k);
  piece(cv, Capsule{{0, 0}, {0, 30}, 9, 8}, darker(kTunic, k));
  piece(cv, Circle{{0, kArmLength}, front ? 11.f : 10.f}, steel);
  cv.fill(Capsule{{-6, kArmLength + 3}, {6, kArmLength + 3}, 1.4f, 1.4f},
          withAlpha(inkOf(steel), 0.6f));
  float r = front ? 18 : 15;
  piece(cv, Ellipse{{0, 2}, r, r * 0.78f}, steel);
  cv.fill(clip(ring(Ellipse{{0, 2}, r - 3, r * 0.78f - 3}, 2.5f), HalfPlane{{0, 4}, V{0, 1}}),
          front ? kTrim : darker(kTrim, k));
  gloss(cv, Ellipse{{-5, -3}, r * 0.4f, r * 0.2f, -0.4f}, 0.45f);
}

}  // namespace gi::art
