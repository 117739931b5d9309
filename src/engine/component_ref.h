#pragma once
// A reference to a component that may be gone, checked on every use against its
// node's generation: a controller of a scene that has been unloaded (or is being
// destroyed) reads as absent instead of dangling. T may be any base or interface
// of the component.
#include <concepts>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/node.h"

namespace gi {

template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  // Components only: a plain copy of a non-const ref must not land here.
  template <class C>
  requires std::derived_from<C, Component>
  explicit ComponentRef(C& c)
      : engine_(&c.engine()), node_(c.node().ref()), owner_(&c), target_(&c) {}

  // The component while it lives; null once its node is freed or waits for destruction.
  T* get() const {
    if (!engine_ || !engine_->resolve(node_) || owner_->retiring()) return nullptr;
    return target_;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  Engine* engine_ = nullptr;
  NodeRef node_;
  const Component* owner_ = nullptr;
  T* target_ = nullptr;
};

}  // namespace gi
