#pragma once
// Text for the SDL painter: NanumGothic faces per pixel size, and white text
// textures kept in a bounded least-recently-used cache (colour comes from colour mod).
// Each font file is opened once and mapped; every face of it reads from that memory.
#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include <memory>

#include "engine/widgets.h"
#include "platform/font_lookup.h"
#include "platform/mapped_file.h"

namespace gi {

class TextCache {
 public:
  // `keepPixels`: each entry keeps its ARGB8888 pixels beside the texture too.
  TextCache(SDL_Renderer* renderer, FontFiles files, bool keepPixels = false,
            size_t maxEntries = 512, size_t maxPixels = 16u << 20);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Texture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    SDL_Surface* pixels = nullptr;  // with keepPixels
  };
  // The text rendered white at `pixelSize` (with an outline of `outlinePx` when > 0),
  // wrapped at `wrapPx` when > 0 and at line breaks. Null when nothing can be drawn.
  const Texture* get(const std::string& utf8, int pixelSize, bool bold, int outlinePx, int wrapPx,
                     TextAlign align);
  // Width of the widest line in pixels at `pixelSize` (remembered: shaping costs).
  int width(const std::string& utf8, int pixelSize, bool bold);

  size_t entries() const { return lru_.size(); }
  const std::string& lastError() const { return lastError_; }

 private:
  TTF_Font* font(int pixelSize, bool bold, int outlinePx);
  void evictTo(size_t entries, size_t pixels);

  struct Entry {
    std::string key;
    Texture tex;
  };
  static void release(Texture& t);

  SDL_Renderer* renderer_;
  FontFiles files_;
  std::unique_ptr<MappedFile> regularBytes_, boldBytes_;  // before fonts_: they outlive it
  bool keepPixels_;
  size_t maxEntries_, maxPixels_, pixels_ = 0;
  std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
  std::list<Entry> lru_;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  std::string lastError_;
  std::unordered_map<std::string, int> widths_;  // by key of size, face and text
};

}  // namespace gi
