#pragma once
// Pixel images and the sprites that name them. Pixels are 0xAARRGGBB, straight alpha.
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace gi {

// Storage whose elements are left as they are unless a value is given: a picture that is
// about to be read from a file or painted whole is not cleared first.
template <class T>
struct UnclearedAllocator : std::allocator<T> {
  UnclearedAllocator() = default;
  template <class U>
  UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using Pixels = std::vector<uint32_t, UnclearedAllocator<uint32_t>>;

struct Image {
  int w = 0, h = 0;
  Pixels px;  // row-major, top row first
  Image() = default;
  Image(int width, int height, uint32_t fill = 0)
      : w(width), h(height), px(size_t(width) * height, fill) {}
  // Pixels not set: for a caller that writes every one of them next.
  static Image uncleared(int width, int height) {
    Image img;
    img.w = width;
    img.h = height;
    img.px.resize(size_t(width) * size_t(height));
    return img;
  }
  uint32_t& at(int x, int y) { return px[size_t(y) * w + x]; }
  uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
};

// draw(), or the same picture kept from an earlier run (engine/art_store.h).
Image cachedPicture(const std::string& name, int w, int h, const std::function<Image()>& draw);

struct Sprite {
  std::string name;
  // The pixels; for a lazy sprite null until pixels() first asks for them.
  mutable std::shared_ptr<const Image> image;
  float pixelsPerUnit = 1;  // world sprites use 100: one unit is 100 pixels of the image
  int w = 0, h = 0;         // the picture's size in pixels, known before it is drawn
  // Nine-slice border in pixels: drawn larger or smaller, the corners keep their size,
  // the edges stretch along their length only and the middle fills the rest. 0 = stretch.
  int slice = 0;
  // Draws a lazy sprite's picture (once, on first use, unless the art store keeps it);
  // empty for ready sprites. The name is the picture's key in the store.
  mutable std::function<Image()> draw;

  // The pixels, drawing a lazy picture now if it has not been drawn yet.
  const std::shared_ptr<const Image>& pixels() const {
    if (!image && draw) {
      image = std::make_shared<const Image>(cachedPicture(name, w, h, draw));
      draw = nullptr;
    }
    return image;
  }
  bool drawn() const { return image != nullptr; }
};
using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef makeSprite(std::string name, Image img, float ppu = 1) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->w = img.w;
  s->h = img.h;
  s->image = std::make_shared<const Image>(std::move(img));
  s->pixelsPerUnit = ppu;
  return s;
}

// A picture drawn only when it is first shown: many sprites can be set up cheaply and
// only those on screen cost their drawing. `draw` must give a w x h image.
inline SpriteRef makeLazySprite(std::string name, int w, int h, float ppu,
                                std::function<Image()> draw) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->w = w;
  s->h = h;
  s->pixelsPerUnit = ppu;
  s->draw = std::move(draw);
  return s;
}

}  // namespace gi
