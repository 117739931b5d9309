#pragma once
// Behaviour attached to a node. Hooks run in this order: created (after the
// whole scene is built, in build order), enabled (each time it becomes active
// in the hierarchy), first frame (once, before its first step), step (every
// frame while active), disabled, destroyed (with its node or scene).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/routine.h"

namespace gi {

class Node;
class Engine;

class Component {
 public:
  virtual ~Component();
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& node() const { return *node_; }
  Engine& engine() const;
  bool activeInHierarchy() const;
  bool alive() const { return !destroyed_; }
  // Its node (or an ancestor) waits for destruction: its routines and calls no longer run.
  bool retiring() const;

  // Routines owned by this component: run at once until their first wait,
  // stopped when the component is destroyed. `name` allows stopping by name.
  void startRoutine(Routine routine, std::string name = {});
  void stopRoutines(std::string_view name);
  void stopAllRoutines();
  int runningRoutines(std::string_view name) const;

  // Run fn `seconds` of game time from now (counted from the next frame on).
  void callLater(float seconds, std::function<void()> fn);

 protected:
  virtual void onCreated() {}
  virtual void onEnabled() {}
  virtual void onFirstFrame() {}
  // Not overridden: the engine learns from the first call that this one never steps.
  virtual void onStep(float /*dt*/) { stepless_ = true; }
  virtual void onDisabled() {}
  virtual void onDestroyed() {}

 private:
  friend class Node;
  friend class Engine;
  Node* node_ = nullptr;
  bool created_ = false;
  bool enabled_ = false;  // enabled hook ran and disabled did not since
  bool started_ = false;
  bool destroyed_ = false;
  bool stepless_ = false;
  bool stepping_ = false;  // listed among the engine's steppers
  uint64_t seq_ = 0;       // creation order
};

}  // namespace gi
