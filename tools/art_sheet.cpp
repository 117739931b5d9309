// Writes a contact sheet of the generated monster art: monsters 0-59 of both
// dungeons, the bosses (30 normal, 10 machine), both backgrounds, and each
// background with a monster standing where the field stage puts it.
//   art_sheet <out.png>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "art/art.h"
#include "platform/png_writer.h"
#include "sheet_pixels.h"

namespace {

using gi::Image;
using gi::sheet::fillRect;
using gi::sheet::over;

constexpr uint32_t kPaper = 0xff3a3f52, kCell = 0xff4a5068;

// Box-filtered copy of `src` scaled to fit w x h at (x, y), composited over the sheet.
void place(Image& sheet, const Image& src, int x, int y, int w, int h) {
  float k = std::min(float(w) / float(src.w), float(h) / float(src.h));
  int dw = int(float(src.w) * k), dh = int(float(src.h) * k);
  x += (w - dw) / 2;
  y += (h - dh) / 2;
  for (int j = 0; j < dh; ++j)
    for (int i = 0; i < dw; ++i) {
      int sx0 = int(float(i) / k), sx1 = std::max(sx0 + 1, int(float(i + 1) / k));
      int sy0 = int(float(j) / k), sy1 = std::max(sy0 + 1, int(float(j + 1) / k));
      float acc[4] = {0, 0, 0, 0};
      int n = 0;
      for (int sy = sy0; sy < std::min(sy1, src.h); ++sy)
        for (int sx = sx0; sx < std::min(sx1, src.w); ++sx, ++n) {
          uint32_t p = src.at(sx, sy);
          float a = float(p >> 24) / 255.f;
          acc[0] += a;
          acc[1] += float((p >> 16) & 255) * a;
          acc[2] += float((p >> 8) & 255) * a;
          acc[3] += float(p & 255) * a;
        }
      if (n == 0 || acc[0] <= 0) continue;
      auto q = [&](float v) { return uint32_t(std::clamp(v / acc[0], 0.f, 255.f)); };
      uint32_t p = (uint32_t(acc[0] / float(n) * 255.f + 0.5f) << 24) | (q(acc[1]) << 16) |
                   (q(acc[2]) << 8) | q(acc[3]);
      int X = x + i, Y = y + j;
      if (X >= 0 && Y >= 0 && X < sheet.w && Y < sheet.h) sheet.at(X, Y) = over(sheet.at(X, Y), p);
    }
}

void cell(Image& sheet, int x, int y, int w, int h) {
  fillRect(sheet, x + 2, y + 2, w - 4, h - 4, kCell);
}

// A background at half size with a monster where the field stage stands it
// (its centre 120 right of and 10 below the screen's middle).
void scene(Image& sheet, const Image& bg, const Image& mon, int x, int y) {
  Image comp = bg;
  int cx = comp.w / 2 + 120 - mon.w / 2, cy = comp.h / 2 + 10 - mon.h / 2;
  for (int j = 0; j < mon.h; ++j)
    for (int i = 0; i < mon.w; ++i) {
      int X = cx + i, Y = cy + j;
      if (X >= 0 && Y >= 0 && X < comp.w && Y < comp.h)
        comp.at(X, Y) = over(comp.at(X, Y), mon.at(i, j));
    }
  place(sheet, comp, x, y, comp.w / 2, comp.h / 2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: art_sheet <out.png>\n");
    return 2;
  }
  constexpr int kCols = 12, kT = 150;
  const int bossRows = 4, bgH = 640;
  Image sheet(kCols * kT, 10 * kT + bossRows * kT + bgH, kPaper);
  int y = 0;
  for (int dungeon = 0; dungeon < 2; ++dungeon)
    for (int i = 0; i < 60; ++i) {
      int x = (i % kCols) * kT, yy = y + (dungeon * 5 + i / kCols) * kT;
      cell(sheet, x, yy, kT, kT);
      place(sheet, *gi::art::monster(dungeon, i)->pixels(), x + 4, yy + 4, kT - 8, kT - 8);
    }
  y += 10 * kT;
  for (int n = 0; n < 40; ++n) {
    int dungeon = n < 30 ? 0 : 1, i = n < 30 ? n : n - 30;
    int slot = n < 30 ? n : 36 + i;
    int x = (slot % kCols) * kT, yy = y + (slot / kCols) * kT;
    if (slot / kCols >= bossRows) break;
    cell(sheet, x, yy, kT, kT);
    place(sheet, *gi::art::boss(dungeon, i)->pixels(), x + 4, yy + 4, kT - 8, kT - 8);
  }
  y += bossRows * kT;
  const Image& bg0 = *gi::art::background(0)->pixels();
  const Image& bg1 = *gi::art::background(1)->pixels();
  place(sheet, bg0, 0, y, 360, 640);
  place(sheet, bg1, 370, y, 360, 640);
  scene(sheet, bg0, *gi::art::monster(0, 4)->pixels(), 740, y);
  scene(sheet, bg1, *gi::art::monster(1, 0)->pixels(), 1110, y);

  std::string error;
  if (!gi::saveImagePng(sheet, argv[1], &error)) {
    std::fprintf(stderr, "art_sheet: %s\n", error.c_str());
    return 1;
  }
  std::printf("wrote %s (%dx%d)\n", argv[1], sheet.w, sheet.h);
  return 0;
}
