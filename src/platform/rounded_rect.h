#pragma once
// Coverage masks for rounded rectangles, drawn as white textures tinted by colour mod.
#include "engine/image.h"

namespace gi {

// w x h pixels, white, alpha = how much of each pixel lies inside the rounded
// rectangle (radius clamped to half the shorter side). Anti-aliased over one pixel.
Image roundedRectMask(int w, int h, float radius);

}  // namespace gi
