#pragma once
// Lays the shown children of its node out in one row: equal slots across the node's width
// (less the padding at both ends), each child centred in its slot. A hidden child takes no
// slot, so showing or hiding one never leaves a hole. Positions are rewritten only when the
// set of shown children changes.
#include <cstdint>
#include <vector>

#include "engine/component.h"

namespace gi {

class RowLayout : public Component {
 public:
  explicit RowLayout(float padding = 0) : padding(padding) {}
  const float padding;  // canvas pixels kept free at each end

  // Lays the row out now (also done on enabling and on each step that finds a change).
  void layout();

 protected:
  void onEnabled() override { layout(); }
  void onStep(float) override;

 private:
  std::vector<const void*> shown_;  // the children laid out last time, in order
};

}  // namespace gi
