// The browser build's PNG writer (zlib, no SDL_image): a file any reader takes, with the
// surface's pixels, checked here chunk by chunk and inflated back.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/png_encode.h"

namespace gi {
namespace {

// Encodes tiny surfaces of known pixels, then takes the bytes apart again to compare them. readPng
// walks the chunks, gathers size, colour type and IDAT data into a Png and inflates the rows,
// which the tests match byte for byte. be32 reads PNG's big-endian integers; its uint8_t casts
// keep a byte such as 0x89 from being sign-extended.
uint32_t be32(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 |
         uint32_t(uint8_t(s[at + 2])) << 8 | uint32_t(uint8_t(s[at + 3]));
}

struct Png {
  int w = 0, h = 0, colourType = -1;
  std::vector<uint8_t> rows;  // inflated: a filter byte, then the row
};

// Reads the chunks, checking every CRC; fails the test on anything malformed.
Png readPng(const std::string& png) {
  Png out;
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  std::string idat;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t len = be32(png, at);
    const std::string type = png.substr(at + 4, 4);
    const std::string data = png.substr(at + 8, len);
    // The CRC covers the type and the data but not the length, hence the start at + 4 and the len
    // + 4 bytes.
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), len + 4));
    EXPECT_EQ(be32(png, at + 8 + len), crc) << type;
    if (type == "IHDR") {
      out.w = int(be32(data, 0));
      out.h = int(be32(data, 4));
      EXPECT_EQ(data[8], 8);
      out.colourType = data[9];
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks, so it is inflated only once joined.
      idat += data;
    }
    at += 12 + len;
  }
  const int channels = out.colourType == 6 ? 4 : 3;
  // Each row has a filter byte before its pixels: 3x2 in truecolour gives 2 * (3 * 3 + 1) = 20
  // bytes. uncompress sets size to what it wrote, so the check after it catches a short stream.
  uLongf size = uLongf(out.h) * (uLongf(out.w) * channels + 1);
  out.rows.resize(size);
  EXPECT_EQ(uncompress(out.rows.data(), &size, reinterpret_cast<const Bytef*>(idat.data()), uLong(idat.size())), Z_OK);
  EXPECT_EQ(size, out.rows.size());
  return out;
}

TEST(PngEncode, AnOpaqueCanvasIsWrittenAsTruecolour) {
  // SDL's RGB888 takes 32 bits a pixel with the top byte unused: no alpha, so three channels are
  // expected.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(s, nullptr);
  const uint32_t px[6] = {0xff0000, 0x00ff00, 0x0000ff, 0x123456, 0xffffff, 0x000000};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = px[y * 3 + x];
  std::string png, error;
  ASSERT_TRUE(encodePng(s, png, &error)) << error;
  SDL_FreeSurface(s);
  Png p = readPng(png);
  EXPECT_EQ(p.w, 3);
  EXPECT_EQ(p.h, 2);
  EXPECT_EQ(p.colourType, 2);
  const std::vector<uint8_t> expected = {0, 255, 0, 0, 0, 255, 0, 0, 0, 255,
                                         0, 0x12, 0x34, 0x56, 255, 255, 255, 0, 0, 0};
  EXPECT_EQ(p.rows, expected);
}

TEST(PngEncode, APictureWithAlphaKeepsIt) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  *static_cast<uint32_t*>(s->pixels) = 0x80102030;
  std::string png, error;
  ASSERT_TRUE(encodePng(s, png, &error)) << error;
  SDL_FreeSurface(s);
  Png p = readPng(png);
  EXPECT_EQ(p.colourType, 6);
  // ARGB 0x80102030 comes out as R, G, B, A, the colours not multiplied by the alpha.
  EXPECT_EQ(p.rows, (std::vector<uint8_t>{0, 0x10, 0x20, 0x30, 0x80}));
}

}  // namespace
}  // namespace gi
