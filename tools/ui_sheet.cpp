// Developer tool: every interface piece on a dark sheet, first at its own size, then
// stretched to the sizes the scenes show it at; and the sounds as WAV files with their
// levels. Usage: ui_sheet [sheet.png] [folder for the WAV files]
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/ui_kit.h"
#include "platform/png_writer.h"

namespace {

using gi::Image;

// Blends a straight-alpha colour, channels 0 to 1, onto an opaque pixel and returns an opaque one,
// so `dst`'s own alpha is ignored. Rounding instead of truncating keeps unchanged channels exact:
// a channel of 20 under v = 1, a = 0.2 gives 51 + 16 = 67.
uint32_t over(uint32_t dst, float r, float g, float b, float a) {
  auto ch = [&](int shift, float v) {
    float d = float((dst >> shift) & 255) / 255.f;
    return uint32_t(std::lround(std::clamp(v * a + d * (1 - a), 0.f, 1.f) * 255));
  };
  return 0xff000000u | ch(16, r) << 16 | ch(8, g) << 8 | ch(0, b);
}

// Draws `src` stretched to w×h at (x, y), bilinear like the game's renderer; `fill` crops
// from the left as a horizontal fill amount does.
void put(Image& sheet, const Image& src, int x, int y, int w, int h, float fill = 1) {
  // Only the loop bound shrinks; the sampling below still divides by the full `w`, so a partial
  // bar is cut off rather than squeezed. A width of 340 at fill 0.62 draws 211 columns.
  int shown = int(std::lround(float(w) * fill));
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < shown; ++i) {
      // Sampling is done at pixel centres, so an unscaled piece gets u = i exactly and is copied
      // without blur. Stretching 40 to 80 gives u = -0.25 for i = 0, which the clamps below turn
      // into pixel 0 with weight 0 for its neighbour.
      float u = (float(i) + 0.5f) * float(src.w) / float(w) - 0.5f;
      float v = (float(j) + 0.5f) * float(src.h) / float(h) - 0.5f;
      int u0 = std::clamp(int(std::floor(u)), 0, src.w - 1),
          v0 = std::clamp(int(std::floor(v)), 0, src.h - 1);
      // At the right and bottom edges the neighbour is the last pixel again, which keeps the taps
      // inside `src`.
      int u1 = std::min(u0 + 1, src.w - 1), v1 = std::min(v0 + 1, src.h - 1);
      float fu = std::clamp(u - float(u0), 0.f, 1.f), fv = std::clamp(v - float(v0), 0.f, 1.f);
      float acc[4] = {0, 0, 0, 0};
      // Colours are summed weighted by alpha, so the hidden colour of a fully transparent
      // neighbour can't tint the edge of a piece.
      auto tap = [&](int sx, int sy, float k) {
        uint32_t p = src.at(sx, sy);
        float a = float(p >> 24) / 255.f * k;
        acc[0] += float((p >> 16) & 255) / 255.f * a;
        acc[1] += float((p >> 8) & 255) / 255.f * a;
        acc[2] += float(p & 255) / 255.f * a;
        acc[3] += a;
      };
      tap(u0, v0, (1 - fu) * (1 - fv));
      tap(u1, v0, fu * (1 - fv));
      tap(u0, v1, (1 - fu) * fv);
      tap(u1, v1, fu * fv);
      int px = x + i, py = y + j;
      // Zero coverage must be skipped before the division that turns the sums back into straight
      // alpha. Clipping per pixel lets a piece hang over any side of the sheet.
      if (acc[3] <= 0 || px < 0 || py < 0 || px >= sheet.w || py >= sheet.h) continue;
      sheet.at(px, py) =
          over(sheet.at(px, py), acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3]);
    }
}

// There is no null check, so `name` has to be one that `ui` knows.
const Image& piece(const char* name) { return *gi::art::ui(name)->image; }

// Writes a 44-byte header and then the raw 16-bit samples. The integers go out in host byte order,
// which matches the format on little-endian machines.
bool writeWav(const std::string& path, const gi::SoundClip& c) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = uint32_t(c.pcm().size() * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for the
  // data header make 36.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  // Format 1 is uncompressed PCM.
  u16(1);
  u16(uint16_t(c.channels));
  u32(uint32_t(c.sampleRate));
  u32(uint32_t(c.sampleRate * c.channels * 2));
  u16(uint16_t(c.channels * 2));
  u16(16);
  f.write("data", 4);
  u32(bytes);
  f.write(reinterpret_cast<const char*>(c.pcm().data()), std::streamsize(bytes));
  // Stream errors stick, so this one test covers a failed open as well as the writes before it.
  return bool(f);
}

