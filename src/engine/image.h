#pragma once
// Pixel images and the sprites that name them. Pixels are 0xAARRGGBB, straight alpha.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gi {

struct Image {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // row-major, top row first
  Image() = default;
  Image(int width, int height, uint32_t fill = 0) : w(width), h(height), px(size_t(width) * height, fill) {}
  uint32_t& at(int x, int y) { return px[size_t(y) * w + x]; }
  uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
};

struct Sprite {
  std::string name;
  std::shared_ptr<const Image> image;
  float pixelsPerUnit = 1;  // world sprites use 100: one unit is 100 pixels of the image
};
using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef makeSprite(std::string name, Image img, float ppu = 1) {
  return std::make_shared<const Sprite>(
      Sprite{std::move(name), std::make_shared<const Image>(std::move(img)), ppu});
}

}  // namespace gi
