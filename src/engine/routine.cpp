#include "engine/routine.h"

#include <algorithm>
#include <iostream>

#include "engine/component.h"
#include "engine/scene.h"
#include "engine/tween.h"

namespace gi {

namespace {
// Float frame times summed in double fall a hair short of round lengths (30 x 1/60 s).
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  ++busy_;
  entries_.clear();
}

void RoutineScheduler::start(Component* owner, std::string name, Routine routine, uint64_t frame) {
  if (routine.done()) return;
  entries_.push_back(std::make_unique<Entry>(Entry{owner, std::move(name), std::move(routine)}));
  Entry& e = *entries_.back();
  ++busy_;
  resume(e, frame);
  --busy_;
  if (busy_ == 0) compact();
}

void RoutineScheduler::stop(const Component* owner, std::string_view name) {
  ++busy_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!e.dead && e.owner == owner && e.name == name) kill(e);
  }
  --busy_;
  if (busy_ == 0) compact();
}

void RoutineScheduler::stopAll(const Component* owner) {
  ++busy_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!e.dead && e.owner == owner) kill(e);
  }
  --busy_;
  if (busy_ == 0) compact();
}

int RoutineScheduler::count(const Component* owner, std::string_view name) const {
  int n = 0;
  for (auto& e : entries_)
    if (!e->dead && e->owner == owner && e->name == name) ++n;
  return n;
}

size_t RoutineScheduler::size() const {
  return size_t(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->dead; }));
}

void RoutineScheduler::step(float dt, uint64_t frame) {
  ++busy_;
  // Routines started while stepping are appended past `n` and wait for the next step.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead || e.running) continue;
    if (due(e, dt, frame)) resume(e, frame);
  }
  --busy_;
  if (busy_ == 0) compact();
}

bool RoutineScheduler::due(Entry& e, float dt, uint64_t frame) {
  WaitState& w = e.routine.handle().promise().wait;
  if (frame <= w.sinceFrame) return false;  // a wait counts from the frame after it began
  if (e.owner && e.owner->retiring()) return false;  // killed at the end of this frame
  switch (w.kind) {
    case WaitState::Kind::Frame: return true;
    case WaitState::Kind::Seconds:
      w.accumulated += dt;
      if (w.accumulated + kTimeTolerance < w.length) return false;
      w.overshoot = float(std::max(0.0, w.accumulated - w.length));
      return true;
    case WaitState::Kind::Tween: return tweens_.done(w.tween);
    case WaitState::Kind::Load: return !w.load || w.load->done;  // a refused load never finishes
    case WaitState::Kind::None: return true;  // suspended by some other awaiter: try next frame
  }
  return true;
}

void RoutineScheduler::resume(Entry& e, uint64_t frame) {
  auto h = e.routine.handle();
  WaitState& w = h.promise().wait;
  // Kind None tells a suspension by a foreign awaiter from one of ours; the overshoot
  // must survive for WaitSeconds::await_resume.
  float overshoot = w.overshoot;
  w = WaitState{};
  w.overshoot = overshoot;

  e.running = true;
  h.resume();
  e.running = false;

  if (h.promise().error) {
    e.dead = true;
    auto error = std::exchange(h.promise().error, nullptr);
    e.routine.reset();
    report(e.name, error);
    return;
  }
  if (h.done()) e.dead = true;
  if (e.dead) {
    e.routine.reset();  // finished, or stopped from inside itself
    return;
  }
  h.promise().wait.sinceFrame = frame;
}

void RoutineScheduler::kill(Entry& e) {
  e.dead = true;
  if (!e.running) e.routine.reset();
}

void RoutineScheduler::report(const std::string& name, std::exception_ptr error) {
  std::string what = "unknown exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& ex) {
    what = ex.what();
  } catch (...) {
  }
  std::string line = "routine '" + name + "' failed: " + what;
  if (sink_)
    sink_(line);
  else
    std::cerr << line << '\n';
}

void RoutineScheduler::compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->dead; }),
                 entries_.end());
}

}  // namespace gi
