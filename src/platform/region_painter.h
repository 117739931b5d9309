#pragma once
// A painter that keeps the canvas of the last frame and paints again only what changed.
// The frame's drawings are recorded (with a hash of everything that decides their pixels
// and the pixels they can touch), compared with the last frame's (frame_diff.h), and only
// the drawings that reach a changed rectangle are drawn there, clipped to it, by the SDL
// painter underneath, drawing by drawing so every pixel sees them in their order. A
// drawing that SDL would sample differently clipped (a scaled picture cut by its scroll
// view, where the painter cannot use a kept stretch), or that costs as much clipped as
// whole (a turned one), is never cut: the changed area grows to hold it whole and it is
// drawn once, unclipped. A frame like the
// last one paints nothing, and the window then shows nothing new. Sprites of the last
// frame are held, so a hash never outlives its pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render.h"
#include "platform/frame_diff.h"
#include "platform/sdl_painter.h"

namespace gi {

class RegionPainter : public Painter {
 public:
  explicit RegionPainter(SdlPainter& inner) : inner_(&inner) {}

  void beginFrame(Color clear) override;
  void drawImage(const Sprite* sprite, const Affine& xf, float w, float h, Color color,
                 FillMode fill, float fillAmount, bool flipX, float cornerRadius) override;
  void drawText(const std::string& utf8, int fontSize, bool bold, TextAlign align, const Affine& xf,
                float w, float h, Color color, Color outline) override;
  float measureText(const std::string& utf8, int fontSize, bool bold) override;
  void pushClip(Vec2 centre, Vec2 size) override;
  void popClip() override;
  void endFrame() override;

  // The next frame is painted whole (a new painter underneath, a screenshot).
  void invalidate() { whole_ = true; }
  void setInner(SdlPainter& inner) {
    inner_ = &inner;
    whole_ = true;
  }
  // The rectangles the last frame painted; empty when it looked like the one before.
  const std::vector<PixelRect>& changed() const { return changed_; }

 private:
  struct Op {
    enum class Kind { Image, Text } kind;
    // Image
    const Sprite* sprite;
    float w, h;
    FillMode fill;
    float fillAmount;
    bool flipX;
    float cornerRadius;
    // Text
    std::string text;
    int fontSize;
    bool bold;
    TextAlign align;
    Color outline;
    // Both
    Affine xf;
    Color color;
    PixelRect clip;  // the scroll clip in force; the whole canvas when none
    bool inParts;    // may be drawn a changed rectangle at a time
  };
  void record(Op op, uint64_t hash, PixelRect box, std::shared_ptr<const Image> pixels);
  void replay(const Op& op, const PixelRect* region);
  // The changed area, grown until no drawing that must not be cut is cut.
  void findChanged(DirtyTiles& tiles);

  SdlPainter* inner_;
  bool whole_ = true;
  Color clear_;
  std::vector<PixelRect> clips_;  // pushed scroll clips, intersected
  std::vector<Op> ops_;
  std::vector<DrawRecord> records_, lastRecords_;
  std::vector<std::shared_ptr<const Image>> held_, lastHeld_;
  std::vector<PixelRect> changed_;
};

}  // namespace gi
