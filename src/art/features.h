#pragma once
// Faces and trimmings shared by the monster families: eyes, mouths, horns,
// rivets and glows. Positions are design units of the calling picture.
#include "art/paint.h"

namespace gi::art {

enum class EyeStyle { Round, Angry, Sleepy, Beady, Glow, Slit };
enum class MouthStyle { Smile, Fangs, Grin, Open, Zigzag, Tusks };

// One eye of radius r looking towards `look` (-1..1 in x and y).
void eye(Canvas& cv, V c, float r, EyeStyle style, Rgba iris, V look = {-0.35f, 0.1f},
         float browTilt = 0.5f);
// A pair of eyes `gap` apart, tilting angry brows inwards.
void eyes(Canvas& cv, V mid, float gap, float r, EyeStyle style, Rgba iris,
          V look = {-0.35f, 0.1f});
void mouth(Canvas& cv, V c, float w, MouthStyle style, Rgba inside = rgb(0x5a1626));
// A curved horn from base, bending by `bend` (radians, + = clockwise), length l.
void horn(Canvas& cv, V base, float angle, float l, float w, float bend, Rgba c);
void blush(Canvas& cv, V c, float r, float alpha = 0.35f);
void rivet(Canvas& cv, V c, float r, Rgba metal);
// A soft coloured halo (for glowing eyes, cores, lamps).
void glow(Canvas& cv, V c, float r, Rgba col, float alpha = 0.5f);

}  // namespace gi::art
