/*
 * Resamples canvas pixels into a box of the window through tables worked out once per size. setup
 * builds one tap per window column and row, windowRect searches those taps to find what a canvas
 * change touches, and scale uses them to compute the pixels. setup has to come first, and the
 * source passed to scale must have the size given there.
 */
#include "platform/canvas_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gi {
namespace {

// No branch for w == 0 (it gives a exactly): scaled rows mix at every other weight.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t w) {
  // The weights add up to 256, so a channel's sum is at most 255 * 256 = 65280 and stays within 16
  // bits. Red and blue can therefore share one word without carrying into each other. The top byte
  // comes out 0.
  const uint32_t v = 256 - w;
  uint32_t rb = (((a & 0xff00ffu) * v + (b & 0xff00ffu) * w) >> 8) & 0xff00ffu;
  uint32_t g = (((a & 0x00ff00u) * v + (b & 0x00ff00u) * w) >> 8) & 0x00ff00u;
  return rb | g;
}

}  // namespace

std::vector<CanvasScaler::Tap> CanvasScaler::taps(int src, int dst) {
  std::vector<Tap> t(size_t(std::max(dst, 0)));
  if (src <= 0 || dst <= 0) return t;
  if (dst % src == 0) {
    // The same size or a whole multiple: each canvas pixel repeated, nothing mixed.
    const int k = dst / src;
    for (int x = 0; x < dst; ++x) t[size_t(x)] = {uint16_t(x / k), uint16_t(x / k), 0};
    return t;
  }
  // From 720 to 1080 the ratio is 2/3: window pixel 1 has its centre at 1.5 * 2/3 - 0.5 = 0.5, an
  // even mix of canvas pixels 0 and 1 (w 128).
  const double ratio = double(src) / double(dst);
  for (int x = 0; x < dst; ++x) {
    // Pixel centres line up: the window pixel's centre, in canvas pixels.
    double u = (x + 0.5) * ratio - 0.5;
    double fl = std::floor(u);
    int i0 = int(fl);
    uint32_t w = uint32_t(std::lround((u - fl) * 256));
    // A fraction just under 1 rounds up to 256; moving on to the next pixel with weight 0 keeps w
    // in 0..255.
    if (w == 256) {
      ++i0;
      w = 0;
    }
    int i1 = i0 + 1;
    // The outer window pixels can fall before the first or past the last canvas centre, and they
    // repeat the edge pixel.
    if (i0 < 0) i0 = i1 = 0, w = 0;
    if (i1 >= src) i1 = src - 1;
    if (i0 >= src) i0 = src - 1;
    t[size_t(x)] = {uint16_t(i0), uint16_t(i1), uint16_t(w)};
  }
  return t;
}

void CanvasScaler::setup(int srcW, int srcH, PixelRect box) {
  if (srcW == srcW_ && srcH == srcH_ && box == box_) return;
  srcW_ = srcW;
  srcH_ = srcH;
  box_ = box;
  cols_ = taps(srcW, box.w);
  rows_ = taps(srcH, box.h);
}

void CanvasScaler::reach(const std::vector<Tap>& t, int lo, int hi, int& first, int& last) {
  // Taps rise with the window position, so the reaching ones are one run.
  auto from = std::lower_bound(t.begin(), t.end(), lo,
                               [](const Tap& tap, int v) { return int(std::max(tap.i0, tap.i1)) < v; });
  auto to = std::upper_bound(t.begin(), t.end(), hi,
                             [](int v, const Tap& tap) { return v < int(std::min(tap.i0, tap.i1)); });
  // From 720 to 1080, canvas column 1 is reached by window columns 1 to 3, whose taps are 0-1, 1-2
  // and 1-2.
  first = int(from - t.begin());
  last = int(to - t.begin()) - 1;
}

PixelRect CanvasScaler::windowRect(const PixelRect& r) const {
  if (!ready() || r.w <= 0 || r.h <= 0) return {};
  int x0, x1, y0, y1;
  reach(cols_, r.x, r.x + r.w - 1, x0, x1);
  reach(rows_, r.y, r.y + r.h - 1, y0, y1);
  if (x0 > x1 || y0 > y1) return {};
  return {box_.x + x0, box_.y + y0, x1 - x0 + 1, y1 - y0 + 1};
}

void CanvasScaler::scale(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch,
                         const PixelRect& wr) {
  // The work is cut to the box and counted from its corner, because the taps are indexed that way;
  // dst is still addressed in window coordinates.
  const int cx0 = std::max(wr.x, box_.x) - box_.x;
  const int cx1 = std::min(wr.x + wr.w, box_.x + box_.w) - box_.x;
  const int cy0 = std::max(wr.y, box_.y) - box_.y;
  const int cy1 = std::min(wr.y + wr.h, box_.y + box_.h) - box_.y;
  if (cx0 >= cx1 || cy0 >= cy1) return;
  const size_t n = size_t(cx1 - cx0);
  if (box_.w == srcW_ && box_.h == srcH_) {
    for (int y = cy0; y < cy1; ++y)
      std::memcpy(dst + size_t(box_.y + y) * size_t(dstPitch) + size_t(box_.x + cx0),
                  src + size_t(y) * size_t(srcPitch) + size_t(cx0), n * 4);
    return;
  }
  // Canvas rows scaled across, kept while the next window rows still mix them.
  int held[2] = {-1, -1};
  // Sized before across hands out pointers into them, as a later resize could move the storage.
  lines_[0].resize(n);
  lines_[1].resize(n);
  auto across = [&](int row, int keep) -> const uint32_t* {
    for (int k = 0; k < 2; ++k)
      if (held[k] == row) return lines_[k].data();
    // Overwrites the line that does not hold keep, the other row this window row mixes. Going from
    // rows 0 and 1 to rows 1 and 2, row 1 stays and row 2 replaces row 0.
    int k = held[0] == keep ? 1 : 0;
    held[k] = row;
    const uint32_t* in = src + size_t(row) * size_t(srcPitch);
    uint32_t* out = lines_[k].data();
    for (int x = cx0; x < cx1; ++x) {
      const Tap& t = cols_[size_t(x)];
      out[x - cx0] = mix(in[t.i0], in[t.i1], t.w);
    }
    return out;
  };
  for (int y = cy0; y < cy1; ++y) {
    const Tap& ty = rows_[size_t(y)];
    uint32_t* out = dst + size_t(box_.y + y) * size_t(dstPitch) + size_t(box_.x + cx0);
    const uint32_t* a = across(ty.i0, ty.i1);
    if (ty.w == 0) {
      std::memcpy(out, a, n * 4);
      continue;
    }
    const uint32_t* b = across(ty.i1, ty.i0);
    for (size_t x = 0; x < n; ++x) out[x] = mix(a[x], b[x], ty.w);
  }
}

}  // namespace gi
