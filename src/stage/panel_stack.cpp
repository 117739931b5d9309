/*
 * Shows panels as they are pushed and hides the latest on close.
 */
#include "stage/panel_stack.h"

#include <algorithm>

#include "engine/node.h"

namespace gi {

bool PanelStack::open(Node* panel) {
  if (!panel) return false;
  panel->setActive(true);
  panels_.push_back(panel);
  return true;
}

void PanelStack::close() {
  if (panels_.empty()) return;
  Node* last = panels_.back();
  last->setActive(false);
  // With A, B, A open, this leaves B, A.
  panels_.erase(std::find(panels_.begin(), panels_.end(), last));
}

}  // namespace gi
