// Writes a contact sheet of the pet pictures: one row per pet, one column per
// level band, each at native size and at three times that, over a light and a
// dark backdrop; prints how long each picture took to render.
//   pet_sheet <out.png>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "art/art.h"
#include "platform/png_writer.h"
#include "sheet_pixels.h"

namespace gi::art {
Image renderPet(int kind, int band);  // art/pets.cpp, uncached
}

namespace {

using gi::Image;
using gi::sheet::fillRect;
using gi::sheet::over;

constexpr int kKinds = 3, kBands = 6, kZoom = 3;
constexpr uint32_t kLight = 0xff9fb4c8, kDarkBack = 0xff2e3346;

// Nearest-neighbour copy, `zoom` sheet pixels per picture pixel.
void place(Image& sheet, const Image& src, int x, int y, int zoom) {
  for (int j = 0; j < src.h * zoom; ++j)
    for (int i = 0; i < src.w * zoom; ++i)
      sheet.at(x + i, y + j) = over(sheet.at(x + i, y + j), src.at(i / zoom, j / zoom));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pet_sheet <out.png>\n");
    return 2;
  }
  const Image& probe = *gi::art::pet(0, 0)->pixels();
  const int cw = probe.w * kZoom + 8, ch = probe.h * kZoom + probe.h + 16;
  Image sheet(kBands * cw, kKinds * ch * 2, kDarkBack);
  double total = 0, worst = 0;
  for (int kind = 0; kind < kKinds; ++kind)
    for (int band = 0; band < kBands; ++band) {
      auto t0 = std::chrono::steady_clock::now();
      Image img = gi::art::renderPet(kind, band);
      double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      total += ms;
      worst = std::max(worst, ms);
      int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;  // the painted box
      for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
          if (img.at(x, y) >> 24) {
            x0 = std::min(x0, x), y0 = std::min(y0, y);
            x1 = std::max(x1, x), y1 = std::max(y1, y);
          }
      std::printf("pet %d band %d: %.2f ms, painted x %d-%d y %d-%d of %dx%d\n", kind, band, ms, x0,
                  x1, y0, y1, img.w, img.h);
      for (int back = 0; back < 2; ++back) {
        int x = band * cw, y = (back * kKinds + kind) * ch;
        fillRect(sheet, x + 2, y + 2, cw - 4, ch - 4, back ? kDarkBack : kLight);
        place(sheet, img, x + 4, y + 4, kZoom);
        place(sheet, img, x + 4, y + 8 + img.h * kZoom, 1);
      }
    }
  std::printf("render: %.2f ms in all, %.2f ms at most\n", total, worst);

  std::string error;
  if (!gi::saveImagePng(sheet, argv[1], &error)) {
    std::fprintf(stderr, "pet_sheet: %s\n", error.c_str());
    return 1;
  }
  std::printf("wrote %s (%dx%d)\n", argv[1], sheet.w, sheet.h);
  return 0;
}
