/*
 * Compares two draw lists and turns their differences into rectangles to repaint. matchCommon
 * picks the drawings that both lists share in order, markChanges marks the boxes of the rest on
 * the tile grid, and rectangles joins marked tiles into larger areas. changedRegions runs these
 * steps on a fresh grid; a caller with its own DirtyTiles can gather several sources of change
 * before asking for the result.
 */
#include "platform/frame_diff.h"

#include <algorithm>
#include <unordered_map>

#include "platform/canvas_geometry.h"

namespace gi {
namespace {

// Marks, in the two lists, the drawings of one common subsequence: the shared start and
// end, and in between each drawing of `after` matched to the first unmatched equal one
// of `before` past the last match. Greedy, so not always the longest; any common
// subsequence is correct, a shorter one only paints more.
void matchCommon(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& after,
                 std::vector<bool>& keptBefore, std::vector<bool>& keptAfter) {
  keptBefore.assign(before.size(), false);
  keptAfter.assign(after.size(), false);
  size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) {
    keptBefore[head] = keptAfter[head] = true;
    ++head;
  }
  size_t tail = 0;
  // Subtracting head keeps a drawing from being matched twice: for lists A and A A, head takes the
  // one A of `before` and nothing is left for the tail.
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
    keptBefore[before.size() - 1 - tail] = keptAfter[after.size() - 1 - tail] = true;
    ++tail;
  }
  const size_t endBefore = before.size() - tail, endAfter = after.size() - tail;
  // With one middle empty, what remains in the other was purely added or removed, and there is
  // nothing to match.
  if (head == endBefore || head == endAfter) return;
  // Positions of each drawing of `before`'s middle, in order.
  std::unordered_map<uint64_t, std::vector<size_t>> at;
  // Positions are pushed in rising order, which the binary search below relies on.
  for (size_t i = head; i < endBefore; ++i) at[before[i].hash].push_back(i);
  size_t last = head;  // the next match must lie at or after this position of `before`
  for (size_t j = head; j < endAfter; ++j) {
    auto it = at.find(after[j].hash);
    if (it == at.end()) continue;
    const std::vector<size_t>& list = it->second;
    auto pos = std::lower_bound(list.begin(), list.end(), last);
    // Equal hashes are not enough: the same drawing at another place has a different box and must
    // count as changed.
    for (; pos != list.end(); ++pos)
      if (before[*pos] == after[j]) break;
    if (pos == list.end()) continue;
    // A jump far ahead would give up every drawing in between for one.
    if (*pos - last > 8 + (endAfter - j)) continue;
    keptBefore[*pos] = keptAfter[j] = true;
    last = *pos + 1;
  }
}

}  // namespace

// The grid is rounded up to cover the canvas: a width of 725 gives 46 columns, the last holding
// only 5 pixels.
DirtyTiles::DirtyTiles(PixelRect canvas)
    : canvas_(canvas),
      cols_((canvas.w + kDiffTile - 1) / kDiffTile),
      rows_((canvas.h + kDiffTile - 1) / kDiffTile),
      marks_(size_t(cols_) * size_t(rows_), false) {}

// The indices are inclusive and count from the canvas's own corner. The -1 keeps a box that ends
// on a tile's edge out of the next tile: x 16, width 16 covers column 1 alone.
bool DirtyTiles::span(const PixelRect& box, int& c0, int& c1, int& r0, int& r1) const {
  PixelRect r = intersect(box, canvas_);
  if (empty(r)) return false;
  c0 = (r.x - canvas_.x) / kDiffTile;
  c1 = (r.x + r.w - 1 - canvas_.x) / kDiffTile;
  r0 = (r.y - canvas_.y) / kDiffTile;
  r1 = (r.y + r.h - 1 - canvas_.y) / kDiffTile;
  return true;
}

void DirtyTiles::mark(const PixelRect& box) {
  int c0, c1, r0, r1;
  if (!span(box, c0, c1, r0, r1)) return;
  for (int row = r0; row <= r1; ++row)
    std::fill(marks_.begin() + row * cols_ + c0, marks_.begin() + row * cols_ + c1 + 1, true);
  any_ = true;
}

bool DirtyTiles::touches(const PixelRect& box) const {
  int c0, c1, r0, r1;
  if (!any_ || !span(box, c0, c1, r0, r1)) return false;
  for (int row = r0; row <= r1; ++row)
    for (int c = c0; c <= c1; ++c)
      if (marks_[size_t(row * cols_ + c)]) return true;
  return false;
}

bool DirtyTiles::covers(const PixelRect& box) const {
  int c0, c1, r0, r1;
  // A box wholly off the canvas has nothing left to paint, so it counts as covered, while touches
  // answers false for it.
  if (!span(box, c0, c1, r0, r1)) return true;
  for (int row = r0; row <= r1; ++row)
    for (int c = c0; c <= c1; ++c)
      if (!marks_[size_t(row * cols_ + c)]) return false;
  return true;
}

std::vector<PixelRect> DirtyTiles::rectangles() const {
  std::vector<PixelRect> out;
  if (!any_) return out;
  struct Open {
    int c0, c1;
    size_t index;
  };
  // Runs of the previous row and of this one. They refer to `out` by index, as its elements move
  // when it grows.
  std::vector<Open> above, here;
  for (int row = 0; row < rows_; ++row) {
    here.clear();
    for (int c = 0; c < cols_;) {
      if (!marks_[size_t(row * cols_ + c)]) {
        ++c;
        continue;
      }
      int c0 = c;
      while (c < cols_ && marks_[size_t(row * cols_ + c)]) ++c;
      int c1 = c - 1;
      auto same = std::find_if(above.begin(), above.end(),
                               [&](const Open& o) { return o.c0 == c0 && o.c1 == c1; });
      if (same != above.end()) {
        // Only a run with exactly the same columns is extended: columns 2 to 4 marked in rows 0
        // and 1 give one rectangle at x 32, 48 wide and 32 high. A run that differs by one column
        // starts a new rectangle.
        out[same->index].h += kDiffTile;
        here.push_back(*same);
      } else {
        out.push_back({canvas_.x + c0 * kDiffTile, canvas_.y + row * kDiffTile,
                       (c1 - c0 + 1) * kDiffTile, kDiffTile});
        here.push_back({c0, c1, out.size() - 1});
      }
    }
    above.swap(here);
  }
  // Tiles on the right and bottom edges may stick out of the canvas.
  for (PixelRect& r : out) r = intersect(r, canvas_);
  return out;
}

void markChanges(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& after,
                 DirtyTiles& tiles) {
  std::vector<bool> keptBefore, keptAfter;
  matchCommon(before, after, keptBefore, keptAfter);
  // Boxes of `before` are marked so that what vanished is painted over, those of `after` so that
  // what is new appears. A moved drawing marks both places.
  for (size_t i = 0; i < before.size(); ++i)
    if (!keptBefore[i]) tiles.mark(before[i].box);
  for (size_t j = 0; j < after.size(); ++j)
    if (!keptAfter[j]) tiles.mark(after[j].box);
}

std::vector<PixelRect> changedRegions(const std::vector<DrawRecord>& before,
                                      const std::vector<DrawRecord>& after, PixelRect canvas) {
  DirtyTiles tiles(canvas);
  markChanges(before, after, tiles);
  return tiles.rectangles();
}

}  // namespace gi
