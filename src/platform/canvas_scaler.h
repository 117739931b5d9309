#pragma once
// Puts the canvas onto the window's own pixels at the letterbox's size, whole or a few
// rectangles at a time. Every window pixel comes from one fixed mapping of the whole
// canvas, so showing rectangles gives exactly the pixels of showing all (a scaler given
// the part alone would sample it a fraction of a pixel apart and leave seams). Same
// size: a copy; whole multiples: each pixel repeated, sharp; other sizes: bilinear.
// Pixels are 32-bit words with red, green and blue in the low three bytes.
#include <cstdint>
#include <vector>

#include "platform/letterbox.h"

namespace gi {

class CanvasScaler {
 public:
  // The canvas is srcW x srcH; `box` is where it lands in the window.
  void setup(int srcW, int srcH, PixelRect box);
  const PixelRect& box() const { return box_; }
  bool ready() const { return box_.w > 0 && box_.h > 0; }

  // The window pixels whose colour depends on the canvas rectangle r (window coordinates).
  PixelRect windowRect(const PixelRect& canvasRect) const;
  // Computes the window pixels of `windowRect` (inside the box) from the canvas.
  // Pitches are in pixels.
  void scale(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch,
             const PixelRect& windowRect);

 private:
  struct Tap {
    uint16_t i0 = 0, i1 = 0;  // the two canvas pixels mixed
    uint16_t w = 0;           // of the second, in 1/256
  };
  static std::vector<Tap> taps(int src, int dst);
  // The range [first, last] of window columns (rows) whose taps reach [lo, hi]; empty: first > last.
  static void reach(const std::vector<Tap>& t, int lo, int hi, int& first, int& last);

  int srcW_ = 0, srcH_ = 0;
  PixelRect box_;
  std::vector<Tap> cols_, rows_;
  std::vector<uint32_t> lines_[2];  // canvas rows scaled across, for the rows below
};

}  // namespace gi
