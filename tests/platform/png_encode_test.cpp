// The desktop's PNG writer: what libpng reads back of it is the surface, pixel for pixel,
// with alpha where the surface has it.
#include "platform/png_encode.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gi {
namespace {

struct Decoded {
  int w = 0, h = 0;
  bool alpha = false;
  std::vector<uint8_t> rgba;
};

// Reads the PNG with libpng's simplified API in two steps: the header gives size and format, then
// the pixels are converted to RGBA, four bytes each, whatever the file stores.
Decoded decode(const std::string& png) {
  Decoded d;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size())) << image.message;
  d.w = int(image.width);
  d.h = int(image.height);
  // Must be read before format is overwritten below, which would make each picture seem to have
  // alpha.
  d.alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  d.rgba.resize(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr)) << image.message;
  return d;
}

TEST(PngEncode, LibpngReadsBackTheSurface) {
  struct Case {
    const char* name;
    Uint32 format;
    // RGB888 pixels leave the top byte unused, so they are expected back with alpha 255. In
    // ARGB8888, 0x80102030 becomes 10 20 30 80, and 0x01ffffff keeps its full colour: alpha is not
    // multiplied in.
    std::vector<uint32_t> px;  // in the surface's format, 3 x 2
    bool alpha;
    std::vector<uint8_t> rgba;
  } cases[] = {
      {"an opaque canvas", SDL_PIXELFORMAT_RGB888,
       {0xff0000, 0x00ff00, 0x0000ff, 0x123456, 0xffffff, 0x000000}, false,
       {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
        0x12, 0x34, 0x56, 255, 255, 255, 255, 255, 0, 0, 0, 255}},
      {"a picture with alpha", SDL_PIXELFORMAT_ARGB8888,
       {0x80102030, 0xff405060, 0x00000000, 0x01ffffff, 0xfe000000, 0x7f7f7f7f}, true,
       {0x10, 0x20, 0x30, 0x80, 0x40, 0x50, 0x60, 0xff, 0, 0, 0, 0,
        0xff, 0xff, 0xff, 0x01, 0, 0, 0, 0xfe, 0x7f, 0x7f, 0x7f, 0x7f}},
  };
  for (const auto& c : cases) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, c.format);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    // Rows are stepped by pitch, which may exceed the width: pixel 4 goes to row 1, column 1.
    // Dividing by 4 turns bytes into 32-bit pixels.
    for (int i = 0; i < 6; ++i)
      static_cast<uint32_t*>(s->pixels)[(i / 3) * (s->pitch / 4) + i % 3] = c.px[size_t(i)];
    std::string png = "kept", error;
    ASSERT_TRUE(encodePng(s, png, &error)) << c.name << ": " << error;
    SDL_FreeSurface(s);
    ASSERT_EQ(png.substr(0, 4), "kept") << c.name << ": appended";
    const Decoded d = decode(png.substr(4));
    EXPECT_EQ(d.w, 3) << c.name;
    EXPECT_EQ(d.h, 2) << c.name;
    EXPECT_EQ(d.alpha, c.alpha) << c.name;
    EXPECT_EQ(d.rgba, c.rgba) << c.name;
  }
}

}  // namespace
}  // namespace gi
