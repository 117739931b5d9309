/*
 * Draws each case twice onto equal backdrops, once with the blend under test and once with SDL,
 * and requires the same colours in every pixel. The mirrored copy is instead compared with an
 * unmirrored blend of a picture flipped by hand. The expected pixels come from SDL at run time, so
 * the tests follow the rounding of the SDL they run with.
 */
#include "platform/soft_blend.h"

#include <gtest/gtest.h>

#include <vector>

namespace gi {
namespace {

struct Surface {
  SDL_Surface* s;
  Surface(int w, int h, Uint32 format) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {}
  ~Surface() { SDL_FreeSurface(s); }
  uint32_t& at(int x, int y) {
    // Rows are pitch bytes apart, which may be more than 4 * w, so the row is found in bytes and
    // only the column in pixels.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
  }
};

// Every alpha down the rows, colours across; a backdrop of varied greys and hues.
void pattern(Surface& src) {
  // Row y has alpha y, so it takes 256 rows to cover every alpha. Both sizes must stay within 256,
  // or a channel would spill into its neighbour.
  for (int y = 0; y < src.s->h; ++y)
    for (int x = 0; x < src.s->w; ++x)
      src.at(x, y) =
          uint32_t(y) << 24 | uint32_t(x) << 16 | uint32_t(255 - x) << 8 | uint32_t(x ^ y);
}
void backdrop(Surface& dst) {
  for (int y = 0; y < dst.s->h; ++y)
    for (int x = 0; x < dst.s->w; ++x)
      dst.at(x, y) =
          uint32_t((x * 7) & 255) << 16 | uint32_t((y * 3) & 255) << 8 | uint32_t((x + y) & 255);
}

int differences(Surface& a, Surface& b) {
  int n = 0;
  // RGB888 has an unused top byte; it is masked off so that what either side leaves there does not
  // count.
  for (int y = 0; y < a.s->h; ++y)
    for (int x = 0; x < a.s->w; ++x) n += (a.at(x, y) & 0xffffff) != (b.at(x, y) & 0xffffff);
  return n;
}

// In order: alpha alone, colour alone, both together, almost transparent and fully transparent.
const SDL_Color kTints[] = {{255, 255, 255, 217},
                            {200, 255, 90, 255},
                            {10, 128, 255, 100},
                            {0, 0, 0, 1},
                            {255, 255, 255, 0}};

TEST(SoftBlend, TintedCopyGivesSdlsBytes) {
  Surface src(256, 256, SDL_PIXELFORMAT_ARGB8888);
  pattern(src);
  struct Case {
    // part is in source pixels, at and clip in destination pixels. In the second case the part
    // starts 20 left of and 5 above the surface, so the first pixel seen is source (50, 45) and 80
    // by 45 remain.
    SDL_Rect part;
    SDL_Point at;
    SDL_Rect clip;
  } cases[] = {
      {{0, 0, 256, 256}, {20, 10}, {0, 0, 300, 280}},      // whole
      {{30, 40, 100, 50}, {-20, -5}, {0, 0, 300, 280}},    // a part, off the top-left
      {{0, 0, 256, 256}, {100, 100}, {120, 110, 60, 70}},  // clipped
      {{0, 0, 256, 256}, {100, 100}, {0, 0, 0, 0}},        // clipped away
  };
  for (const SDL_Color& t : kTints)
    for (const auto& c : cases) {
      Surface mine(300, 280, SDL_PIXELFORMAT_RGB888), sdl(300, 280, SDL_PIXELFORMAT_RGB888);
      backdrop(mine);
      backdrop(sdl);
      // The 256 is the row length in pixels, not in bytes.
      blendTintedRgb888({static_cast<const uint32_t*>(src.s->pixels), 256, c.part, false}, mine.s,
                        c.at, t, c.clip);
      SDL_SetSurfaceBlendMode(src.s, SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceColorMod(src.s, t.r, t.g, t.b);
      SDL_SetSurfaceAlphaMod(src.s, t.a);
      SDL_SetClipRect(sdl.s, &c.clip);
      // SDL_BlitSurface writes the clipped rectangle back into the destination one, so it gets a
      // local.
      SDL_Rect part = c.part, at{c.at.x, c.at.y, 0, 0};
      SDL_BlitSurface(src.s, &part, sdl.s, &at);
      EXPECT_EQ(differences(mine, sdl), 0)
          << "tint " << int(t.r) << "," << int(t.g) << "," << int(t.b) << "," << int(t.a)
          << " part at " << c.at.x << "," << c.at.y;
    }
}

TEST(SoftBlend, MirroredCopyRunsRightToLeft) {
  Surface src(64, 16, SDL_PIXELFORMAT_ARGB8888), flipped(64, 16, SDL_PIXELFORMAT_ARGB8888);
  pattern(src);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 64; ++x) flipped.at(x, y) = src.at(63 - x, y);
  const SDL_Rect all{0, 0, 200, 100};
  // The left 40 columns of the mirrored image are the right 40 of the original, reversed.
  Surface a(200, 100, SDL_PIXELFORMAT_RGB888), b(200, 100, SDL_PIXELFORMAT_RGB888);
  backdrop(a);
  backdrop(b);
  // The part names columns before mirroring: 24 to 63 are read backwards, and the first pixel
  // drawn comes from column 63.
  blendTintedRgb888({static_cast<const uint32_t*>(src.s->pixels), 64, {24, 0, 40, 16}, true}, a.s,
                    {5, 5}, kTints[2], all);
  blendTintedRgb888({static_cast<const uint32_t*>(flipped.s->pixels), 64, {0, 0, 40, 16}, false},
                    b.s, {5, 5}, kTints[2], all);
  EXPECT_EQ(differences(a, b), 0);
}

TEST(SoftBlend, TranslucentFillGivesSdlsBytes) {
  Surface mine(120, 90, SDL_PIXELFORMAT_RGB888), sdl(120, 90, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl.s);
  ASSERT_TRUE(r) << SDL_GetError();
  // Reaches past the left edge and below the clip, so 90 by 40 of its 100 by 50 pixels are drawn.
  const SDL_Rect rect{-10, 20, 100, 50}, clip{0, 0, 120, 60};
  for (int a = 0; a < 256; a += 5)
    for (const SDL_Color& t : kTints) {
      // Only the colour of the tint is used here; the loop supplies the alpha, from 0 to 255 with
      // both ends.
      SDL_Color c{t.r, t.g, t.b, Uint8(a)};
      backdrop(mine);
      backdrop(sdl);
      blendFillRgb888(mine.s, rect, c, clip);
      SDL_RenderSetClipRect(r, &clip);
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(r, &rect);
      // The renderer queues its commands; without the flush the comparison could still see the
      // bare backdrop.
      SDL_RenderFlush(r);
      ASSERT_EQ(differences(mine, sdl), 0) << "alpha " << a << " colour " << int(t.r);
    }
  // Must go before sdl leaves the scope, since the renderer draws into that surface.
  SDL_DestroyRenderer(r);
}

}  // namespace
}  // namespace gi
