#include "engine/engine.h"

#include <algorithm>
#include <iostream>

#include "engine/component.h"

namespace gi {

Engine::Engine(EngineConfig config)
    : platform_(std::move(config.platform)),
      rng_(config.seed),
      tweens_(*this),
      routines_(tweens_),
      scenes_(*this),
      events_(*this),
      keys_(*this),
      prefs_(&memoryPrefs_),
      audio_(&silentAudio_) {
  root_ = std::make_unique<Node>(*this, "");
}

Engine::~Engine() {
  // Shut down like a scene change, hooks included, while every service is still alive.
  // Hooks may add nodes, so repeat a few times; whatever is left goes without hooks.
  for (int round = 0; round < 4; ++round) {
    for (auto& c : root_->children_) c->destroy();
    if (scenes_.staged_)
      for (auto& c : scenes_.staged_->children_) c->destroy();
    if (toDestroy_.empty()) break;
    flushDestroyed();
  }
  scenes_.pending_.reset();
  scenes_.staged_.reset();
  root_.reset();
}

void Engine::frame(float dt) {
  ++frame_;
  time_ += dt;
  lastDt_ = dt;
  backPressed_ = false;

  // 1. Input first, so this frame's steps see the touch; then service completions.
  processInput();

  // 2-3. Both walk what was there now: a component added from here on starts next frame.
  const size_t all = components_.size(), steppers = steppers_.size();
  walking_ = true;
  if (pendingStarts_ > 0) runFirstFrames(all);
  runSteps(dt, steppers);
  walking_ = false;
  if (erasePending_) eraseGone();

  // 4-6. Waits see the state the steps left. Routines before delayed calls before tweens,
  // so a routine that starts a tween this frame sees it advance from the next frame on.
  routines_.step(dt, frame_);
  delayed_.step(dt, frame_);
  tweens_.step(dt, frame_);

  // 7. Scene activation destroys the old scene itself, hooks included.
  scenes_.step();

  // 8. Last before drawing: everything above may have asked for destruction.
  flushDestroyed();

  // 9.
  if (painter_ && renderEveryFrame_) render();
}

void Engine::processInput() {
  std::deque<InputEvent> events;
  events.swap(input_);  // input queued by handlers waits for the next frame
  for (const InputEvent& e : events) {
    switch (e.kind) {
      case InputEvent::Kind::Down: events_.touchDown(e.point); break;
      case InputEvent::Kind::Move: events_.touchMove(e.point); break;
      case InputEvent::Kind::Up: events_.touchUp(e.point); break;
      case InputEvent::Kind::Back: deliverBack(); break;
      case InputEvent::Kind::Wheel: events_.wheel(e.point, e.wheel); break;
      case InputEvent::Kind::KeyDown: keys_.down(e.key); break;
      case InputEvent::Kind::KeyUp: keys_.up(e.key); break;
      case InputEvent::Kind::PressNode:
        if (Node* n = resolve(e.node)) events_.pressNode(*n);
        break;
      case InputEvent::Kind::ReleaseNode:
        // Like a finger lifted over the control: a click if it was pressed.
        if (Node* n = resolve(e.node)) {
          auto* b = n->get<Button>();
          events_.releaseNode(*n, b && b->pressed());
        }
        break;
      case InputEvent::Kind::ClickNode:
        if (Node* n = resolve(e.node))
          if (events_.pressNode(*n)) events_.releaseNode(*n, true);
        break;
    }
  }
  std::vector<std::function<void()>> posted;
  posted.swap(posted_);
  for (auto& fn : posted) fn();
}

void Engine::takeBackKey(NodeRef owner, std::function<void()> onBack) {
  backTakers_.push_back({owner, std::move(onBack)});
}

void Engine::deliverBack() {
  std::erase_if(backTakers_, [this](const BackTaker& t) {
    Node* n = resolve(t.owner);
    return !n || n->destroyPending();
  });
  for (auto it = backTakers_.rbegin(); it != backTakers_.rend(); ++it) {
    if (!resolve(it->owner)->activeInHierarchy()) continue;
    auto fn = it->onBack;  // it may add takers
    fn();
    return;
  }
  backPressed_ = true;
}

void Engine::runFirstFrames(size_t count) {
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c->enabled_ || c->started_ || c->destroyed_) continue;
    c->started_ = true;
    --pendingStarts_;
    trace(c, "first");
    c->onFirstFrame();
  }
}

