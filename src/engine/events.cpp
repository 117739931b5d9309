#include "engine/events.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/render.h"
#include "engine/widgets.h"

namespace gi {

namespace {

// Brings p into local units by inverting the transform, then compares with half the size. With
// scale 2, tx 50 and width 100, p.x = 140 gives lx = 45, inside the limit of 50.
bool inside(const Affine& xf, Vec2 size, Vec2 p) {
  float det = xf.a * xf.d - xf.b * xf.c;
  if (std::fabs(det) < 1e-12f) return false;  // squashed flat: nothing to touch
  float x = p.x - xf.tx, y = p.y - xf.ty;
  float lx = (xf.d * x - xf.c * y) / det;
  float ly = (-xf.b * x + xf.a * y) / det;
  return std::fabs(lx) <= size.x / 2 && std::fabs(ly) <= size.y / 2;
}

bool blocksTouches(const Node& n) {
  for (auto& c : n.components()) {
    if (auto* img = dynamic_cast<const ImageView*>(c.get())) {
      // An image that lets touches through does not end the loop, as another component of the node
      // may still block.
      if (img->raycastTarget) return true;
    } else if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const ScrollView*>(c.get())) {
      return true;
    }
  }
  return false;
}

using Box = EventRouter::Box;

bool below(const Node& n, const Node& ancestor) {
  for (const Node* a = n.parent(); a; a = a->parent())
    if (a == &ancestor) return true;
  return false;
}

// The canvas rectangle that holds the node's rectangle under its transform.
Box boundsOf(const Affine& xf, Vec2 size) {
  Box b{1e30f, 1e30f, -1e30f, -1e30f};
  for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}}) {
    Vec2 c = xf.apply({corner.x * size.x / 2, corner.y * size.y / 2});
    b = {std::min(b.x0, c.x), std::min(b.y0, c.y), std::max(b.x1, c.x), std::max(b.y1, c.y)};
  }
  return b;
}

Box grown(Box b, float min) {
  const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
  const float hw = std::max(b.x1 - b.x0, min) / 2, hh = std::max(b.y1 - b.y0, min) / 2;
  return {cx - hw, cy - hh, cx + hw, cy + hh};
}

bool holds(const Box& b, Vec2 p) { return p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 && p.y <= b.y1; }
bool overlap(const Box& a, const Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
bool large(const Box& b, float min) { return b.x1 - b.x0 >= min && b.y1 - b.y0 >= min; }
// Whether p is nearer a's middle than b's.
bool nearer(Vec2 p, const Box& a, const Box& b) {
  auto d2 = [p](const Box& x) {
    const float dx = p.x - (x.x0 + x.x1) / 2, dy = p.y - (x.y0 + x.y1) / 2;
    return dx * dx + dy * dy;
  };
  return d2(a) < d2(b);
}
float distance(const Box& b, Vec2 p) {
  const float dx = std::max({b.x0 - p.x, 0.f, p.x - b.x1});
  const float dy = std::max({b.y0 - p.y, 0.f, p.y - b.y1});
  return std::hypot(dx, dy);
}

// What one walk of the tree finds at a point.
struct Hits {
  struct Hit {
    Node* node;
    size_t order;  // in drawing order
    Box bounds;    // its own rectangle
  };
  std::vector<Hit> blockers;  // touch-blocking nodes whose rectangle holds the point
  std::vector<Hit> margins;   // small controls whose grown rectangle holds the point
  size_t order = 0;
  // Whether something drawn after `h` takes the touch at the point, leaving out the
  // nodes of `except` (a neighbour beside h, not over it).
  bool covered(const Hit& h, const Node* except) const {
    for (const Hit& b : blockers)
      if (b.order > h.order && !(except && (b.node == except || below(*b.node, *except)))) return true;
    return false;
  }
};

// Depth-first in drawing order, so the last hit is the one drawn on top.
void hitVisit(Node& n, const Affine& parent, Vec2 p, float minHit, Hits& hits) {
  if (!n.activeSelf() || n.destroyPending()) return;
  Affine xf = parent * Affine::of(n.position, n.rotation, n.scale);
  const size_t order = ++hits.order;
  bool in = inside(xf, n.size, p);
  if (in && blocksTouches(n)) hits.blockers.push_back({&n, order, {}});
  if (!in && minHit > 0 && n.size.x > 0 && n.size.y > 0 && n.get<Button>()) {
    const Box b = boundsOf(xf, n.size);
    if (holds(grown(b, minHit), p)) hits.margins.push_back({&n, order, b});
  }
  if (!in && n.get<ScrollView>()) return;  // its children are clipped to its rectangle
  for (size_t i = 0; i < n.children().size(); ++i) hitVisit(*n.children()[i], xf, p, minHit, hits);
}

template <class T>
Node* nearestWith(Node* n) {
  for (; n; n = n->parent())
    if (n->get<T>()) return n;
  return nullptr;
}

}  // namespace

