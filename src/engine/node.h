#pragma once
// A node of the scene tree: a name, an active flag, a local transform,
// children and components. Scheduling, tweens and routines live beside it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math.h"

namespace gi {

class Engine;
class Component;

// A checked reference to a node that may be destroyed: {slot, generation}.
struct NodeRef {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 = no node
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(const NodeRef&, const NodeRef&) = default;
};

class Node {
 public:
  Node(Engine& engine, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return engine_; }
  NodeRef ref() const { return ref_; }

  // Tree. addChild attaches at once; traversals work on snapshots, so it is safe mid-frame.
  Node* parent() const { return parent_; }
  Node& addChild(std::string name);
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  Node* child(std::string_view name) const;  // first direct child of that name
  // Path relative to this node: "Canvas/ReinforcePanel/Buy0". Empty path = this node.
  Node* find(std::string_view path) const;
  std::string path() const;  // from the tree's top, without the root: "Canvas/Panel"
  int siblingIndex() const;

  // Destruction is deferred to the end of the frame; the node is inactive from now on.
  void destroy();
  bool destroyPending() const { return destroyPending_; }

  // Active flags. Changing one runs enabled/disabled hooks in the subtree at once.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // Kept when another scene is loaded (only meaningful on top-level nodes).
  void setSurvivesLoad(bool v) { survivesLoad_ = v; }
  bool survivesLoad() const { return survivesLoad_; }

  // Local transform: position (z ignored by drawing), rotation about z in degrees, scale.
  Vec3 position;
  float rotation = 0;
  Vec3 scale{1, 1, 1};
  // Rectangle size for widgets and touch tests, centred on the position, in local units.
  Vec2 size;

  // Components.
  template <class T, class... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getInChildren() const {  // this node first, then depth-first
    if (auto* t = get<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class SceneManager;
  void attach(std::unique_ptr<Component> c);

  Engine& engine_;
  std::string name_;
  NodeRef ref_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool survivesLoad_ = false;
  bool destroyPending_ = false;
};

}  // namespace gi
