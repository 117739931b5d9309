/*
 * Turns a small picture at many angles, places and both mirrorings, and compares it with SDL's
 * software renderer drawing the same turned copy. The function under test yields only pixels and
 * an offset, which SDL then blits, so both sides share SDL's blending. One TurnedPicture serves
 * all rounds, so nothing left from a larger result may show in a smaller one.
 */
#include "platform/soft_turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gi {
namespace {

// What SDL's software renderer draws for a turned copy, against the turned picture blended
// by SDL at the same place: the same pixels at every angle, whole quarter turns included
// (which the painter's transforms rarely give exactly, so they are tried here).
TEST(SoftTurn, TurnsAsSdlsSoftwareRendererTurns) {
  const int w = 23, h = 14;
  std::vector<uint32_t> px(size_t(w * h));
  // The largest channel values are 238, 242 and 221 (alpha, red, green), so none runs into the
  // next byte.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[size_t(y * w + x)] = uint32_t(40 + x * 9) << 24 | uint32_t(x * 11) << 16 |
                              uint32_t(y * 17) << 8 | uint32_t((x * y) & 255);
  SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 80, 80, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, 80, 80, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl);
  ASSERT_TRUE(sdl && mine && r) << SDL_GetError();
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  ASSERT_TRUE(t) << SDL_GetError();
  SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  // 450 is a quarter turn beyond a full one, and 1e-4 is close to no turn without being one.
  const double angles[] = {0, 90, 180, 270, -90, -180, 450, 30, -75.5, 133.3, 1e-4};
  const SDL_FRect places[] = {{20, 25, 23, 14}, {30.6f, 12.2f, 23.9f, 14.5f}, {-5.5f, 60.7f, 23, 14}};
  TurnedPicture turned;
  for (double angle : angles)
    for (const SDL_FRect& d : places)
      for (bool flip : {false, true}) {
        SDL_FillRect(sdl, nullptr, 0x203040);
        SDL_FillRect(mine, nullptr, 0x203040);
        SDL_RenderCopyExF(r, t, nullptr, &d, angle, nullptr, flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        SDL_RenderFlush(r);
        // SDL's null centre means the middle of the target rectangle, so the same is passed here:
        // (11.95, 7.25) for the second place, not the picture's own (11.5, 7).
        turnPicture(px.data(), w, w, h, angle, {d.w / 2, d.h / 2}, flip, turned);
        // The surface uses turned.px without copying it, so it must be freed before the next turn
        // changes the vector.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(turned.px.data(), turned.w, turned.h, 32,
                                                            turned.w * 4, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(s);
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        // The cast cuts toward zero: 30.6 becomes 30 and -5.5 becomes -5.
        SDL_Rect to{int(d.x) + turned.at.x, int(d.y) + turned.at.y, 0, 0};
        SDL_BlitSurface(s, nullptr, mine, &to);
        SDL_FreeSurface(s);
        int differ = 0;
        for (int y = 0; y < 80; ++y)
          for (int x = 0; x < 80; ++x) {
            auto at = [&](SDL_Surface* f) {
              return static_cast<const uint32_t*>(f->pixels)[y * f->pitch / 4 + x] & 0xffffff;
            };
            differ += at(sdl) != at(mine);
          }
        EXPECT_EQ(differ, 0) << "angle " << angle << " at " << d.x << "," << d.y
                             << (flip ? ", mirrored" : "");
      }
  // The texture belongs to the renderer and the renderer draws into sdl, hence this order.
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(mine);
  SDL_FreeSurface(sdl);
}

}  // namespace
}  // namespace gi