Node* EventRouter::hitTest(Vec2 p) const {
  Hits hits;
  hitVisit(engine_.root(), Affine{}, p, minHitSize, hits);
  Node* top = hits.blockers.empty() ? nullptr : hits.blockers.back().node;
  Node* control = nearestWith<Button>(top);
  const Box own = control ? boundsOf(worldTransform(*control), control->size) : Box{};
  Node* pick = top;
  float nearest = 1e30f;
  for (const Hits::Hit& m : hits.margins) {
    // A margin lies over what is drawn below it: the control the point is on when the
    // small one sits on it (wholly or in part) or belongs to it. A neighbour beside it
    // keeps its own rectangle, unless it is large enough to spare the part nearer the
    // small control's middle.
    const bool onIt = !control || overlap(own, m.bounds) || below(*m.node, *control);
    if (onIt ? hits.covered(m, nullptr)
             : !(large(own, minHitSize) && nearer(p, m.bounds, own)) || hits.covered(m, control))
      continue;
    const float d = distance(m.bounds, p);
    if (d <= nearest) {  // a tie goes to the one drawn later, on top
      nearest = d;
      pick = m.node;
    }
  }
  return pick;
}

EventRouter::Box EventRouter::hitBox(const Node& control) const {
  Box b = grown(boundsOf(worldTransform(control), control.size), minHitSize);
  for (const Node* n = control.parent(); n; n = n->parent())
    if (n->get<ScrollView>()) {  // touches reach it only inside the view
      const Box view = boundsOf(worldTransform(*n), n->size);
      b = {std::max(b.x0, view.x0), std::max(b.y0, view.y0), std::min(b.x1, view.x1),
           std::min(b.y1, view.y1)};
      b.x1 = std::max(b.x1, b.x0);
      b.y1 = std::max(b.y1, b.y0);
    }
  return b;
}

bool EventRouter::reachable(Node& control) const {
  if (!control.get<Button>() || !control.activeInHierarchy() || control.destroyPending()) return false;
  // The hit may be an image inside the control, so its nearest Button is compared, not the hit
  // itself.
  return nearestWith<Button>(hitTest(worldTransform(control).apply({0, 0}))) == &control;
}

void EventRouter::touchDown(Vec2 p) {
  Node* hit = hitTest(p);
  down_ = true;
  dragging_ = false;
  start_ = last_ = p;
  Node* control = nearestWith<Button>(hit);
  Node* scroll = nearestWith<ScrollView>(hit);
  pressed_ = control ? control->ref() : NodeRef{};
  scroll_ = scroll ? scroll->ref() : NodeRef{};
  if (control) control->get<Button>()->press();
}

void EventRouter::touchMove(Vec2 p) {
  if (!down_) return;
  float dx = p.x - start_.x, dy = p.y - start_.y;
  float limit = float(dragThreshold);
  // Strictly greater, on squared lengths: at a threshold of 10, a move of (6, 8) is still a tap
  // and (6, 9) is a drag.
  if (!dragging_ && dx * dx + dy * dy > limit * limit) {
    dragging_ = true;
    last_ = start_;  // the drag takes the whole way travelled, so content follows the finger
  }
  if (dragging_)
    if (Node* s = engine_.resolve(scroll_)) s->get<ScrollView>()->dragBy(p.y - last_.y);
  last_ = p;
}

void EventRouter::touchUp(Vec2 p) {
  if (!down_) return;
  // Must run while down_ is still set. A finger that jumps to p without an earlier move then still
  // counts as a drag and gives no click.
  touchMove(p);
  down_ = false;
  Node* control = engine_.resolve(pressed_);
  pressed_ = {};
  scroll_ = {};
  if (!control) return;  // destroyed while held
  bool over = nearestWith<Button>(hitTest(p)) == control;
  // Called even without a click, so the press from touchDown is ended.
  control->get<Button>()->release(!dragging_ && over);
}

void EventRouter::wheel(Vec2 p, float notches) {
  if (Node* s = nearestWith<ScrollView>(hitTest(p))) s->get<ScrollView>()->wheel(notches);
}

bool EventRouter::pressNode(Node& n) {
  auto* b = n.get<Button>();
  if (!b || !n.activeInHierarchy()) return false;
  b->press();
  return true;
}

bool EventRouter::releaseNode(Node& n, bool click) {
  // A release always arrives, so a hold never sticks; a hidden control gets no click.
  auto* b = n.get<Button>();
  if (!b) return false;
  b->release(click && n.activeInHierarchy());
  return true;
}

}  // namespace gi
