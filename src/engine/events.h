#pragma once
// Routes touches to the topmost control under the finger. A touch that moves
// farther than the drag threshold becomes a drag: the nearest scroll view gets
// it and the pressed control gets no click.
//
// A control smaller than a thumb is hit in a margin round it too, up to `minHitSize`
// (its picture stays as it is). The margin reaches over what lies under the control
// (a panel, a larger control it sits on or belongs to), never over what is drawn above
// it, nor into a neighbour's own rectangle, save where a neighbour of a thumb's size or
// more lies nearer the small control's middle than its own; where margins overlap, the
// touch goes to the nearest control.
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
  // 48 CSS pixels, the thumb's size on a 412-pixel-wide phone that shows the 720-pixel
  // canvas scaled 0.572; canvas pixels, each side.
  float minHitSize = 84;

  // Canvas coordinates (centre origin, y up).
  void touchDown(Vec2 p);
  void touchMove(Vec2 p);
  void touchUp(Vec2 p);
  // A mouse wheel over p scrolls the nearest scroll view there; no control is pressed.
  void wheel(Vec2 p, float notches);
  // Direct delivery to the control at a node (automation), bypassing the hit test.
  bool pressNode(Node& n);
  bool releaseNode(Node& n, bool click);

  // The node a touch at p lands on: the topmost touch-blocking node there, or the
  // control whose margin holds p (see above); null for none.
  Node* hitTest(Vec2 p) const;
  // Where a control can be hit: its rectangle on the canvas grown to the minimum size,
  // within the scroll views it lies in (centre origin, y up). Neighbours may take part.
  struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  Box hitBox(const Node& control) const;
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