void report(const gi::SoundClip& c) {
  double sum = 0;
  int peak = 0, maxStep = 0;
  const std::vector<int16_t>& samples = c.pcm();
  for (size_t i = 0; i < samples.size(); ++i) {
    int v = samples[i];
    peak = std::max(peak, std::abs(v));
    sum += double(v) * v;
    if (i) maxStep = std::max(maxStep, std::abs(v - samples[i - 1]));
  }
  double rms = std::sqrt(sum / double(std::max<size_t>(1, samples.size())));
  // The jump from the last sample to the first is what a loop would play at its seam; a value well
  // above the largest step inside the clip suggests an audible click.
  int seam = std::abs(int(samples.back()) - int(samples.front()));
  std::printf("%-6s %6.2f s  peak %5d (%.2f)  rms %6.0f (%.3f)  seam step %d  largest step %d\n",
              c.name.c_str(), double(c.samples.size()) / c.sampleRate, peak, peak / 32767.0, rms,
              rms / 32767.0, seam, maxStep);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : "ui_sheet.png";
  std::string wavDir = argc > 2 ? argv[2] : "";

  // The background must be opaque, since `over` treats it so.
  Image sheet(1480, 2140, 0xff14121c);
  // Own sizes, packed in rows.
  int x = 20, y = 20, rowH = 0;
  for (const std::string& name : gi::art::uikit::pieceNames()) {
    const Image& img = piece(name.c_str());
    // A row breaks before a piece would enter the 20-pixel right margin, and the next row starts
    // below the tallest piece of this one.
    if (x + img.w > sheet.w - 20) {
      x = 20;
      y += rowH + 20;
      rowH = 0;
    }
    put(sheet, img, x, y, img.w, img.h);
    x += img.w + 20;
    rowH = std::max(rowH, img.h);
  }
  y += rowH + 40;

  // As the scenes stretch them.
  put(sheet, piece("panel"), 20, y, 704, 176);
  put(sheet, piece("frame"), 40, y + 24, 108, 108);
  put(sheet, piece("bar_back"), 300, y + 40, 340, 26);
  // Same rectangle as the back, so it has to be drawn after it.
  put(sheet, piece("bar_exp"), 300, y + 40, 340, 26, 0.62f);
  put(sheet, piece("icon_gold"), 180, y + 110, 34, 34);
  put(sheet, piece("icon_goldiron"), 420, y + 110, 34, 34);
  put(sheet, piece("bar_back"), 760, y + 40, 340, 26);
  put(sheet, piece("bar_promotion"), 760, y + 40, 340, 26, 0.35f);
  put(sheet, piece("bar_back"), 760, y + 100, 220, 22);
  // Inset by 4 at the sides and 3 above and below, which leaves the back visible as a rim: 220 - 8
  // = 212, 22 - 6 = 16.
  put(sheet, piece("bar_hp"), 764, y + 103, 212, 16, 0.45f);
  put(sheet, piece("arrow_down"), 1000, y + 90, 72, 72);
  put(sheet, piece("arrow_up"), 1090, y + 90, 72, 72);
  put(sheet, piece("icon_ticket"), 1180, y + 110, 40, 40);
  // Panel height 176 plus a gap of 20; the later offsets count from this new `y`.
  y += 196;
  put(sheet, piece("panel"), 20, y, 716, 112);
  const char* keys[] = {"button_gold", "button_red", "button", "button",
                        "button",      "button",     "button"};
  for (int i = 0; i < 7; ++i) put(sheet, piece(keys[i]), 30 + i * 102, y + 10, 96, 92);
  for (int i = 0; i < 4; ++i) put(sheet, piece("frame"), 760 + i * 92, y + 20, 84, 66);
  put(sheet, piece("button_red"), 1140, y, 150, 70);
  put(sheet, piece("boss_icon"), 1147, y + 15, 40, 40);
  put(sheet, piece("button"), 1300, y, 150, 70);
  put(sheet, piece("machine_icon"), 1307, y + 15, 40, 40);
  y += 132;
  put(sheet, piece("panel"), 20, y, 660, 760);
  for (int i = 0; i < 4; ++i) {
    put(sheet, piece("frame"), 50, y + 90 + i * 170, 600, 150);
    // Centred in its row: 27 above, 96 tall, 27 below make the frame's 150.
    put(sheet, piece("button_gold"), 440, y + 117 + i * 170, 180, 96);
    put(sheet, piece("icon_gold"), 90, y + 190 + i * 170, 30, 30);
  }
  put(sheet, piece("panel"), 700, y, 640, 440);
  put(sheet, piece("title"), 720, y + 20, 600, 300);
  put(sheet, piece("button"), 890, y + 330, 260, 90);
  put(sheet, piece("attack_area"), 700, y + 460, 360, 470);
  put(sheet, piece("button_gold"), 1100, y + 500, 240, 86);
  put(sheet, piece("button_red"), 1100, y + 600, 180, 80);

  // Close-ups of the small pieces and edges, enlarged without smoothing.
  Image zoom(1480, 1000, 0xff14121c);
  // Copies the w×h region of `src` at (sx, sy), turning each source pixel into a k×k block through
  // the integer divisions. Parts of the region beyond the piece are skipped, so 40×40 may be asked
  // of a smaller icon.
  auto enlarge = [&](const Image& src, int x0, int y0, int sx, int sy, int w, int h, int k) {
    for (int j = 0; j < h * k; ++j)
      for (int i = 0; i < w * k; ++i) {
        int u = sx + i / k, v = sy + j / k;
        if (u >= src.w || v >= src.h || x0 + i >= zoom.w || y0 + j >= zoom.h) continue;
        uint32_t p = src.at(u, v);
        float a = float(p >> 24) / 255.f;
        uint32_t& d = zoom.at(x0 + i, y0 + j);
        d = over(d, float((p >> 16) & 255) / 255.f, float((p >> 8) & 255) / 255.f,
                 float(p & 255) / 255.f, a);
      }
  };
  const char* small[] = {"icon_gold", "icon_goldiron", "icon_ticket", "boss_icon", "machine_icon"};
  for (int i = 0; i < 5; ++i) enlarge(piece(small[i]), 20 + i * 180, 20, 0, 0, 40, 40, 4);
  enlarge(piece("arrow_up"), 920, 20, 0, 0, 72, 72, 2);
  enlarge(piece("arrow_down"), 1080, 20, 0, 0, 72, 72, 2);
  enlarge(piece("button_gold"), 20, 200, 0, 0, 168, 84, 2);
  enlarge(piece("bar_back"), 380, 200, 0, 0, 60, 26, 4);
  enlarge(piece("bar_exp"), 380, 200, 0, 0, 60, 26, 4);
  enlarge(piece("bar_hp"), 640, 200, 0, 0, 60, 16, 4);
  enlarge(piece("panel"), 20, 400, 0, 0, 120, 80, 3);
  enlarge(piece("frame"), 400, 400, 0, 0, 60, 50, 3);
  // Starts at source row 100; 440 columns at twice the size end exactly at the right edge, 600 +
  // 880 = 1480.
  enlarge(piece("title"), 600, 320, 0, 100, 440, 200, 2);

  // The last four characters are taken as the extension: "ui_sheet.png" gives "ui_sheet_zoom.png".
  std::string zoomOut =
      out.size() > 4 ? out.substr(0, out.size() - 4) + "_zoom.png" : out + "_zoom";
  // The images go in by pointer to avoid copying their pixels. A failed write ends the run before
  // the sounds are reported.
  for (auto [img, path] : {std::pair{&sheet, out}, std::pair{&zoom, zoomOut}}) {
    std::string error;
    if (!gi::saveImagePng(*img, path, &error)) {
      std::fprintf(stderr, "ui_sheet: cannot write %s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
    std::printf("wrote %s\n", path.c_str());
  }

  for (const gi::ClipRef& c : {gi::art::hitSound(), gi::art::music(0), gi::art::music(1)}) {
    report(*c);
    // Without a folder the levels are still printed. A given folder must already exist, as opening
    // a stream doesn't create it.
    if (wavDir.empty()) continue;
    std::string path = wavDir + "/" + c->name + ".wav";
    if (!writeWav(path, *c)) {
      std::fprintf(stderr, "ui_sheet: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
