#pragma once
// The fight both stages hold: the attack area's hold and each hit's roll, then, on a
// target still up, the weapon's effect, the hit on the target (its hit points, shake and
// bar) and the floating number; a hit that brings the target down shows what it gained
// the record. Each stage controller owns one, with its scene's hit and event feedback, and
// keeps only what its stage adds around a hit (the sound, the swing).
#include <cstdint>

#include "stage/event_feedback.h"
#include "stage/hit_feedback.h"
#include "stage/hit_target.h"
#include "stage/hold_to_attack.h"

namespace gi {

class Component;
class Manager;
class Rng;

class FightCore {
 public:
  FightCore(HitFeedback& feedback, EventFeedback& events) : feedback_(feedback), events_(events) {}

  void pressDown() { hold_.pressDown(); }
  void pressUP() { hold_.pressUP(); }
  // This frame's step: true when a held hit falls due.
  bool due(float dt) { return hold_.due(dt); }

  // One hit on `target`, rolled from the record now (the hold's clock restarts); `c` takes
  // its critical flag before anything shows it. The effects run on `owner`.
  void strike(Component& owner, Rng& rng, const Manager& m, HitTarget* target, int32_t& c);

 private:
  HoldToAttack hold_;
  HitFeedback& feedback_;
  EventFeedback& events_;
};

}  // namespace gi
