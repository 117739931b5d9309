#pragma once
// Holding the attack area and the roll of one hit, as both stages do it: the press and
// its clock, then per hit a roll of 1..100 against the critical chance of the record's
// reinforcement and the damage of that kind of hit.
#include <cstdint>

#include "stage/held_repeat.h"

namespace gi {

class Rng;
class Manager;

class HoldToAttack {
 public:
  struct Hit {
    int32_t c = 0;  // 1 for a critical hit
    int64_t d = 0;
  };

  void pressDown() { clock_.press(); }
  void pressUP() { clock_.release(); }
  bool pressed() const { return clock_.held(); }
  // This frame's step: true when a held hit falls due.
  bool due(float dt) { return clock_.advance(dt); }

  // Starts a hit: the clock restarts and the damage is rolled from the record now.
  Hit strike(Rng& rng, const Manager& m);

  static int64_t normalHit(const Manager& m);
  static int64_t criticalHit(const Manager& m);

 private:
  HeldRepeat clock_{HeldRepeat::Clock::Always};
};

}  // namespace gi