void Engine::runSteps(float dt, size_t count) {
  bool stepless = false;
  for (size_t i = 0; i < count; ++i) {
    Component* c = steppers_[i];
    // enabled_ is re-read: an earlier step may have hidden or destroyed this one.
    if (!c->enabled_ || !c->started_ || c->destroyed_) continue;
    trace(c, "step");
    c->onStep(dt);
    stepless = stepless || c->stepless_;
  }
  if (stepless) erasePending_ = true;
}

void Engine::eraseGone() {
  erasePending_ = false;
  auto gone = [](Component* c) { return c->destroyed_; };
  components_.erase(std::remove_if(components_.begin(), components_.end(), gone), components_.end());
  steppers_.erase(std::remove_if(steppers_.begin(), steppers_.end(),
                                 [](Component* c) {
                                   const bool out = c->destroyed_ || c->stepless_ || !c->enabled_;
                                   if (out) c->stepping_ = false;
                                   return out;
                                 }),
                  steppers_.end());
  std::vector<Component*> joining;
  joining.swap(joining_);
  for (Component* c : joining) {
    c->stepping_ = false;
    if (c->enabled_ && !c->destroyed_) addStepper(c);
  }
}

void Engine::addStepper(Component* c) {
  if (c->stepping_ || c->stepless_ || c->destroyed_) return;
  c->stepping_ = true;
  if (walking_) {
    joining_.push_back(c);
    erasePending_ = true;
    return;
  }
  auto at = std::upper_bound(steppers_.begin(), steppers_.end(), c,
                             [](const Component* a, const Component* b) { return a->seq_ < b->seq_; });
  steppers_.insert(at, c);
}

Node* Engine::resolve(NodeRef r) const {
  if (!r || r.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[r.index];
  return s.generation == r.generation ? s.node : nullptr;
}

NodeRef Engine::registerNode(Node* n) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  s.node = n;
  if (++s.generation == 0) s.generation = 1;  // 0 means "no node"
  return {index, s.generation};
}

void Engine::unregisterNode(NodeRef r) {
  if (r.index >= slots_.size() || slots_[r.index].generation != r.generation) return;
  slots_[r.index].node = nullptr;
  freeSlots_.push_back(r.index);
}

void Engine::componentAdded(Component* c) {
  c->seq_ = nextSeq_++;
  components_.push_back(c);
  if (building_) {
    building_->push_back(c);
    return;
  }
  c->created_ = true;
  trace(c, "created");
  c->onCreated();
  if (!c->destroyed_ && !c->enabled_ && c->node_->activeInHierarchy()) runEnabled(c);
}

void Engine::finishBuild(std::vector<Component*>& built) {
  std::vector<Component*> list;
  list.swap(built);
  for (Component* c : list) {
    if (c->created_ || c->destroyed_) continue;
    c->created_ = true;
    trace(c, "created");
    c->onCreated();
  }
  for (Component* c : list)
    if (c->created_ && !c->destroyed_ && !c->enabled_ && c->node_->activeInHierarchy())
      runEnabled(c);
}

void Engine::syncEnabled(Node& n) {
  for (size_t i = 0; i < n.components_.size(); ++i) {
    Component* c = n.components_[i].get();
    if (!c->created_ || c->destroyed_) continue;
    bool want = n.activeInHierarchy();  // asked each time: a hook may have changed it
    if (want && !c->enabled_)
      runEnabled(c);
    else if (!want && c->enabled_)
      runDisabled(c);
  }
  // Below a node that is off by itself everything is disabled already and stays so.
  for (size_t i = 0; i < n.children_.size(); ++i) {
    Node& ch = *n.children_[i];
    if (ch.active_ && !ch.destroyPending_) syncEnabled(ch);
  }
}

