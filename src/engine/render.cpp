/*
 * Draws the node tree through a Painter and holds the affine math that places things. renderTree
 * opens a frame and drawNode walks depth-first, multiplying each local transform onto its
 * parent's; a node's components are drawn in their order, then its children. An inactive node, or
 * one awaiting destruction, is skipped with its whole subtree.
 */
#include "engine/render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/skeleton.h"

namespace gi {

// Applies o first, then this. A parent with scale 2 and tx 100 times a child with tx 10 gives tx 2
// * 10 + 100 = 120.
Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// Scales, then rotates, then moves. At 90 degrees and scale 2 the local point (1, 0) lands at (0,
// 2) from the position.
Affine Affine::of(const Vec3& pos, float rotationDeg, const Vec3& scale) {
  float r = rotationDeg * std::numbers::pi_v<float> / 180.f;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y};
}

Affine worldTransform(const Node& n) {
  Affine local = Affine::of(n.position, n.rotation, n.scale);
  return n.parent() ? worldTransform(*n.parent()) * local : local;
}

namespace {

Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

void drawSkeleton(const SkeletonView& view, const Affine& xf, Painter& painter) {
  if (!view.data) return;
  // Skeleton pixels to node units: 100 pixels per unit gives k = 0.01, and a value of zero or less
  // falls back to 1.
  float k = view.data->pixelsPerUnit > 0 ? 1 / view.data->pixelsPerUnit : 1;
  Affine toNode = xf * Affine{k, 0, 0, k, 0, 0};
  for (const auto& item : view.drawItems()) {
    const AttachmentData& att = *item.attachment;
    if (!att.sprite || att.sprite->w <= 0 || item.color.a <= 0) continue;
    Affine bone{item.a, item.b, item.c, item.d, item.tx, item.ty};
    Affine place = Affine::of({att.x, att.y, 0}, att.rotation, {att.scale, att.scale, 1});
    // Read the product from right to left: the attachment is placed on its bone, the bone in the
    // skeleton, and the result is scaled into the node.
    painter.drawImage(att.sprite.get(), toNode * bone * place, float(att.sprite->w),
                      float(att.sprite->h), item.color, FillMode::None, 1, false, 0);
  }
}

// Larger text for the player who asks for it. The layout was made for the labels' own
// sizes: a label on one line there stays on one line, as large as its box allows (never
// smaller than its own size); a text that wraps anyway wraps larger.
int largerSize(const TextLabel& label, float boxW, float scale, Painter& painter) {
  const int own = label.fontSize;
  int large = int(std::lround(float(own) * scale));
  // Without a box width there is nothing to fit, and a text too wide at its own size takes the
  // full enlargement.
  if (boxW <= 0 || painter.measureText(label.text, own, label.bold) > boxW) return large;
  const float need = painter.measureText(label.text, large, label.bold);
  // Own size 20 at scale 1.5 asks for 30; if that needs 120 in a box of 100, the result is 30 *
  // 100 / 120 = 25.
  if (need > boxW) large = std::max(own, int(float(large) * boxW / need));
  return large;
}

void drawNode(const Node& n, const Affine& parent, Painter& painter, float textScale) {
  if (!n.activeSelf() || n.destroyPending()) return;
  const Affine xf = parent * Affine::of(n.position, n.rotation, n.scale);
  Color tint;
  // The button's tint colours this node's images only, not its labels or children.
  if (auto* b = n.get<Button>()) tint = b->tint();
  bool clips = false;
  for (auto& up : n.components()) {
    const Component* c = up.get();
    if (auto* img = dynamic_cast<const ImageView*>(c)) {
      Color col = img->colorValue * tint;
      if (col.a > 0)
        painter.drawImage(img->sprite.get(), xf, n.size.x, n.size.y, col, img->fillMode,
                          img->fillAmount, false, img->cornerRadius);
    } else if (auto* sv = dynamic_cast<const SpriteView*>(c)) {
      if (sv->sprite && sv->sprite->w > 0 && sv->colorValue.a > 0) {
        float ppu = sv->sprite->pixelsPerUnit > 0 ? sv->sprite->pixelsPerUnit : 1;
        // The size comes from the sprite, not from n.size: 200 pixels at 100 per unit are drawn 2
        // units wide.
        painter.drawImage(sv->sprite.get(), xf, float(sv->sprite->w) / ppu,
                          float(sv->sprite->h) / ppu, sv->colorValue, FillMode::None, 1, sv->flipX,
                          0);
      }
    } else if (auto* label = dynamic_cast<const TextLabel*>(c)) {
      if (!label->text.empty() && label->colorValue.a > 0) {
        int size = label->fontSize;
        if (textScale != 1) size = largerSize(*label, n.size.x, textScale, painter);
        // Shrinks from the possibly enlarged size, but not below half the label's own: size 20
        // needing 250 in a box of 100 gives 8, raised to 10.
        if (label->shrinkToFit && n.size.x > 0) {
          const float need = painter.measureText(label->text, size, label->bold);
          if (need > n.size.x)
            size = std::max(label->fontSize / 2, int(float(size) * n.size.x / need));
        }
        painter.drawText(label->text, size, label->bold, label->align, xf, n.size.x, n.size.y,
                         label->colorValue, label->outline);
      }
    } else if (auto* skel = dynamic_cast<const SkeletonView*>(c)) {
      drawSkeleton(*skel, xf, painter);
    } else if (dynamic_cast<const ScrollView*>(c)) {
      // Only noted here; the clip starts after the loop, so it does not cut the node's own
      // components.
      clips = true;
    }
  }
  // A scroll view shows its children only inside its own rectangle.
  if (clips) {
    // The column lengths of xf are the scale through all ancestors: a width of 100 under a total
    // scale of 2 clips at 200.
    Vec2 size{n.size.x * std::hypot(xf.a, xf.b), n.size.y * std::hypot(xf.c, xf.d)};
    painter.pushClip(xf.apply({0, 0}), size);
  }
  for (auto& ch : n.children()) drawNode(*ch, xf, painter, textScale);
  if (clips) painter.popClip();
}

}  // namespace

void renderTree(Engine& engine, Painter& painter, Color clear) {
  painter.beginFrame(clear);
  drawNode(engine.root(), Affine{}, painter, engine.access().textScale());
  painter.endFrame();
}

}  // namespace gi
