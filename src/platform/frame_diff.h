#pragma once
// What changed between two frames, from their draw lists: each drawing is a hash of
// everything that decides its pixels and the pixels it can touch. Drawings common to
// both lists in the same order paint the same pixels wherever no other drawing reaches;
// so only the boxes of the drawings that are not common need painting again. The boxes
// are gathered on a grid of tiles and handed out as a few rectangles.
#include <cstdint>
#include <vector>

#include "platform/letterbox.h"

namespace gi {

struct DrawRecord {
  uint64_t hash = 0;
  PixelRect box;  // canvas pixels; empty draws nothing
  bool operator==(const DrawRecord&) const = default;
};

// Marks on a grid of tiles of the canvas: what must be painted again.
class DirtyTiles {
 public:
  explicit DirtyTiles(PixelRect canvas);
  void mark(const PixelRect& box);
  // Some / every tile under the box is marked (the part of it on the canvas).
  bool touches(const PixelRect& box) const;
  bool covers(const PixelRect& box) const;
  bool any() const { return any_; }
  // The marked tiles as rectangles that do not overlap, inside the canvas: runs of tiles
  // per row, a run below one of the same columns extending it.
  std::vector<PixelRect> rectangles() const;

 private:
  // The tiles under the part of box on the canvas; false when there is none.
  bool span(const PixelRect& box, int& c0, int& c1, int& r0, int& r1) const;
  PixelRect canvas_;
  int cols_, rows_;
  std::vector<bool> marks_;
  bool any_ = false;
};

// Marks what must be painted again so that a canvas showing `before` shows `after`: the
// boxes of the drawings outside a common subsequence of the two lists.
void markChanges(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& after,
                 DirtyTiles& tiles);

// The same as rectangles (none when the frames are the same).
std::vector<PixelRect> changedRegions(const std::vector<DrawRecord>& before,
                                      const std::vector<DrawRecord>& after, PixelRect canvas);

// Tiles of this many pixels square collect the changed boxes.
constexpr int kDiffTile = 16;

}  // namespace gi
