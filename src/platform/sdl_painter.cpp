/*
 * Draws pictures, rounded and plain rectangles, radial fills and text through an SDL renderer, and
 * blends many cases straight into the target surface when that is a software renderer's RGB888
 * surface. drawImage picks a texture, works out the shown part and its place, then takes the first
 * path that fits; imageDrawsInParts and textFacts tell RegionPainter beforehand how a drawing
 * would come out, so they must follow the same choices. Direct blending flushes SDL's queue first
 * to keep the drawing order. Textures are cached by image address, mask size or text, and two
 * parallel clip stacks limit the drawing.
 */
#include "platform/sdl_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/canvas_geometry.h"
#include "platform/font_lookup.h"
#include "platform/rounded_rect.h"
#include "platform/sdl_runtime.h"
#include "platform/soft_blend.h"

namespace gi {
namespace {

// Out-of-range values are clamped before scaling, so they cannot wrap round in a byte; 0.5 becomes
// 127.5 and rounds to 128.
Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Returns a texture the caller must destroy, or null when SDL cannot create one.
SDL_Texture* textureOf(SDL_Renderer* r, const Image& img, bool mirrored = false) {
  SDL_Texture* t =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.w, img.h);
  if (!t) return nullptr;
  // Image pixels are 0xAARRGGBB words: ARGB8888 in SDL's terms, straight alpha.
  if (mirrored) {
    // Software renderers flip through slow intermediate copies; a mirrored texture is a plain copy.
    std::vector<uint32_t> row(size_t(img.w));
    for (int y = 0; y < img.h; ++y) {
      // Column x takes the pixel from the other end: in a row of three, the order becomes 2, 1, 0.
      for (int x = 0; x < img.w; ++x) row[size_t(x)] = img.at(img.w - 1 - x, y);
      SDL_Rect line{0, y, img.w, 1};
      SDL_UpdateTexture(t, &line, row.data(), img.w * 4);
    }
  } else {
    SDL_UpdateTexture(t, nullptr, img.px.data(), img.w * 4);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

// Changes texture state only when it differs: a change makes SDL flush queued draws.
void tint(SDL_Texture* t, SDL_Color c) {
  // Textures are shared between drawings and keep the last colour and alpha they were given, so a
  // draw that relies on them has to set its own first.
  Uint8 r, g, b, a;
  SDL_GetTextureColorMod(t, &r, &g, &b);
  if (r != c.r || g != c.g || b != c.b) SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_GetTextureAlphaMod(t, &a);
  if (a != c.a) SDL_SetTextureAlphaMod(t, c.a);
}

void setBlend(SDL_Texture* t, SDL_BlendMode mode) {
  SDL_BlendMode now;
  SDL_GetTextureBlendMode(t, &now);
  if (now != mode) SDL_SetTextureBlendMode(t, mode);
}

void setScale(SDL_Texture* t, SDL_ScaleMode mode) {
  SDL_ScaleMode now;
  SDL_GetTextureScaleMode(t, &now);
  if (now != mode) SDL_SetTextureScaleMode(t, mode);
}

// Looks at the pixels once, when spriteTexture makes the entry; drawImage then uses the kept
// answer to copy without blending.
bool allOpaque(const Image& img) {
  for (uint32_t p : img.px)
    if ((p >> 24) != 0xff) return false;
  return true;
}

SDL_FRect dstOf(const ScreenRect& r) {
  // Sizes can be negative, so the corner is found from their absolute values: centre (10, 10) with
  // size -4 by 6 gives {8, 7, 4, 6}. Mirroring is handled apart from this rectangle.
  float w = std::fabs(r.w), h = std::fabs(r.h);
  return {r.centre.x - w / 2, r.centre.y - h / 2, w, h};
}

// On reaching this many masks, roundedTexture empties its whole cache before adding another.
constexpr size_t kMaxRounded = 64;

constexpr uint32_t kWhite = 0xffffffffu;  // the plain rectangle's one-pixel picture

// The pieces of a nine-slice copy that draw something; `border` is the slice on screen,
// `slice` in the picture. Borders never take more than half of either side, in the picture
// or on screen.
struct SlicePiece {
  SDL_Rect src;
  SDL_FRect dst;
};
// Returns how many entries of `out` were filled. A 30x30 picture with slice 10, drawn at 100x40
// with border 20, has source columns at 0, 10, 20, 30 and screen rows at 0, 20, 20, 40. The middle
// row has no height on screen, so six pieces remain.
int slicePieces(const SDL_Rect& src, const SDL_FRect& dst, float border, int slice,
                SlicePiece out[9]) {
  const int bs = std::min({slice, src.w / 2, src.h / 2});
  const float bx = std::min(border, dst.w / 2), by = std::min(border, dst.h / 2);
  const int sx[4] = {src.x, src.x + bs, src.x + src.w - bs, src.x + src.w};
  const int sy[4] = {src.y, src.y + bs, src.y + src.h - bs, src.y + src.h};
  const float dx[4] = {dst.x, dst.x + bx, dst.x + dst.w - bx, dst.x + dst.w};
  const float dy[4] = {dst.y, dst.y + by, dst.y + dst.h - by, dst.y + dst.h};
  int n = 0;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      SDL_Rect s{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      if (s.w > 0 && s.h > 0 && d.w > 0 && d.h > 0) out[n++] = {s, d};
    }
  return n;
}

// The whole pixels SDL's software renderer copies to for a float destination.
SDL_Rect truncated(const SDL_FRect& d) { return {int(d.x), int(d.y), int(d.w), int(d.h)}; }

// The outline face draws each glyph grown by this width on every side.
int outlineWidth(int px) { return std::max(1, int(std::lround(px / 16.f))); }

}  // namespace

// Returns null when there is no renderer, no font, or SDL_ttf or the white texture cannot be set
// up. Fonts are looked for only when none are given.
std::unique_ptr<SdlPainter> SdlPainter::create(SDL_Renderer* renderer, std::string* error,
                                               SDL_Surface* target, const FontFiles* given) {
  if (!renderer) {
    if (error) *error = "no renderer to paint with";
    return nullptr;
  }
  auto fonts = given ? std::optional<FontFiles>(*given) : findInterfaceFont(error);
  if (!fonts || !initTtf(error)) return nullptr;
  SDL_RendererInfo info{};
  bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  // The direct blending routines write RGB888 words into the surface, so other formats, and
  // renderers that are not software, drop the target and leave the drawing to SDL.
  if (!software || !target || target->format->format != SDL_PIXELFORMAT_RGB888) target = nullptr;
  std::unique_ptr<SdlPainter> p(new SdlPainter(renderer, *fonts, target));
  Image white(1, 1, 0xffffffffu);
  p->white_ = textureOf(renderer, white);
  if (!p->white_) {
    if (error) *error = std::string("cannot create a texture: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetTextureScaleMode(p->white_, SDL_ScaleModeNearest);
  p->software_ = software;
  return p;
}

SdlPainter::SdlPainter(SDL_Renderer* renderer, FontFiles fonts, SDL_Surface* target)
    : renderer_(renderer),
      text_(renderer, std::move(fonts), target != nullptr),
      target_(target),
      direct_(target) {}

// Cached textures go through destroyTexture because kept stretches may refer to them. The white
// one is freed directly, since plain rectangles never use a kept stretch.
SdlPainter::~SdlPainter() {
  if (scaled_) SDL_FreeSurface(scaled_);
  for (auto& [k, s] : sprites_) {
    destroyTexture(s.texture);
    if (s.mirrored) destroyTexture(s.mirrored);
  }
  for (auto& [k, r] : rounded_) destroyTexture(r.texture);
  if (white_) SDL_DestroyTexture(white_);
}

void SdlPainter::destroyTexture(SDL_Texture* t) {
  // Stretches are looked up by texture address. Without forgetting them here, a new texture at a
  // reused address could be given the old one's stretch.
  stretches_.forget(t);
  SDL_DestroyTexture(t);
}

// Starts a frame that is painted in full. Clips left from the last frame are dropped, so an
// unmatched pushClip does not carry over.
void SdlPainter::beginFrame(Color clear) {
  ++frames_;
  stretches_.frameDone();
  clips_.clear();
  ownClips_.clear();
  clipEmpty_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Color c = toSdl(clear);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
}

void SdlPainter::endFrame() {
  if (!clips_.empty()) SDL_RenderSetClipRect(renderer_, nullptr);
  clips_.clear();
  ownClips_.clear();
  clipEmpty_ = false;
  // The sweep runs at frames 120, 240 and so on, as it walks the whole cache.
  if (frames_ % 120 == 0) dropExpiredSprites();
}

// Entries hold the image weakly and do not keep it alive. This frees the textures of images that
// are gone, which would otherwise stay until another image turned up at the same address.
void SdlPainter::dropExpiredSprites() {
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (it->second.image.expired()) {
      destroyTexture(it->second.texture);
      if (it->second.mirrored) destroyTexture(it->second.mirrored);
      it = sprites_.erase(it);
    } else {
      ++it;
    }
  }
}

// Finds or makes the texture for a sprite's picture. sprite.image is dereferenced, so it must be
// set; drawImage calls this only after pixels() returned a picture.
SdlPainter::SpriteTexture* SdlPainter::spriteTexture(const Sprite& sprite) {
  const Image* key = sprite.image.get();
  auto it = sprites_.find(key);
  if (it != sprites_.end()) {
    auto alive = it->second.image.lock();
    // An address alone does not prove it is the same image, so the weak pointer must still lead to
    // this one.
    if (alive.get() == key) return &it->second;
    // The old image died and this is another one at its address.
    destroyTexture(it->second.texture);
    if (it->second.mirrored) destroyTexture(it->second.mirrored);
    sprites_.erase(it);
  }
  SDL_Texture* t = textureOf(renderer_, *sprite.image);
  // A failure is not cached, so the next draw of the sprite tries again.
  if (!t) return nullptr;
  return &sprites_.emplace(key, SpriteTexture{sprite.image, t, nullptr, allOpaque(*sprite.image)})
              .first->second;
}

// Made the first time a sprite is drawn mirrored. On null, drawImage keeps the unmirrored texture
// and lets SDL flip it.
SDL_Texture* SdlPainter::mirroredTexture(SpriteTexture& entry) {
  if (!entry.mirrored)
    if (auto img = entry.image.lock()) {
      entry.mirrored = textureOf(renderer_, *img, true);
      // The reversed pixels are kept in memory as well when there is a target, because the direct
      // paths read pixels and cannot read them back from the texture.
      if (entry.mirrored && target_) {
        entry.mirroredPx.resize(img->px.size());
        for (int y = 0; y < img->h; ++y)
          for (int x = 0; x < img->w; ++x)
            entry.mirroredPx[size_t(y) * size_t(img->w) + size_t(x)] = img->at(img->w - 1 - x, y);
      }
    }
  return entry.mirrored;
}

// Size and radius are in whole screen pixels, so a mask is copied without scaling. The mask stays
// beside its texture for direct blending. Emptying a full cache invalidates pointers returned
// earlier, so a caller must not keep one past its draw.
SdlPainter::Rounded* SdlPainter::roundedTexture(int w, int h, int radius) {
  auto key = std::make_tuple(w, h, radius);
  if (auto it = rounded_.find(key); it != rounded_.end()) return &it->second;
  if (rounded_.size() >= kMaxRounded) {
    for (auto& [k, r] : rounded_) destroyTexture(r.texture);
    rounded_.clear();
  }
  Rounded r{roundedRectMask(w, h, float(radius)), nullptr};
  r.texture = textureOf(renderer_, r.mask);
  if (!r.texture) return nullptr;
  return &rounded_.emplace(key, std::move(r)).first->second;
}

// The clip in force for direct blending, which SDL's own clip does not limit. Without a pushed
// clip it is the whole surface.
SDL_Rect SdlPainter::clipRect() const {
  if (!clips_.empty()) return clips_.back();
  return {0, 0, direct_ ? direct_->w : 0, direct_ ? direct_->h : 0};
}

// The clip without the changed rectangle that RegionPainter cuts it with. It decides how a picture
// is scaled, while clipRect decides which pixels are written.
SDL_Rect SdlPainter::ownClipRect() const {
  if (!ownClips_.empty()) return ownClips_.back();
  return {0, 0, direct_ ? direct_->w : 0, direct_ ? direct_->h : 0};
}

// Draws an upright picture and returns true, or returns false with nothing drawn so that the
// caller goes on to another path. A destination 64.9 wide truncates to 64 and matches a 64-pixel
// source; 63.9 becomes 63 and does not.
bool SdlPainter::blendDirect(const uint32_t* px, int stride, const SDL_Rect& src, bool mirror,
                             const SDL_FRect& dst, SDL_Color c) {
  // The software renderer truncates the destination to whole pixels and copies
  // unscaled when the sizes then match; only that case is taken over.
  SDL_Rect d{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
  if (!direct_ || !px || d.w != src.w || d.h != src.h) return false;
  SDL_RenderFlush(renderer_);  // what SDL has queued lies underneath
  blendTintedRgb888({px, stride, src, mirror}, direct_, {d.x, d.y}, c, clipRect());
  return true;
}

// Returns true when the drawing is finished, which includes a turned picture with no pixels. On
// false nothing has reached the target, and drawImage falls back to SDL's rotating copy.
bool SdlPainter::turnDirect(const uint32_t* px, int stride, int pw, int ph, const SDL_Rect& src,
                            const SDL_FRect& dst, double degrees, bool flipX, SDL_Color c) {
  // SDL keeps the whole pixels of the destination and turns about the unrounded middle.
  const SDL_Rect d{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
  if (!direct_ || !px || d.w <= 0 || d.h <= 0) return false;
  SDL_RenderFlush(renderer_);  // what SDL has queued lies underneath
  const uint32_t* from = px;
  int fromStride = stride;
  if (src.x != 0 || src.y != 0 || src.w != pw || src.h != ph || src.w != d.w || src.h != d.h) {
    // A part or another size is first scaled as SDL scales it, by SDL itself.
    if (!scaled_ || scaled_->w < d.w || scaled_->h < d.h) {
      // The scratch surface is kept between calls and only grows: after 100x20, a need for 30x50
      // makes it 100x50. Its upper left d.w by d.h pixels are the valid part, which is why the
      // stride comes from its pitch.
      const int w = std::max(d.w, scaled_ ? scaled_->w : 0);
      const int h = std::max(d.h, scaled_ ? scaled_->h : 0);
      if (scaled_) SDL_FreeSurface(scaled_);
      scaled_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!scaled_) return false;
    }
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(px), pw, ph, 32,
                                                            stride * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!whole) return false;
    // Without blending, the scaled pixels replace what the scratch surface held, alpha included;
    // blending would mix in the previous picture.
    SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
    SDL_Rect part = src, to{0, 0, d.w, d.h};
    const bool ok = SDL_BlitScaled(whole, &part, scaled_, &to) == 0;
    SDL_FreeSurface(whole);
    if (!ok) return false;
    from = static_cast<const uint32_t*>(scaled_->pixels);
    fromStride = scaled_->pitch / 4;
  }
  turnPicture(from, fromStride, d.w, d.h, degrees, {dst.w / 2, dst.h / 2}, flipX, turned_);
  if (turned_.px.empty()) return true;
  // The turned picture has bounds of its own, and its offset is counted from the corner of the
  // unturned destination.
  const SDL_Point at{d.x + turned_.at.x, d.y + turned_.at.y};
  const SDL_Rect clip = clipRect();
  if (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) {
    blendTintedRgb888({turned_.px.data(), turned_.w, {0, 0, turned_.w, turned_.h}, false}, direct_,
                      at, c, clip);
    return true;
  }
  // Untinted, SDL blends with a routine of its own: it blends this too.
  SDL_Surface* turned = SDL_CreateRGBSurfaceWithFormatFrom(
      turned_.px.data(), turned_.w, turned_.h, 32, turned_.w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!turned) return false;
  SDL_SetSurfaceBlendMode(turned, SDL_BLENDMODE_BLEND);
  // The surface's clip is saved and put back, because the renderer draws on the same surface with
  // a clip of its own.
  SDL_Rect before;
  SDL_GetClipRect(direct_, &before);
  SDL_SetClipRect(direct_, &clip);
  // SDL_BlitSurface writes the clipped result back into this rectangle, so it gets a variable of
  // its own.
  SDL_Rect to{at.x, at.y, turned_.w, turned_.h};
  SDL_BlitSurface(turned, nullptr, direct_, &to);
  SDL_SetClipRect(direct_, &before);
  SDL_FreeSurface(turned);
  return true;
}

// Copies one unturned, unflipped piece. A scaled piece comes from a stretch kept from earlier
// frames where SDL would stretch it whole; the rest, unscaled pieces included, goes to SDL. The
// test uses ownClipRect so that it does not depend on which changed rectangle is being painted,
// and agrees with imageDrawsInParts.
void SdlPainter::copyUpright(SDL_Texture* tex, const TexturePixels& pixels, const SDL_Rect& src,
                             const SDL_FRect& dst, SDL_Color c, SDL_BlendMode blend) {
  const SDL_Rect d = truncated(dst);
  if (direct_ && pixels.px && (d.w != src.w || d.h != src.h) && d.w > 0 && d.h > 0 &&
      stretchesWhole(d, ownClipRect(), direct_->w, direct_->h))
    if (SDL_Surface* stretched = stretches_.get(tex, pixels.px, pixels.w, pixels.h, src, d.w, d.h)) {
      SDL_RenderFlush(renderer_);  // what SDL has queued lies underneath
      const SDL_Rect clip = clipRect();
      const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
      // An opaque sprite with a colour tint but full alpha has blend NONE and takes the surface
      // blit below, where the colour mod applies the tint.
      if (tinted && blend == SDL_BLENDMODE_BLEND) {
        blendTintedRgb888({static_cast<const uint32_t*>(stretched->pixels), stretched->pitch / 4,
                           {0, 0, d.w, d.h}, false},
                          direct_, {d.x, d.y}, c, clip);
        return;
      }
      // As SDL blends its own temporary stretch.
      SDL_SetSurfaceColorMod(stretched, c.r, c.g, c.b);
      SDL_SetSurfaceAlphaMod(stretched, c.a);
      SDL_SetSurfaceBlendMode(stretched, blend);
      SDL_Rect before;
      SDL_GetClipRect(direct_, &before);
      SDL_SetClipRect(direct_, &clip);
      SDL_Rect to = d;
      SDL_BlitSurface(stretched, nullptr, direct_, &to);
      SDL_SetClipRect(direct_, &before);
      return;
    }
  // Here the colour comes from the texture's own state, so the caller must have called tint and
  // setBlend before.
  SDL_RenderCopyF(renderer_, tex, &src, &dst);
}

// Each piece picks its own path in copyUpright: corners may be copied unscaled while edges and
// middle are stretched.
void SdlPainter::drawSliced(SDL_Texture* tex, const TexturePixels& pixels, const SDL_Rect& src,
                            const SDL_FRect& dst, float border, int slice, SDL_Color c,
                            SDL_BlendMode blend) {
  SlicePiece pieces[9];
  const int n = slicePieces(src, dst, border, slice, pieces);
  for (int i = 0; i < n; ++i) copyUpright(tex, pixels, pieces[i].src, pieces[i].dst, c, blend);
}

// The order of the paths matters: each one returns when it has drawn, and later ones rely on the
// cases already taken. Changing which path a drawing takes means changing imageDrawsInParts too.
void SdlPainter::drawImage(const Sprite* sprite, const Affine& xf, float w, float h, Color color,
                           FillMode fill, float fillAmount, bool flipX, float cornerRadius) {
  if (clipEmpty_ || color.a <= 0 || w == 0 || h == 0) return;
  // A fill of NaN (0/0 from a damaged table row) draws as empty.
  float f = fill == FillMode::None ? 1.f : std::isnan(fillAmount) ? 0.f : std::clamp(fillAmount, 0.f, 1.f);
  if (f <= 0) return;
  SDL_Color c = toSdl(color);
  // A lazy sprite draws its picture here, the first time it is on screen.
  const Image* img = sprite ? sprite->pixels().get() : nullptr;
  bool hasImage = img && img->w > 0 && img->h > 0;

  SDL_Texture* tex = nullptr;
  SpriteTexture* entry = nullptr;
  const Image* pixels = nullptr;  // what the texture holds, for blending directly
  int tw = 1, th = 1;
  bool plain = false;
  if (hasImage) {
    entry = spriteTexture(*sprite);
    tex = entry ? entry->texture : nullptr;
    pixels = img;
    tw = img->w;
    th = img->h;
  } else if (cornerRadius > 0) {
    // The lengths of the transformed axes give the size on screen. At scale 1.5, a rectangle 100
    // wide with radius 8 gets a mask 150 wide with radius 12. Uneven scales use the smaller one
    // for the radius.
    float sx = std::hypot(xf.a, xf.b), sy = std::hypot(xf.c, xf.d);
    tw = std::max(1, int(std::lround(std::fabs(w) * sx)));
    th = std::max(1, int(std::lround(std::fabs(h) * sy)));
    Rounded* rounded = roundedTexture(tw, th, int(std::lround(cornerRadius * std::min(sx, sy))));
    tex = rounded ? rounded->texture : nullptr;
    pixels = rounded ? &rounded->mask : nullptr;
  } else {
    tex = white_;
    plain = true;
  }
  if (!tex) return;
  // A negative determinant means the transform itself mirrors. Together with flipX the two cancel
  // out, hence the inequality below.
  bool mirroredXf = xf.a * xf.d - xf.b * xf.c < 0;
  bool mirror = mirroredXf != flipX;
  // Opaque pixels at full alpha need no blending: a plain copy is five times faster.
  const SDL_BlendMode blend =
      entry && entry->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  // Masks and the white pixel are skipped because they keep the blend mode textureOf gave them.
  if (entry) setBlend(tex, blend);

  if (fill == FillMode::Radial) {
    // A full radial fill is the whole rectangle and goes on as an ordinary picture. A partial one
    // passes flipX rather than mirror, since its corners run through xf and are mirrored there
    // already.
    if (f < 1) {
      if (!plain) setScale(tex, SDL_ScaleModeLinear);
      drawRadial(tex, xf, w, h, f, flipX, c);
      return;
    }
    fill = FillMode::None;
  }

  // The shown part, in local units and in texture pixels.
  Vec2 centre{0, 0};
  float lw = w, lh = h;
  SDL_Rect src{0, 0, tw, th};
  if (fill == FillMode::Horizontal) {
    // With w 200, a 64-pixel picture and f 0.25, the part is 50 wide, its centre moves to (50 -
    // 200) / 2 = -75 and 16 columns are shown: 0 to 15, or from 48 on with flipX.
    lw = w * f;
    centre.x = (lw - w) / 2;
    src.w = std::max(1, int(std::lround(tw * f)));
    // Mirrored, the local left shows the image's right edge.
    if (flipX) src.x = tw - src.w;
  } else if (fill == FillMode::Vertical) {
    // Local y points up, so a negative centre keeps the bottom part: h 100 at 0.25 gives a 25 high
    // strip centred at -37.5.
    lh = h * f;
    centre.y = (lh - h) / 2;
    src.h = std::max(1, int(std::lround(th * f)));
    src.y = th - src.h;  // rows run top first: the bottom part is the last rows
  }
  ScreenRect r = placeRect(xf, centre, lw, lh);
  SDL_FRect dst = dstOf(r);
  if (plain && r.angle == 0 && direct_) {
    // SDL blends a translucent rectangle pixel by pixel through a generic routine.
    SDL_RenderFlush(renderer_);
    // At least one pixel each way, so a line thinner than a pixel still shows.
    SDL_Rect d{int(dst.x), int(dst.y), std::max(int(dst.w), 1), std::max(int(dst.h), 1)};
    blendFillRgb888(direct_, d, c, clipRect());
    return;
  }
  // Tinted or faded sprites: SDL's generic routine again, where it copies unscaled.
  bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
  // Sliced sprites skip the single direct copy below, because their pieces are placed separately.
  const bool sliced = sprite && sprite->slice > 0;
  if (!plain && !sliced && r.angle == 0 && tinted && blend == SDL_BLENDMODE_BLEND && pixels &&
      blendDirect(pixels->px.data(), pixels->w, src, mirror, dst, c))
    return;
  if (plain && r.angle == 0) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  SDL_RendererFlip flip = mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  // Null means there are no pixels in memory to blend from; the direct paths then decline and SDL
  // draws from the texture.
  const uint32_t* texPx = plain ? &kWhite : pixels ? pixels->px.data() : nullptr;
  if (mirror && entry) {  // the same columns, counted in the mirrored texture
    if (SDL_Texture* m = mirroredTexture(*entry)) {
      tex = m;
      // A quarter fill with flipX starts at column 48 of 64 with width 16; in the mirrored texture
      // the same columns start at 64 - 48 - 16 = 0.
      src.x = tw - src.x - src.w;
      flip = SDL_FLIP_NONE;
      setBlend(tex, blend);
      texPx = entry->mirroredPx.empty() ? nullptr : entry->mirroredPx.data();
    }
  }
  // Turned translucent pictures: SDL turns them through temporary surfaces, then blends
  // tinted ones with its generic routine.
  if (r.angle != 0 && blend == SDL_BLENDMODE_BLEND && software_ &&
      turnDirect(texPx, tw, tw, th, plain ? SDL_Rect{0, 0, 1, 1} : src, dst, r.angle,
                 flip == SDL_FLIP_HORIZONTAL, c))
    return;
  // The direct paths above take the colour as an argument; from here on SDL may draw from the
  // texture, which needs it as state.
  tint(tex, c);
  if (!plain) setScale(tex, software_ && r.angle != 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  const TexturePixels texPixels{plain ? nullptr : texPx, tw, th};
  // The borders are kept only for upright, unflipped, fully shown sprites; otherwise the picture
  // is stretched as one piece. A slice of 10 at scale 2 gives a border 20 pixels wide on screen.
  if (sprite && sprite->slice > 0 && !plain && r.angle == 0 && flip == SDL_FLIP_NONE &&
      fill == FillMode::None) {
    drawSliced(tex, texPixels, src, dst, float(sprite->slice) * std::hypot(xf.a, xf.b),
               sprite->slice, c, blend);
    return;
  }
  if (r.angle == 0 && flip == SDL_FLIP_NONE && !plain)
    copyUpright(tex, texPixels, src, dst, c, blend);
  else if (r.angle == 0 && flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
  else
    SDL_RenderCopyExF(renderer_, tex, plain ? nullptr : &src, &dst, r.angle, nullptr, flip);
}

// True when painting the drawing one changed rectangle at a time gives the same pixels as painting
// it whole. On false RegionPainter repaints it uncut. `clip` is the drawing's own scroll clip,
// without a changed rectangle. Asking can make a lazy sprite draw its picture.
bool SdlPainter::imageDrawsInParts(const Sprite* sprite, const Affine& xf, float w, float h,
                                   Color color, FillMode fill, float fillAmount, bool flipX,
                                   float cornerRadius, const SDL_Rect& clip) {
  // The paths of drawImage, told apart the same way.
  float f = fill == FillMode::None ? 1.f : std::isnan(fillAmount) ? 0.f : std::clamp(fillAmount, 0.f, 1.f);
  if (color.a <= 0 || w == 0 || h == 0 || f <= 0) return true;  // draws nothing
  const Image* img = sprite ? sprite->pixels().get() : nullptr;
  int tw = 1, th = 1;
  if (img && img->w > 0 && img->h > 0) {
    tw = img->w;
    th = img->h;
  } else if (cornerRadius > 0) {
    tw = std::max(1, int(std::lround(std::fabs(w) * std::hypot(xf.a, xf.b))));
    th = std::max(1, int(std::lround(std::fabs(h) * std::hypot(xf.c, xf.d))));
  } else {
    return true;  // a plain rectangle: filled pixel by pixel
  }
  if (fill == FillMode::Radial && f < 1) return true;  // triangles, filled pixel by pixel
  if (fill == FillMode::Radial) fill = FillMode::None;
  float lw = w, lh = h;
  // Only the size of the source part is needed, as it is compared with the size on screen; where
  // the part starts makes no difference to that.
  int sw = tw, sh = th;
  if (fill == FillMode::Horizontal) {
    lw = w * f;
    sw = std::max(1, int(std::lround(tw * f)));
  } else if (fill == FillMode::Vertical) {
    lh = h * f;
    sh = std::max(1, int(std::lround(th * f)));
  }
  ScreenRect r = placeRect(xf, {0, 0}, lw, lh);
  // A turned picture is scaled and turned whole for every clip, then copied clipped.
  if (r.angle != 0) return false;
  if (r.mirrored != flipX && !img) return true;
  // Scaled copies are kept stretched whole where SDL stretches them whole; elsewhere SDL
  // samples a clipped copy afresh, a fraction of a pixel apart.
  const SDL_FRect dst = dstOf(r);
  // The same choice as in copyUpright: an unscaled copy can be cut anywhere, a scaled one only
  // where the kept stretch would be used.
  auto whole = [&](const SDL_Rect& s, const SDL_FRect& d) {
    const SDL_Rect t = truncated(d);
    if (t.w == s.w && t.h == s.h) return true;
    return direct_ && stretchesWhole(t, clip, direct_->w, direct_->h);
  };
  if (sprite && sprite->slice > 0) {
    // drawImage stretches a partly filled sliced sprite as one piece, so it is judged as one piece
    // here.
    if (fill != FillMode::None) return whole({0, 0, sw, sh}, dst);
    SlicePiece pieces[9];
    const int n = slicePieces({0, 0, tw, th}, dst, float(sprite->slice) * std::hypot(xf.a, xf.b),
                              sprite->slice, pieces);
    // The answer covers the whole drawing, so a single piece that cannot be cut decides it.
    for (int i = 0; i < n; ++i)
      if (!whole(pieces[i].src, pieces[i].dst)) return false;
    return true;
  }
  return whole({0, 0, sw, sh}, dst);
}


void SdlPainter::drawRadial(SDL_Texture* tex, const Affine& xf, float w, float h, float amount,
                            bool mirror, SDL_Color c) {
  // A fan from the centre, clockwise from the top; the rectangle's corners are
  // fan vertices so every triangle edge runs along one side.
  const float hw = w / 2, hh = h / 2;
  // Angles are in radians from the top. A quarter of a square ends at 1.571 and passes one corner
  // at 0.785, so the list is 0, 0.785, 1.571 and the fan has two triangles.
  const float end = amount * 2 * std::numbers::pi_v<float>;
  std::vector<float> angles{0.f};
  float corner = std::atan2(std::fabs(hw), std::fabs(hh));
  for (float a : {corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner,
                  2 * std::numbers::pi_v<float> - corner})
    if (a < end) angles.push_back(a);
  angles.push_back(end);
  auto vertex = [&](float lx, float ly) {
    Vec2 s = canvasToScreen(xf.apply({lx, ly}));
    // Texture rows run downwards while local y points up, hence hh - ly. The texture is mirrored
    // by swapping u, which leaves the direction of the sweep alone.
    float u = (lx + hw) / w, v = (hh - ly) / h;
    return SDL_Vertex{{s.x, s.y}, c, {mirror ? 1 - u : u, v}};
  };
  auto onEdge = [&](float a) {
    float dx = std::sin(a), dy = std::cos(a);
    // The ray is lengthened until it meets the nearer side. A ray parallel to a side never meets
    // it, so that distance becomes huge and loses the min.
    float k = std::min(std::fabs(dx) > 1e-6f ? std::fabs(hw / dx) : 1e30f,
                       std::fabs(dy) > 1e-6f ? std::fabs(hh / dy) : 1e30f);
    return vertex(dx * k, dy * k);
  };
  std::vector<SDL_Vertex> v;
  SDL_Vertex mid = vertex(0, 0);
  // Neighbouring angles form one triangle with the centre; the colour travels in the vertices, so
  // no tint is set on the texture.
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    v.push_back(mid);
    v.push_back(onEdge(angles[i]));
    v.push_back(onEdge(angles[i + 1]));
  }
  SDL_RenderGeometry(renderer_, tex, v.data(), int(v.size()), nullptr, 0);
}

// Works out size, wrapping and placement for both drawText and textFacts, so the measured box
// matches what is drawn. Returns null when the text would round to a height of zero pixels, before
// anything is divided by the scale.
const TextCache::Texture* SdlPainter::planText(const std::string& utf8, int fontSize, bool bold,
                                               TextAlign align, const Affine& xf, float w,
                                               TextPlan& plan) {
  // Rendered at the size it appears, so scaled labels stay sharp.
  plan.sy = verticalScale(xf);
  plan.px = int(std::lround(fontSize * plan.sy));
  if (plan.px < 1) return nullptr;
  plan.wrapPx = 0;
  float boxPx = std::fabs(w) * plan.sy;
  // Size 20 at scale 1.5 renders at 30 pixels, and a box 100 wide allows 150. Text wraps only past
  // 150.5, so rounding alone does not break a line that fits. A box under one pixel wide turns
  // wrapping off.
  if (boxPx >= 1 && float(text_.width(utf8, plan.px, bold)) > boxPx + 0.5f)
    plan.wrapPx = int(boxPx);
  const TextCache::Texture* tex = text_.get(utf8, plan.px, bold, 0, plan.wrapPx, align);
  if (!tex) return nullptr;
  float lw = tex->w / plan.sy;
  plan.centre = {0, 0};
  // The texture is placed by its centre: text 60 wide in a box of 100 moves by (60 - 100) / 2 =
  // -20, which puts its left edge at -50, the edge of the box.
  if (align == TextAlign::Left) plan.centre.x = (lw - std::fabs(w)) / 2;
  if (align == TextAlign::Right) plan.centre.x = (std::fabs(w) - lw) / 2;
  return tex;
}

void SdlPainter::drawText(const std::string& utf8, int fontSize, bool bold, TextAlign align,
                          const Affine& xf, float w, float /*h*/, Color color, Color outline) {
  if (clipEmpty_ || utf8.empty() || color.a <= 0) return;
  TextPlan plan;
  const TextCache::Texture* tex = planText(utf8, fontSize, bold, align, xf, w, plan);
  if (!tex) return;
  const float sy = plan.sy;
  auto blit = [&](const TextCache::Texture& t, SDL_Color c) {
    ScreenRect r = placeRect(xf, plan.centre, t.w / sy, t.h / sy);
    SDL_FRect dst = dstOf(r);
    bool upright = r.angle == 0 && !r.mirrored;
    bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    // Cached text may come without pixels in memory, and then SDL copies the texture.
    if (upright && tinted && t.pixels &&
        blendDirect(static_cast<const uint32_t*>(t.pixels->pixels), t.pixels->pitch / 4,
                    {0, 0, t.w, t.h}, false, dst, c))
      return;
    tint(t.texture, c);
    // Upright text needs no rotation (which the software renderer does by copying).
    if (upright)
      SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
    else
      SDL_RenderCopyExF(renderer_, t.texture, nullptr, &dst, r.angle, nullptr,
                        r.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  };
  // The outline is drawn first so that the letters cover its inner part.
  if (outline.a > 0) {
    // Both textures share a centre.
    if (const TextCache::Texture* o =
            text_.get(utf8, plan.px, bold, outlineWidth(plan.px), plan.wrapPx, align)) {
      Color oc = outline;
      oc.a *= color.a;  // a fading label fades its outline too
      blit(*o, toSdl(oc));
    }
  }
  // The outline draw may have evicted entries; fetch again (a cache hit).
  if ((tex = text_.get(utf8, plan.px, bold, 0, plan.wrapPx, align))) blit(*tex, toSdl(color));
}

// Tells where drawText would paint and whether the text may be cut, without painting it; the
// textures are made or found in the cache on the way. For text that draws nothing the default
// facts are returned.
SdlPainter::TextFacts SdlPainter::textFacts(const std::string& utf8, int fontSize, bool bold,
                                            TextAlign align, const Affine& xf, float w,
                                            Color color, Color outline) {
  TextFacts facts;
  if (utf8.empty() || color.a <= 0) return facts;
  TextPlan plan;
  const TextCache::Texture* tex = planText(utf8, fontSize, bold, align, xf, w, plan);
  if (!tex) return facts;
  const float sy = plan.sy;
  // The sizes are copied now because fetching the outline below may evict this texture from the
  // cache.
  const int fw = tex->w, fh = tex->h;
  // As drawText places each texture; upright ones at their own size are copied unscaled.
  auto place = [&](int tw, int th) {
    ScreenRect r = placeRect(xf, plan.centre, tw / sy, th / sy);
    if (r.angle == 0 && !r.mirrored) {
      SDL_FRect dst = dstOf(r);
      // A different size means a scaled copy, and text does not use the kept stretches, so cutting
      // it could change its pixels.
      if (int(dst.w) != tw || int(dst.h) != th) facts.drawsInParts = false;
    } else {
      facts.drawsInParts = false;  // turned or flipped whole for every clip
    }
    PixelRect b = pixelBounds(xf, plan.centre, tw / sy, th / sy, 2);
    if (empty(facts.box)) {
      facts.box = b;
    } else {
      // The box becomes the smallest rectangle around both the letters and the outline.
      int x0 = std::min(facts.box.x, b.x), y0 = std::min(facts.box.y, b.y);
      int x1 = std::max(facts.box.x + facts.box.w, b.x + b.w);
      int y1 = std::max(facts.box.y + facts.box.h, b.y + b.h);
      facts.box = {x0, y0, x1 - x0, y1 - y0};
    }
  };
  place(fw, fh);
  if (outline.a > 0)
    if (const TextCache::Texture* o =
            text_.get(utf8, plan.px, bold, outlineWidth(plan.px), plan.wrapPx, align))
      place(o->w, o->h);
  return facts;
}


float SdlPainter::measureText(const std::string& utf8, int fontSize, bool bold) {
  return float(text_.width(utf8, fontSize, bold));
}

SDL_Rect SdlPainter::clipRectOf(Vec2 centre, Vec2 size) {
  Vec2 s = canvasToScreen(centre);
  float w = std::fabs(size.x), h = std::fabs(size.y);
  // Edges are rounded outwards so that a partly covered pixel stays inside: a middle at 10.5 with
  // width 4 runs from 8.5 to 12.5 and gives pixels 8 up to 13, a width of 5.
  int x0 = int(std::floor(s.x - w / 2)), y0 = int(std::floor(s.y - h / 2));
  int x1 = int(std::ceil(s.x + w / 2)), y1 = int(std::ceil(s.y + h / 2));
  return {x0, y0, x1 - x0, y1 - y0};
}

void SdlPainter::pushClip(Vec2 centre, Vec2 size) { pushClipRect(clipRectOf(centre, size)); }

// Narrows both stacks by their own top entry and pushes to both, so popClip can pop them together.
// `in` limits the pixels written, `own` is the clip used to choose how pictures are scaled.
void SdlPainter::pushClipRect(const SDL_Rect& in, const SDL_Rect& own) {
  auto within = [](const SDL_Rect& a, const std::vector<SDL_Rect>& stack) {
    int x0 = a.x, y0 = a.y, x1 = a.x + a.w, y1 = a.y + a.h;
    if (!stack.empty()) {
      const SDL_Rect& top = stack.back();
      x0 = std::max(x0, top.x);
      y0 = std::max(y0, top.y);
      x1 = std::min(x1, top.x + top.w);
      y1 = std::min(y1, top.y + top.h);
    }
    // Rectangles that do not meet get size zero instead of a negative one, and whatever is pushed
    // inside such a clip is empty too.
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  };
  const SDL_Rect r = within(in, clips_);
  ownClips_.push_back(within(own, ownClips_));
  clips_.push_back(r);
  // SDL takes an empty rectangle as "no clipping", so an empty clip skips drawing instead.
  clipEmpty_ = r.w == 0 || r.h == 0;
  if (!clipEmpty_) SDL_RenderSetClipRect(renderer_, &r);
}

// Replaces the pixels of one rectangle with the clear colour regardless of the pushed clips, then
// puts the clip in force back.
void SdlPainter::clearRect(Color clear, const PixelRect& r) {
  SDL_Color c = toSdl(clear);
  SDL_Rect fill{r.x, r.y, r.w, r.h};
  SDL_RenderSetClipRect(renderer_, &fill);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderFillRect(renderer_, &fill);
  SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

// Ends a frame painted in parts, for which RegionPainter calls neither beginFrame nor endFrame; it
// does their counting and sweeping instead.
void SdlPainter::frameDone() {
  stretches_.frameDone();
  if (++frames_ % 120 == 0) dropExpiredSprites();
}


void SdlPainter::popClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  ownClips_.pop_back();
  // The outer clip may be empty itself, so this is worked out again; in that case SDL's clip is
  // left alone and drawing stays skipped.
  clipEmpty_ = !clips_.empty() && (clips_.back().w == 0 || clips_.back().h == 0);
  if (clips_.empty())
    SDL_RenderSetClipRect(renderer_, nullptr);
  else if (!clipEmpty_)
    SDL_RenderSetClipRect(renderer_, &clips_.back());
}

}  // namespace gi
