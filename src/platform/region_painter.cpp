/*
 * Records a frame's drawings instead of painting them, then paints what differs from the frame
 * before. Between beginFrame and endFrame, drawImage and drawText turn a call into an Op, a hash
 * and a box, and record files them at the same index of ops_ and records_. endFrame lets
 * findChanged mark the dirty tiles, clears the resulting rectangles and replays the drawings that
 * reach them into the SdlPainter, in recorded order. It then swaps this frame's records and held
 * pictures into the "last" lists for the next comparison.
 */
#include "platform/region_painter.h"

#include <cstring>
#include <type_traits>

#include "platform/canvas_geometry.h"
#include <chrono>
#include <functional>
namespace gi { std::function<void(const std::string&, bool, long, double)> gReplayProbe; }

namespace gi {
namespace {

// FNV-1a over the bytes of plain values.
class Hasher {
 public:
  template <class T>
  Hasher& add(const T& v) {
    // The raw bytes are hashed, so padding inside a struct would make equal values hash
    // differently. The non-template overloads below win for Affine, Color and PixelRect and add
    // them field by field.
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    return addBytes(bytes, sizeof(T));
  }
  Hasher& addBytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 0x100000001b3ull;
    return *this;
  }
  Hasher& add(const Affine& xf) { return add(xf.a).add(xf.b).add(xf.c).add(xf.d).add(xf.tx).add(xf.ty); }
  Hasher& add(const Color& c) { return add(c.r).add(c.g).add(c.b).add(c.a); }
  Hasher& add(const PixelRect& r) { return add(r.x).add(r.y).add(r.w).add(r.h); }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace

void RegionPainter::beginFrame(Color clear) {
  // Alpha is not compared because the painter underneath clears with alpha 255 whatever this
  // colour carries.
  if (clear.r != clear_.r || clear.g != clear_.g || clear.b != clear_.b) whole_ = true;
  clear_ = clear;
  clips_.clear();
  ops_.clear();
  // After endFrame's swap these two lists still contain the frame before last. Clearing held_ lets
  // go of that frame's pictures, while lastHeld_ keeps those of the last one.
  records_.clear();
  held_.clear();
}

// Pushes to ops_ and records_ together, since findChanged and endFrame use one index for both.
// held_ has no such pairing: text and plain rectangles add nothing to it.
void RegionPainter::record(Op op, uint64_t hash, PixelRect box, std::shared_ptr<const Image> pixels) {
  box = intersect(box, op.clip);
  if (empty(box)) return;  // outside the canvas or its clip: nothing to draw
  ops_.push_back(std::move(op));
  records_.push_back({hash, box});
  if (pixels) held_.push_back(std::move(pixels));
}

void RegionPainter::drawImage(const Sprite* sprite, const Affine& xf, float w, float h,
                              Color color, FillMode fill, float fillAmount, bool flipX,
                              float cornerRadius) {
  if (color.a <= 0 || w == 0 || h == 0) return;
  // A lazy sprite draws its picture now; its address names these pixels while held.
  std::shared_ptr<const Image> pixels = sprite ? sprite->pixels() : nullptr;
  const PixelRect clip = clips_.empty() ? kCanvasRect : clips_.back();
  // The initialiser is positional and has to follow the order of the fields in Op; the text fields
  // get fillers here.
  Op op{Op::Kind::Image, sprite, w, h, fill, fillAmount, flipX, cornerRadius, {}, 0, false,
        TextAlign::Center, {}, xf, color, clip,
        inner_->imageDrawsInParts(sprite, xf, w, h, color, fill, fillAmount, flipX, cornerRadius,
                                  {clip.x, clip.y, clip.w, clip.h})};
  Hasher hs;
  // The leading 0 keeps images apart from texts, which start with 1. The slice is added because
  // one picture cut differently draws different pixels.
  hs.add(uint8_t(0)).add(pixels.get()).add(sprite ? sprite->slice : 0).add(xf).add(w).add(h);
  hs.add(color).add(fill).add(fillAmount).add(flipX).add(cornerRadius).add(op.clip);
  PixelRect box = pixelBounds(xf, {0, 0}, w, h, 2);
  record(std::move(op), hs.value(), box, std::move(pixels));
}

void RegionPainter::drawText(const std::string& utf8, int fontSize, bool bold, TextAlign align,
                             const Affine& xf, float w, float h, Color color, Color outline) {
  if (utf8.empty() || color.a <= 0) return;
  SdlPainter::TextFacts facts =
      inner_->textFacts(utf8, fontSize, bold, align, xf, w, color, outline);
  Op op{Op::Kind::Text, nullptr, w, h, FillMode::None, 0, false, 0, utf8, fontSize, bold,
        align, outline, xf, color, clips_.empty() ? kCanvasRect : clips_.back(),
        facts.drawsInParts};
  Hasher hs;
  // The height h is left out of the hash because SdlPainter::drawText ignores it.
  hs.add(uint8_t(1)).addBytes(utf8.data(), utf8.size()).add(utf8.size()).add(fontSize);
  hs.add(bold).add(align).add(xf).add(w).add(color).add(outline).add(op.clip);
  record(std::move(op), hs.value(), facts.box, nullptr);
}

float RegionPainter::measureText(const std::string& utf8, int fontSize, bool bold) {
  return inner_->measureText(utf8, fontSize, bold);
}

void RegionPainter::pushClip(Vec2 centre, Vec2 size) {
  SDL_Rect r = SdlPainter::clipRectOf(centre, size);
  PixelRect top = clips_.empty() ? kCanvasRect : clips_.back();
  // Storing the intersection lets the top entry alone stand for the nested clips, and keeps it
  // within the canvas.
  clips_.push_back(intersect({r.x, r.y, r.w, r.h}, top));
}

void RegionPainter::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

// A null region draws the op under its own clip alone.
void RegionPainter::replay(const Op& op, const PixelRect* region) {
  auto t0 = std::chrono::steady_clock::now();
  // The destructor reports to the probe on every way out, the early return included; an area of -1
  // means the op was drawn whole.
  struct Done { const Op& op; const PixelRect* region; std::chrono::steady_clock::time_point t0; ~Done() {
    if (gReplayProbe) { long a = region ? long(region->w) * region->h : -1;
      std::string n = op.kind == Op::Kind::Text ? "text:" + op.text : (op.sprite ? op.sprite->name : std::string("rect")) + " " + std::to_string(int(op.w)) + "x" + std::to_string(int(op.h)) + (op.color.r != 1 || op.color.g != 1 || op.color.b != 1 || op.color.a != 1 ? " tinted" : "");
      gReplayProbe(n, op.inParts, a, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count()); } } } done{op, region, t0};
  PixelRect clip = region ? intersect(op.clip, *region) : op.clip;
  if (empty(clip)) return;
  const bool clipped = !(clip == kCanvasRect);
  // The second rectangle is the op's clip without the region, so the painter picks the same way of
  // scaling for each changed rectangle.
  if (clipped) inner_->pushClipRect({clip.x, clip.y, clip.w, clip.h}, {op.clip.x, op.clip.y, op.clip.w, op.clip.h});
  if (op.kind == Op::Kind::Image)
    inner_->drawImage(op.sprite, op.xf, op.w, op.h, op.color, op.fill, op.fillAmount, op.flipX,
                      op.cornerRadius);
  else
    inner_->drawText(op.text, op.fontSize, op.bold, op.align, op.xf, op.w, op.h, op.color,
                     op.outline);
  if (clipped) inner_->popClip();
}

void RegionPainter::findChanged(DirtyTiles& tiles) {
  if (whole_) {
    tiles.mark(kCanvasRect);
    return;
  }
  markChanges(lastRecords_, records_, tiles);
  // Each round may reach drawings the last did not; the canvas bounds the rounds.
  for (bool grew = tiles.any(); grew;) {
    grew = false;
    for (size_t i = 0; i < ops_.size(); ++i) {
      const PixelRect& box = records_[i].box;
      if (!ops_[i].inParts && tiles.touches(box) && !tiles.covers(box)) {
        tiles.mark(box);
        grew = true;
      }
    }
  }
}

void RegionPainter::endFrame() {
  DirtyTiles tiles(kCanvasRect);
  findChanged(tiles);
  whole_ = false;
  changed_ = tiles.rectangles();
  if (!changed_.empty()) {
    for (const PixelRect& region : changed_) inner_->clearRect(clear_, region);
    // Drawing by drawing, so each changed pixel sees the drawings in their order.
    for (size_t i = 0; i < ops_.size(); ++i) {
      const PixelRect& box = records_[i].box;
      if (!tiles.touches(box)) continue;
      if (!ops_[i].inParts) {
        replay(ops_[i], nullptr);  // wholly inside the changed area
        continue;
      }
      // A drawing is repeated for each rectangle it overlaps, so this relies on the rectangles not
      // overlapping, or translucent pixels would be blended twice.
      for (const PixelRect& region : changed_)
        if (overlaps(box, region)) replay(ops_[i], &region);
    }
  }
  inner_->frameDone();
  lastRecords_.swap(records_);
  // Holding the pictures behind lastRecords_ keeps their addresses from being reused, which could
  // make a new picture hash like an old one.
  lastHeld_.swap(held_);
  ops_.clear();  // their sprites and texts belong to this frame
}

}  // namespace gi
