#pragma once
// The interface pieces: one palette (warm wood, polished gold, deep plum insides)
// and the drawing habits they share. Each piece is drawn at the size it is
// mostly shown at, since sprites are stretched to fit, not sliced.
#include <string>
#include <vector>

#include "art/paint.h"

namespace gi::art::uikit {

inline const Rgba kInk = rgb(0x2b1709);  // outlines of wood and gold
inline const Rgba kGold = rgb(0xf5c03a);
inline const Rgba kGoldLight = rgb(0xfff0a6);
inline const Rgba kGoldDark = rgb(0xb97a14);
inline const Rgba kInside = rgb(0x33284a);  // panel and frame insides: text sits on it
inline const Rgba kInsideDeep = rgb(0x231a33);
inline const Rgba kBlue = rgb(0x3e93e0);
inline const Rgba kRed = rgb(0xe4483e);
inline const Rgba kGreen = rgb(0x5cc43c);

// Wood with its grain along the nearest edge of a w×h board, lit from above.
struct Wood {
  float w, h;
  Rgba operator()(V p, float d) const;
};

// A flat colour darkening towards the shape's edge over `depth` units (a sunken inside).
struct Sunken {
  Rgba top, bottom;
  float y0, y1, depth;
  Rgba operator()(V p, float d) const {
    Rgba c = mix(top, bottom, clamp01((p.y - y0) / (y1 - y0)));
    return darker(c, 0.5f * smooth(-depth, 0, d));
  }
};

// A vertical gradient with a light rim along the upper edge (a raised, glossy face).
struct Raised {
  Rgba top, bottom;
  float y0, y1, rim;
  Rgba operator()(V p, float d) const {
    float t = clamp01((p.y - y0) / (y1 - y0));
    Rgba c = mix(top, bottom, t);
    float e = smooth(-rim, 0, d);
    return t < 0.5f ? lighter(c, 0.35f * e) : darker(c, 0.2f * e);
  }
};

// The colour at `depth` pixels inside an edge where `outer` gives way to `inner` at `at`,
// blended over one pixel.
inline Rgba band(float depth, float at, Rgba outer, Rgba inner) {
  return mix(outer, inner, clamp01(depth - at + 0.5f));
}

// An opaque colour as an image pixel.
inline uint32_t packed(Rgba c) {
  auto q = [](float v) { return uint32_t(clamp01(v) * 255.f + 0.5f); };
  return 0xff000000u | q(c.r) << 16 | q(c.g) << 8 | q(c.b);
}

// A glossy pill face: ink rim, darker lip below, gradient body and a soft shine on top.
void glossyBox(Canvas& cv, V c, float hw, float hh, float r, Rgba base);
// A round glossy disc of the same make.
void glossyDisc(Canvas& cv, V c, float r, Rgba base);
// A four-pointed glint.
void sparkle(Canvas& cv, V c, float r, Rgba col = rgb(0xffffff));
// A sword from its pommel along `angle` (radians, 0 = right), `length` units long.
void sword(Canvas& cv, V pommel, float angle, float length, float alpha = 1);
// A gold coin with a raised star.
void coin(Canvas& cv, V c, float r);

// Every piece's name, and one piece drawn afresh (ui() caches it); unknown names throw
// std::out_of_range.
std::vector<std::string> pieceNames();
Image renderPiece(const std::string& name);

// The pieces, each a finished image.
Image panel();
Image button(Rgba base);
Image barBack();
Image barBack(int w, int h);
Image ribbon(Rgba cloth);
Image clockIcon();
Image barFill(int w, int h, float inset, Rgba c);
Image frame();
Image arrow(bool up);
Image attackArea();
Image goldIcon();
Image goldironIcon();
Image ticketIcon();
Image bossIcon();
Image machineIcon();
Image title();
// The equipment panel's pieces.
Image slotFrame(int band);  // band 0..4, lowest grade first
Image slotBack();
Image slotGlow();
Image slotWorn();
Image badge();
Image lockIcon();
Image pageBack();
Image tab(bool selected);
Image beam();

}  // namespace gi::art::uikit
