#include "engine/delayed.h"

#include <algorithm>

#include "engine/component.h"

namespace gi {

namespace {
constexpr double kTimeTolerance = 1e-6;  // the same rule as a routine's WaitSeconds
}  // namespace

void DelayedCalls::add(Component* owner, float seconds, std::function<void()> fn, uint64_t frame) {
  calls_.push_back(Call{owner, double(seconds), 0.0, frame, std::move(fn)});
}

void DelayedCalls::cancelAll(const Component* owner) {
  for (auto& c : calls_)
    if (c.owner == owner) c.dead = true;
  if (!stepping_) compact();
}

void DelayedCalls::step(float dt, uint64_t frame) {
  stepping_ = true;
  // By index: a call may add calls (appended past `n`, they wait) or cancel others.
  const size_t n = calls_.size();
  for (size_t i = 0; i < n; ++i) {
    Call& c = calls_[i];
    if (c.dead || frame <= c.sinceFrame) continue;
    if (c.owner && c.owner->retiring()) continue;  // cancelled at the end of this frame
    c.accumulated += dt;
    if (c.accumulated + kTimeTolerance < c.length) continue;
    c.dead = true;
    auto fn = std::move(c.fn);  // calls_ may grow while it runs
    fn();
  }
  stepping_ = false;
  compact();
}

void DelayedCalls::compact() {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.dead; }),
               calls_.end());
}

}  // namespace gi
