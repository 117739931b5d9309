/*
 * Keeps linearly stretched copies of textures, so drawing one again costs only a blend. entries_
 * finds a copy by owner, source part and target size, while lru_ holds the same keys in order of
 * use. Both get and frameDone evict from its back. Replaced pixels need forget before the next
 * get, as a hit never looks at px.
 */
#include "platform/stretch_cache.h"

#include <limits>

namespace gi {

bool stretchesWhole(const SDL_Rect& d, const SDL_Rect& clip, int surfaceW, int surfaceH) {
  // Past the surface's edge the clip no longer matters.
  if (d.x < 0 || d.y < 0 || d.x + d.w > surfaceW || d.y + d.h > surfaceH) return true;
  return d.x >= clip.x && d.y >= clip.y && d.x + d.w <= clip.x + clip.w &&
         d.y + d.h <= clip.y + clip.h;
}

StretchCache::~StretchCache() {
  for (auto& [k, e] : entries_) SDL_FreeSurface(e.surface);
}

SDL_Surface* StretchCache::get(const void* owner, const uint32_t* px, int stride, int rows,
                               const SDL_Rect& src, int w, int h) {
  const Key key{owner, src.x, src.y, src.w, src.h, w, h};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.used = clock_;
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    return it->second.surface;
  }
  if (!px || w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return nullptr;
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(px), stride, rows,
                                                         32, stride * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Rect part = src;
  // What SDL does for every scaled copy: the part stretched to the whole temporary surface.
  const bool ok = from && to && SDL_SoftStretchLinear(from, &part, to, nullptr) == 0;
  if (from) SDL_FreeSurface(from);
  if (!ok) {
    if (to) SDL_FreeSurface(to);
    return nullptr;
  }
  // A copy larger than maxBytes_ empties the cache and is still kept.
  const size_t size = size_t(to->pitch) * size_t(h);
  while (!lru_.empty() && bytes_ + size > maxBytes_) drop(entries_.find(lru_.back()));
  lru_.push_front(key);
  entries_.emplace(key, Entry{to, clock_, lru_.begin()});
  bytes_ += size;
  return to;
}

void StretchCache::drop(std::map<Key, Entry>::iterator it) {
  // The surface and list node are reached through the entry, so it is erased last.
  bytes_ -= size_t(it->second.surface->pitch) * size_t(it->second.surface->h);
  SDL_FreeSurface(it->second.surface);
  lru_.erase(it->second.lru);
  entries_.erase(it);
}

void StretchCache::forget(const void* owner) {
  constexpr int lo = std::numeric_limits<int>::min();
  // The smallest key this owner can have; its others follow directly.
  auto it = entries_.lower_bound(Key{owner, lo, lo, lo, lo, lo, lo});
  while (it != entries_.end() && std::get<0>(it->first) == owner) drop(it++);
}

void StretchCache::frameDone(int keepFrames) {
  ++clock_;
  while (!lru_.empty()) {
    auto it = entries_.find(lru_.back());
    // Used at 5 with keepFrames 600, a copy goes at clock 606. Entries further forward are no
    // older.
    if (clock_ - it->second.used <= uint64_t(keepFrames)) break;
    drop(it);
  }
}

}  // namespace gi
