/*
 * Turns canvas points into Button presses and ScrollView movement. A touch starts with a walk of
 * the node tree to the topmost blocking node; the nearest Button and ScrollView at or above it are
 * kept as NodeRefs until the release. Later moves and the release work from those refs, so a
 * finger that slides off keeps its control. pressNode and releaseNode use neither the walk nor the
 * stored touch.
 */
#include "engine/events.h"

#include <cmath>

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

// Depth-first in drawing order, so the last hit is the one drawn on top.
void hitVisit(Node& n, const Affine& parent, Vec2 p, Node*& best) {
  if (!n.activeSelf() || n.destroyPending()) return;
  Affine xf = parent * Affine::of(n.position, n.rotation, n.scale);
  bool in = inside(xf, n.size, p);
  // Set before the children are visited, so a hit among them or in a later sibling replaces it.
  if (in && blocksTouches(n)) best = &n;
  if (!in && n.get<ScrollView>()) return;  // its children are clipped to its rectangle
  for (size_t i = 0; i < n.children().size(); ++i) hitVisit(*n.children()[i], xf, p, best);
}

template <class T>
Node* nearestWith(Node* n) {
  for (; n; n = n->parent())
    if (n->get<T>()) return n;
  return nullptr;
}

}  // namespace

Node* EventRouter::hitTest(Vec2 p) const {
  Node* best = nullptr;
  hitVisit(engine_.root(), Affine{}, p, best);
  return best;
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
