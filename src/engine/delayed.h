#pragma once
// Delayed calls: run a function after N seconds of game time, owned by a component.
#include <cstdint>
#include <functional>
#include <vector>

namespace gi {

class Component;

class DelayedCalls {
 public:
  // Counted from the next frame on, like a routine's wait.
  void add(Component* owner, float seconds, std::function<void()> fn, uint64_t frame);
  void cancelAll(const Component* owner);
  size_t size() const { return calls_.size(); }
  // Runs the calls due, in the order they were added. Calls added meanwhile wait.
  void step(float dt, uint64_t frame);

 private:
  struct Call {
    Component* owner;
    double length;
    double accumulated = 0;
    uint64_t sinceFrame;
    std::function<void()> fn;
    bool dead = false;
  };
  void compact();
  std::vector<Call> calls_;
  bool stepping_ = false;
};

}  // namespace gi
