#pragma once
// Routes touches to the topmost control under the finger. A touch that moves
// farther than the drag threshold becomes a drag: the nearest scroll view gets
// it and the pressed control gets no click.
#include <optional>

#include "engine/math.h"
#include "engine/node.h"

namespace gi {

class Engine;
class Node;
class Button;
class ScrollView;

class EventRouter {
 public:
  explicit EventRouter(Engine& engine) : engine_(engine) {}

  int dragThreshold = 10;  // pixels

  // Canvas coordinates (centre origin, y up).
  void touchDown(Vec2 p);
  void touchMove(Vec2 p);
  void touchUp(Vec2 p);
  // A mouse wheel over p scrolls the nearest scroll view there; no control is pressed.
  void wheel(Vec2 p, float notches);
  // Direct delivery to the control at a node (automation), bypassing the hit test.
  bool pressNode(Node& n);
  bool releaseNode(Node& n, bool click);

  // Topmost touch-blocking node at p, or null.
  Node* hitTest(Vec2 p) const;
  // Whether a finger on the middle of the control would press it: it is on screen and
  // nothing that takes touches lies over its middle.
  bool reachable(Node& control) const;

 private:
  Engine& engine_;
  NodeRef pressed_;  // node holding the pressed Button
  NodeRef scroll_;   // nearest scroll view above the touched node
  Vec2 start_, last_;
  bool down_ = false;
  bool dragging_ = false;
};

}  // namespace gi
