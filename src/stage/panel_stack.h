#pragma once
// The stack of panels a stage has opened, most recent last. A panel opened twice is
// listed twice; closing hides the most recent one and drops that panel's first entry.
#include <cstddef>
#include <vector>

namespace gi {

class Node;

class PanelStack {
 public:
  // Shows `panel` and pushes it; false (nothing done) for no panel.
  bool open(Node* panel);
  // Hides the most recent panel; nothing with none open.
  void close();

  bool empty() const { return panels_.empty(); }
  size_t size() const { return panels_.size(); }
  Node* top() const { return panels_.empty() ? nullptr : panels_.back(); }

 private:
  std::vector<Node*> panels_;
};

}  // namespace gi
