#pragma once
// Drawing: the engine walks the active tree in order (parents first, children
// in order, later on top) and hands each visible thing to a Painter.
#include <string>

#include "engine/image.h"
#include "engine/math.h"
#include "engine/widgets.h"

namespace gi {

class Engine;

// 2D affine transform from local units to canvas pixels (centre origin, y up):
// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Affine operator*(const Affine& o) const;  // this after o
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  static Affine of(const Vec3& pos, float rotationDeg, const Vec3& scale);
};

// What a backend must draw. Rectangles are given as a transform of the unit
// square centred at the origin (so rotation and scale come for free).
class Painter {
 public:
  virtual ~Painter() = default;
  virtual void beginFrame(Color clear) = 0;
  // A sprite (or a plain rectangle when sprite is null) of w x h local units
  // centred at the transform's origin. fill crops it from the left (horizontal) or bottom.
  virtual void drawImage(const Sprite* sprite, const Affine& xf, float w, float h, Color color,
                         FillMode fill, float fillAmount, bool flipX, float cornerRadius) = 0;
  virtual void drawText(const std::string& utf8, int fontSize, bool bold, TextAlign align,
                        const Affine& xf, float w, float h, Color color, Color outline) = 0;
  // Width in pixels of the text at a font size.
  virtual float measureText(const std::string& utf8, int fontSize, bool bold) = 0;
  // Restrict drawing to a canvas rectangle (centre, size), or lift the restriction.
  virtual void pushClip(Vec2 centre, Vec2 size) = 0;
  virtual void popClip() = 0;
  virtual void endFrame() = 0;
};

// Draws every active node of the engine's tree with the painter.
void renderTree(Engine& engine, Painter& painter, Color clear = {0, 0, 0, 1});

// World transform of a node (product of its ancestors' local transforms).
Affine worldTransform(const Node& n);

}  // namespace gi
