/*
 * Hands a component's routines and delayed calls to the engine's shared schedulers with the
 * component itself as owner key, so these calls need node_ to be set.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/node.h"

namespace gi {

Component::~Component() = default;

Engine& Component::engine() const { return node_->engine(); }

bool Component::activeInHierarchy() const { return node_ && node_->activeInHierarchy(); }

bool Component::retiring() const {
  // The pending flag may sit on an ancestor alone, hence the walk up to the root.
  if (destroyed_) return true;
  for (const Node* n = node_; n; n = n->parent())
    if (n->destroyPending()) return true;
  return false;
}

void Component::startRoutine(Routine routine, std::string name) {
  // A destroyed owner would never stop it: drop the routine unrun.
  if (destroyed_) return;
  Engine& e = engine();
  e.routines().start(this, std::move(name), std::move(routine), e.frameCount());
}

void Component::stopRoutines(std::string_view name) { engine().routines().stop(this, name); }

void Component::stopAllRoutines() { engine().routines().stopAll(this); }

int Component::runningRoutines(std::string_view name) const {
  return engine().routines().count(this, name);
}

void Component::callLater(float seconds, std::function<void()> fn) {
  if (destroyed_) return;
  Engine& e = engine();
  // DelayedCalls::step skips a call while frame <= sinceFrame, so even 0 seconds waits for the
  // next frame.
  e.delayed().add(this, seconds, std::move(fn), e.frameCount());
}

}  // namespace gi
