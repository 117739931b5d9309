#pragma once
// The engine's Painter over an SDL_Renderer whose logical size is the 720x1280
// canvas. Sprites become textures once per image; text textures are cached.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render.h"
#include "platform/canvas_geometry.h"
#include "platform/sdl_text.h"
#include "platform/soft_turn.h"
#include "platform/stretch_cache.h"

namespace gi {

class SdlPainter : public Painter {
 public:
  // Finds the interface font (unless `fonts` names it) and starts SDL_ttf; null + error
  // when either fails. `target`: the RGB888 surface a software renderer draws on, which
  // the painter then blends into itself where SDL is slow (same bytes).
  static std::unique_ptr<SdlPainter> create(SDL_Renderer* renderer, std::string* error,
                                            SDL_Surface* target = nullptr,
                                            const FontFiles* fonts = nullptr);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  void beginFrame(Color clear) override;
  void drawImage(const Sprite* sprite, const Affine& xf, float w, float h, Color color,
                 FillMode fill, float fillAmount, bool flipX, float cornerRadius) override;
  void drawText(const std::string& utf8, int fontSize, bool bold, TextAlign align, const Affine& xf,
                float w, float h, Color color, Color outline) override;
  float measureText(const std::string& utf8, int fontSize, bool bold) override;
  void pushClip(Vec2 centre, Vec2 size) override;
  void popClip() override;
  void endFrame() override;

  // For a painter that paints again only what changed: clears a rectangle of the canvas
  // (outside any clip), and counts a frame painted so (beginFrame counts the others).
  void clearRect(Color clear, const PixelRect& r);
  void frameDone();
  // Whether drawImage / drawText with these arguments may be drawn a rectangle at a time:
  // the same pixels clipped as unclipped, for less work. Not so where SDL scales a picture
  // (clipped, it scales the remaining part afresh and samples it a fraction of a pixel
  // apart), nor where it turns one (it turns the whole picture again for every clip).
  // `clip`: the drawing's own clip (the canvas when none).
  bool imageDrawsInParts(const Sprite* sprite, const Affine& xf, float w, float h, Color color,
                         FillMode fill, float fillAmount, bool flipX, float cornerRadius,
                         const SDL_Rect& clip);
  // What drawText with these arguments does: the pixels it can touch (empty when none)
  // and whether it may be drawn in parts, as above.
  struct TextFacts {
    PixelRect box;
    bool drawsInParts = true;
  };
  TextFacts textFacts(const std::string& utf8, int fontSize, bool bold, TextAlign align,
                      const Affine& xf, float w, Color color, Color outline);
  // Clips to a rectangle of the target, within the clip in force; popClip lifts it.
  void pushClipRect(const SDL_Rect& r) { pushClipRect(r, r); }
  // The same, where r only narrows `own` to paint a part of the canvas again: `own` is the
  // clip the drawings have when everything is painted (a scroll view's), which decides
  // where a kept stretch gives SDL's pixels (stretch_cache.h).
  void pushClipRect(const SDL_Rect& r, const SDL_Rect& own);
  // The rectangle of the target pushClip(centre, size) clips to.
  static SDL_Rect clipRectOf(Vec2 centre, Vec2 size);

  SDL_Renderer* renderer() const { return renderer_; }
  // Frames begun so far (a backend presents only what was drawn).
  uint64_t frames() const { return frames_; }
  size_t cachedSprites() const { return sprites_.size(); }
  size_t cachedTexts() const { return text_.entries(); }
  const StretchCache& stretches() const { return stretches_; }
  // Whether the painter blends into the target itself (when it has one); for comparisons.
  void setDirectBlending(bool on) { direct_ = on ? target_ : nullptr; }

 private:
  SdlPainter(SDL_Renderer* renderer, FontFiles fonts, SDL_Surface* target);
  struct SpriteTexture;
  SpriteTexture* spriteTexture(const Sprite& sprite);
  SDL_Texture* mirroredTexture(SpriteTexture& entry);
  struct Rounded;
  Rounded* roundedTexture(int w, int h, int radius);
  // What a texture shows, for the painter's own copies of it.
  struct TexturePixels {
    const uint32_t* px = nullptr;  // null: only SDL can draw it
    int w = 0, h = 0;
  };
  // An upright, unmirrored copy of src to dst, as SDL_RenderCopyF draws it; a scaled one
  // from its kept stretch where that gives the same pixels.
  void copyUpright(SDL_Texture* tex, const TexturePixels& pixels, const SDL_Rect& src,
                   const SDL_FRect& dst, SDL_Color c, SDL_BlendMode blend);
  // A nine-slice copy: `border` is the slice on screen, `slice` in the picture.
  void drawSliced(SDL_Texture* tex, const TexturePixels& pixels, const SDL_Rect& src,
                  const SDL_FRect& dst, float border, int slice, SDL_Color c, SDL_BlendMode blend);
  void destroyTexture(SDL_Texture* t);
  // The clip in force, as a rectangle of the target; the drawing's own (see pushClipRect).
  SDL_Rect clipRect() const;
  SDL_Rect ownClipRect() const;
  // Blends the part of the pixels tinted by c at dst itself, when that is exactly what
  // SDL would draw there (no rotation, no scaling); false when SDL must draw it.
  bool blendDirect(const uint32_t* px, int stride, const SDL_Rect& src, bool mirror,
                   const SDL_FRect& dst, SDL_Color c);
  // Turns and blends the part of the pixels at dst itself, as SDL would draw it turned by
  // `degrees` (by nearest pixel, as the software renderer turns); false when SDL must draw it.
  bool turnDirect(const uint32_t* px, int stride, int pw, int ph, const SDL_Rect& src,
                  const SDL_FRect& dst, double degrees, bool flipX, SDL_Color c);
  void drawRadial(SDL_Texture* tex, const Affine& xf, float w, float h, float amount, bool mirror,
                  SDL_Color c);
  void dropExpiredSprites();
  // How a text is drawn: pixel size, wrap width and its fill texture; null when it is not.
  struct TextPlan {
    int px = 0, wrapPx = 0;
    float sy = 1;
    Vec2 centre;  // of both textures, in local units
  };
  const TextCache::Texture* planText(const std::string& utf8, int fontSize, bool bold,
                                     TextAlign align, const Affine& xf, float w, TextPlan& plan);

  struct SpriteTexture {
    std::weak_ptr<const Image> image;  // guards against a new image at a reused address
    SDL_Texture* texture = nullptr;
    SDL_Texture* mirrored = nullptr;  // made on first use
    bool opaque = false;              // every pixel has alpha 255
    std::vector<uint32_t> mirroredPx;  // what `mirrored` holds, when the painter blends itself
  };
  SDL_Renderer* renderer_;
  TextCache text_;
  SDL_Texture* white_ = nullptr;
  std::unordered_map<const Image*, SpriteTexture> sprites_;
  struct Rounded {
    Image mask;
    SDL_Texture* texture = nullptr;
  };
  std::map<std::tuple<int, int, int>, Rounded> rounded_;
  SDL_Surface* target_ = nullptr;  // the software renderer's surface, when known
  SDL_Surface* direct_ = nullptr;  // target_ while the painter blends into it itself
  SDL_Surface* scaled_ = nullptr;  // a picture scaled before it is turned
  TurnedPicture turned_;
  StretchCache stretches_;
  std::vector<SDL_Rect> clips_, ownClips_;
  bool clipEmpty_ = false;
  bool software_ = false;  // the software renderer: rotation by nearest pixel (3x faster)
  uint64_t frames_ = 0;
};

}  // namespace gi