void Engine::runEnabled(Component* c) {
  c->enabled_ = true;
  if (!c->started_) ++pendingStarts_;
  addStepper(c);
  trace(c, "enabled");
  c->onEnabled();
}

void Engine::runDisabled(Component* c) {
  c->enabled_ = false;
  if (!c->started_) --pendingStarts_;
  if (c->stepping_) erasePending_ = true;
  trace(c, "disabled");
  c->onDisabled();
}

void Engine::trace(const Component* c, const char* hook) {
  if (hookTrace) hookTrace(c->node_->name() + ":" + hook);
}

namespace {
void collect(Node& n, std::vector<Node*>& out) {
  out.push_back(&n);
  for (auto& c : n.children()) collect(*c, out);
}
}  // namespace

void Engine::flushDestroyed() {
  if (toDestroy_.empty()) return;
  std::vector<NodeRef> all;
  std::vector<NodeRef> batch;
  std::vector<Node*> nodes;
  std::vector<Component*> dying;
  // Hooks first, for everything; a hook may ask for more destruction, which joins this flush.
  while (!toDestroy_.empty()) {
    batch.clear();
    batch.swap(toDestroy_);
    for (NodeRef ref : batch) {
      Node* n = resolve(ref);
      if (!n) continue;
      all.push_back(ref);
      nodes.clear();
      collect(*n, nodes);
      dying.clear();
      for (Node* sub : nodes) {
        tweens_.killTarget(sub->ref_);
        for (auto& up : sub->components_) {
          Component* c = up.get();
          if (c->destroyed_) continue;
          if (c->enabled_) runDisabled(c);
          // Marked before its hook, so the hook cannot start routines or calls that would outlive it.
          c->destroyed_ = true;
          routines_.stopAll(c);
          delayed_.cancelAll(c);
          dying.push_back(c);
        }
      }
      for (Component* c : dying) {
        if (!c->created_) continue;  // never announced, so never retired either
        trace(c, "destroyed");
        c->onDestroyed();
      }
    }
  }
  // Then forget and free them.
  auto gone = [](Component* c) { return c->destroyed_; };
  eraseGone();
  auto& staged = scenes_.stagedComponents_;
  staged.erase(std::remove_if(staged.begin(), staged.end(), gone), staged.end());
  for (NodeRef ref : all) {
    Node* n = resolve(ref);
    if (!n || !n->parent_) continue;
    auto& sibs = n->parent_->children_;
    auto it = std::find_if(sibs.begin(), sibs.end(), [n](auto& p) { return p.get() == n; });
    if (it == sibs.end()) continue;
    std::unique_ptr<Node> owned = std::move(*it);
    sibs.erase(it);
    owned.reset();
  }
}

void Engine::nodeGone(Node& n) {
  // Normally every component was retired by flushDestroyed; this catches the rest
  // (a staged scene thrown away, nodes added by a destroyed hook, the engine shutting down).
  bool any = false;
  for (auto& up : n.components_) {
    Component* c = up.get();
    if (c->destroyed_) continue;
    any = true;
    c->destroyed_ = true;
    if (c->enabled_ && !c->started_) --pendingStarts_;
    c->enabled_ = false;
    routines_.stopAll(c);
    delayed_.cancelAll(c);
  }
  if (!any) return;
  auto gone = [](Component* c) { return c->destroyed_; };
  if (walking_)
    erasePending_ = true;  // the phase walking the lists skips destroyed ones till then
  else
    eraseGone();
  auto& staged = scenes_.stagedComponents_;
  staged.erase(std::remove_if(staged.begin(), staged.end(), gone), staged.end());
}

void Engine::render() {
  if (painter_) renderTree(*this, *painter_);
}

void Engine::log(const std::string& line) {
  if (logSink_)
    logSink_(line);
  else
    std::cerr << line << '\n';
}

}  // namespace gi
