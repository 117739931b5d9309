#pragma once
// A held button that acts once 0.1 s of time has gathered, at most once a frame.
//
// Purchase buttons gather time only while held and keep it between presses, so two
// short taps add up; the attack area's clock runs every frame and only a hit resets it,
// so the first hit after a pause falls on the first frame that sees the touch.
#include <cstdint>

#include "rules/game_numbers.h"

namespace gi {

class HeldRepeat {
 public:
  enum class Clock { WhileHeld, Always };
  static constexpr float kRepeat = kHitSeconds;

  HeldRepeat() = default;
  explicit HeldRepeat(Clock clock) : clock_(clock) {}

  void press() {
    held_ = true;
    dueThisPress_ = false;
  }
  // True when the press ends before its action came due once: a tap too short to act.
  bool release() {
    const bool short_ = held_ && !dueThisPress_;
    held_ = false;
    return short_;
  }
  bool held() const { return held_; }
  float time() const { return time_; }

  // Adds this frame's time; true when the action is due. The action calls reset():
  // the time past 0.1 s is dropped, not carried.
  bool advance(float dt) {
    if (held_ || clock_ == Clock::Always) time_ += dt;
    const bool due = held_ && time_ >= kRepeat;
    dueThisPress_ = dueThisPress_ || due;
    return due;
  }
  void reset() { time_ = 0; }

 private:
  Clock clock_ = Clock::WhileHeld;
  bool held_ = false;
  bool dueThisPress_ = false;
  float time_ = 0;
};

}  // namespace gi
