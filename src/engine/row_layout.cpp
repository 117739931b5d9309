/*
 * Each step compares the active children with the list kept from the last layout and spaces the
 * row anew when membership or order differs.
 */
#include "engine/row_layout.h"

#include "engine/node.h"

namespace gi {

void RowLayout::onStep(float) {
  size_t k = 0;
  for (const auto& c : node().children()) {
    if (!c->activeSelf()) continue;
    if (k >= shown_.size() || shown_[k] != c.get()) return layout();
    ++k;
  }
  if (k != shown_.size()) layout();
}

void RowLayout::layout() {
  shown_.clear();
  for (const auto& c : node().children())
    if (c->activeSelf()) shown_.push_back(c.get());
  if (shown_.empty()) return;
  const float width = node().size.x - 2 * padding;
  const float slot = width / float(shown_.size());
  // Node 320 wide, padding 10, three shown: slot 100, centres at -100, 0 and 100.
  float x = -width / 2 + slot / 2;
  for (const auto& c : node().children()) {
    if (!c->activeSelf()) continue;
    c->position.x = x;
    x += slot;
  }
}

}  // namespace gi
