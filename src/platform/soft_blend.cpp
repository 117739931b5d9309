#include "platform/soft_blend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gi {
namespace {

// x * y / 255 rounded down, exact for 8-bit operands, as SDL computes it.
inline uint32_t mul255(uint32_t x, uint32_t y) {
  uint32_t t = x * y;
  return (t + 1 + (t >> 8)) >> 8;
}

// rect within clip and the surface; false when nothing is left.
bool clipTo(SDL_Rect& r, const SDL_Rect& clip, const SDL_Surface* s) {
  SDL_Rect bounds{0, 0, s->w, s->h}, c;
  if (!SDL_IntersectRect(&clip, &bounds, &c)) return false;
  SDL_Rect out;
  if (!SDL_IntersectRect(&r, &c, &out)) return false;
  r = out;
  return true;
}

uint32_t* row(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                     size_t(y) * size_t(s->pitch));
}

// One pixel: source p tinted by m (0xAARRGGBB) over destination q. A full alpha
// needs no special case: multiplying by 255 changes nothing.
inline uint32_t tintOver(uint32_t p, uint32_t q, uint32_t m) {
  uint32_t a = mul255(p >> 24, m >> 24);
  uint32_t sr = mul255(mul255((p >> 16) & 0xff, (m >> 16) & 0xff), a);
  uint32_t sg = mul255(mul255((p >> 8) & 0xff, (m >> 8) & 0xff), a);
  uint32_t sb = mul255(mul255(p & 0xff, m & 0xff), a);
  uint32_t inv = 255 - a;
  return (mul255(inv, (q >> 16) & 0xff) + sr) << 16 | (mul255(inv, (q >> 8) & 0xff) + sg) << 8 |
         (mul255(inv, q & 0xff) + sb);
}

#if defined(__SSE2__)
// Eight 16-bit lanes at once; every product fits: 255 * 255 + 1 + 254 < 65536.
inline __m128i mul255x8(__m128i x, __m128i y) {
  __m128i t = _mm_mullo_epi16(x, y);
  t = _mm_add_epi16(_mm_add_epi16(t, _mm_set1_epi16(1)), _mm_srli_epi16(t, 8));
  return _mm_srli_epi16(t, 8);
}

// Two pixels widened to 16 bits a channel (b g r a b g r a), tinted over two.
inline __m128i tintOver2(__m128i s, __m128i d, __m128i mod) {
  s = mul255x8(s, mod);
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);  // each pixel's alpha
  s = mul255x8(s, a);
  __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return _mm_add_epi16(mul255x8(inv, d), s);
}

// Four pixels; the destination's spare byte is left zero, as SDL leaves it.
inline __m128i tintOver4(__m128i s, __m128i d, __m128i mod) {
  const __m128i zero = _mm_setzero_si128();
  __m128i lo = tintOver2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod);
  __m128i hi = tintOver2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod);
  return _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0x00ffffff));
}
#endif

}  // namespace

void blendFillRgb888(SDL_Surface* dst, const SDL_Rect& rect, SDL_Color c, const SDL_Rect& clip) {
  SDL_Rect r = rect;
  if (c.a == 0 || !clipTo(r, clip, dst)) return;
  // An opaque source pixel of the colour, tinted by nothing but alpha, gives the
  // same sums as SDL's blended fill.
  const uint32_t src = 0xff000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
  const uint32_t mod = uint32_t(c.a) << 24 | 0xffffff;
  for (int y = r.y; y < r.y + r.h; ++y) {
    uint32_t* d = row(dst, y) + r.x;
    int x = 0;
#if defined(__SSE2__)
    const __m128i s4 = _mm_set1_epi32(int(src));
    const __m128i m = _mm_unpacklo_epi8(_mm_set1_epi32(int(mod)), _mm_setzero_si128());
    for (; x + 4 <= r.w; x += 4) {
      __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), tintOver4(s4, q, m));
    }
#endif
    for (; x < r.w; ++x) d[x] = tintOver(src, d[x], mod);
  }
}

void blendTintedRgb888(const PixelSource& src, SDL_Surface* dst, SDL_Point at, SDL_Color c,
                       const SDL_Rect& clip) {
  SDL_Rect r{at.x, at.y, src.rect.w, src.rect.h};
  if (c.a == 0 || !clipTo(r, clip, dst)) return;
  const uint32_t mod = uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
#if defined(__SSE2__)
  const __m128i m = _mm_unpacklo_epi8(_mm_set1_epi32(int(mod)), _mm_setzero_si128());
#endif
  const int first = r.x - at.x;  // first column of the part drawn
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint32_t* s = src.px + size_t(src.rect.y + y - at.y) * size_t(src.stride) + src.rect.x;
    uint32_t* d = row(dst, y) + r.x;
    int x = 0;
    if (!src.mirrored) {
      s += first;
#if defined(__SSE2__)
      for (; x + 4 <= r.w; x += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), tintOver4(p, q, m));
      }
#endif
      for (; x < r.w; ++x) d[x] = tintOver(s[x], d[x], mod);
    } else {
      // Column i of the drawing is column w-1-i of the part.
      const uint32_t* last = s + (src.rect.w - 1 - first);
#if defined(__SSE2__)
      for (; x + 4 <= r.w; x += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(last - x - 3));
        p = _mm_shuffle_epi32(p, _MM_SHUFFLE(0, 1, 2, 3));
        __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), tintOver4(p, q, m));
      }
#endif
      for (; x < r.w; ++x) d[x] = tintOver(*(last - x), d[x], mod);
    }
  }
}

}  // namespace gi
