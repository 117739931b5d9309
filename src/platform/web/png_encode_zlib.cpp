// PNG for the browser build, which has zlib but no SDL_image: truecolour, with alpha
// when the surface has it, every row unfiltered.
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "platform/png_encode.h"

namespace gi {
namespace {

// Highest byte first, as PNG wants its numbers: 720 is written as 00 00 02 d0.
void put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xff);
}

void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, uint32_t(data.size()));
  // The length counts the data alone, but the checksum covers the type as well, so it starts here,
  // after the length.
  const size_t start = out.size();
  out.append(type, 4);
  out += data;
  // Taken after both appends, since growing the string may move its bytes.
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  put32(out, uint32_t(crc32(0, bytes, uInt(out.size() - start))));
}

}  // namespace

bool encodePng(SDL_Surface* surface, std::string& out, std::string* error) {
  // Asked of the source surface, because the converted one has an alpha channel either way.
  const bool alpha = SDL_ISPIXELFORMAT_ALPHA(surface->format->format);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    if (error) *error = SDL_GetError();
    return false;
  }
  const int w = rgba->w, h = rgba->h, channels = alpha ? 4 : 3;
  std::vector<uint8_t> raw;
  // One filter byte leads each row: two pixels without alpha take 2 * 3 + 1 = 7 bytes.
  raw.reserve(size_t(h) * (size_t(w) * channels + 1));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // no filter
    // Rows are stepped by pitch, which may be larger than four bytes times the width.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < channels; ++c) raw.push_back(row[size_t(x) * 4 + c]);
  }
  SDL_FreeSurface(rgba);

  // The worst case for this input; compress2 then sets packedSize to the real length.
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(), uLong(raw.size()),
                6) != Z_OK) {
    if (error) *error = "zlib could not compress the picture";
    return false;
  }
  packed.resize(packedSize);

  std::string header;
  put32(header, uint32_t(w));
  put32(header, uint32_t(h));
  header += char(8);                    // bits per channel
  header += char(alpha ? 6 : 2);        // truecolour, with or without alpha
  header.append(3, '\0');               // deflate, adaptive filtering, no interlace
  // Appending starts after the last step that can fail, so a failed call leaves out unchanged.
  out.append("\x89PNG\r\n\x1a\n", 8);
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", {});
  return true;
}

}  // namespace gi
