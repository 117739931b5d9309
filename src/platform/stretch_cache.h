#pragma once
// Scaled copies of pictures, kept. For every scaled copy SDL's software renderer stretches
// the picture into a temporary surface of the destination's size and blends that; a panel
// on screen pays this every time any part of it is painted again, and cannot be painted a
// rectangle at a time, since SDL stretches a clipped copy differently. Kept here, the
// stretch is made once, by SDL's own routine, and each draw only blends it: the very same
// bytes whenever SDL would have stretched the whole copy (stretchesWhole).
#include <SDL.h>

#include <cstdint>
#include <list>
#include <map>
#include <tuple>

namespace gi {

// Whether SDL's software renderer stretches a scaled copy to `d` whole: when d lies within
// the clip (nothing to cut) or reaches past the surface (then it stretches to a temporary
// surface first, whatever the clip).
bool stretchesWhole(const SDL_Rect& d, const SDL_Rect& clip, int surfaceW, int surfaceH);

class StretchCache {
 public:
  explicit StretchCache(size_t maxBytes = size_t(48) << 20) : maxBytes_(maxBytes) {}
  ~StretchCache();
  StretchCache(const StretchCache&) = delete;
  StretchCache& operator=(const StretchCache&) = delete;

  // The part `src` of texture `owner`'s pixels (0xAARRGGBB, `stride` words a row, `rows`
  // rows) stretched to w x h as SDL stretches a linear copy: an ARGB8888 surface owned
  // by the cache, valid until the next call. Null when SDL cannot stretch it.
  SDL_Surface* get(const void* owner, const uint32_t* px, int stride, int rows, const SDL_Rect& src,
                   int w, int h);
  // The texture is gone: its copies go too (a new one may take its address).
  void forget(const void* owner);
  // A frame is over: copies unused for `keepFrames` frames are dropped.
  void frameDone(int keepFrames = 600);

  size_t bytes() const { return bytes_; }
  size_t entries() const { return entries_.size(); }

 private:
  using Key = std::tuple<const void*, int, int, int, int, int, int>;
  struct Entry {
    SDL_Surface* surface = nullptr;
    uint64_t used = 0;
    std::list<Key>::iterator lru;
  };
  void drop(std::map<Key, Entry>::iterator it);

  size_t maxBytes_;
  size_t bytes_ = 0;
  uint64_t clock_ = 0;
  std::map<Key, Entry> entries_;
  std::list<Key> lru_;  // most recently used first
};

}  // namespace gi
