#pragma once
// The avatar's pictures, in design units (one unit = one skeleton pixel, y down).
// Each draws around its own origin, the point that sits on its bone:
//   weapons: the middle of the grip, blade along +x;
//   heads and helmets: the neck (the head's centre is kHeadCentre);
//   capes: the neck's back, the cloth hanging down (+y) and back (-x);
//   body: the hip; legs: the hip joint, foot on y = kLegLength; arms: the shoulder,
//   hanging down, the fist at y = kArmLength.
#include "art/raster.h"

namespace gi::art {

inline constexpr int kWeapons = 51;
inline constexpr int kHelmets = 26;
inline constexpr int kCapes = 11;

inline constexpr V kHeadCentre{6, -62};
inline constexpr float kLegLength = 62;
inline constexpr float kArmLength = 44;

// n = 0 .. kWeapons-1: 0 a wooden sword, then ten of each material (iron, steel, gold,
// crystal, flame), each ten in ten shapes that grow with the number.
Box weaponBox(int n);
void drawWeapon(Canvas& cv, int n);

// n = 0 .. kHelmets-1: 0 the bare head's hair, then five grades of five helmets.
Box helmetBox(int n);
void drawHelmet(Canvas& cv, int n);
// The face under every helmet.
Box faceBox();
void drawFace(Canvas& cv);

// n = 1 .. kCapes-1 (cape 0 is none and has no picture).
Box capeBox(int n);
void drawCape(Canvas& cv, int n);

Box torsoBox();
void drawTorso(Canvas& cv);
Box legBox();
void drawLeg(Canvas& cv, bool front);
Box armBox(bool front);
void drawArm(Canvas& cv, bool front);

}  // namespace gi::art
