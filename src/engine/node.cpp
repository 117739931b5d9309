/*
 * Builds and searches the scene tree and tells the engine about its changes. A node owns its
 * children and components, and points back to its parent without owning it. Registration with the
 * engine spans the node's lifetime, from constructor to destructor.
 */
#include "engine/node.h"

#include "engine/component.h"
#include "engine/engine.h"

namespace gi {

Node::Node(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {
  ref_ = engine_.registerNode(this);
}

Node::~Node() {
  engine_.nodeGone(*this);
  engine_.unregisterNode(ref_);
}

Node& Node::addChild(std::string name) {
  auto child = std::make_unique<Node>(engine_, std::move(name));
  child->parent_ = this;
  // The node sits on the heap, so this reference stays good when children_ grows and moves its
  // pointers.
  Node& ref = *child;
  children_.push_back(std::move(child));
  return ref;
}

Node* Node::child(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Node* Node::find(std::string_view path) const {
  const Node* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    at = at->child(part);
    if (!at) return nullptr;
    // "Canvas/Buy0" leaves "Buy0", then an empty path that ends the loop; a trailing slash
    // therefore changes nothing.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(at);
}

std::string Node::path() const {
  // The topmost ancestor (the engine's root or a staging node) is not part of a path.
  std::string out;
  for (const Node* n = this; n->parent_; n = n->parent_)
    out = out.empty() ? n->name_ : n->name_ + "/" + out;
  return out;
}

int Node::siblingIndex() const {
  if (!parent_) return 0;
  auto& sibs = parent_->children_;
  for (size_t i = 0; i < sibs.size(); ++i)
    if (sibs[i].get() == this) return int(i);
  return -1;
}

bool Node::activeInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_ || n->destroyPending_) return false;
  return true;
}

void Node::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  engine_.syncEnabled(*this);
}

void Node::destroy() {
  // A second call stops here, so the ref is queued only once.
  if (destroyPending_ || this == &engine_.root()) return;
  // Set before syncEnabled, so activeInHierarchy already answers false for the whole subtree.
  destroyPending_ = true;
  engine_.toDestroy_.push_back(ref_);
  engine_.syncEnabled(*this);
}

void Node::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The component knows its node before the engine hears of it.
  raw->node_ = this;
  components_.push_back(std::move(c));
  engine_.componentAdded(raw);
}

}  // namespace gi
