/*
 * Rolls one hit: restarts the hold clock, compares a roll with the record's critical chance, then
 * computes only the damage of the kind chosen.
 */
#include "stage/hold_to_attack.h"

#include "engine/random.h"
#include "rules/combat.h"
#include "state/manager.h"

namespace gi {

int64_t HoldToAttack::normalHit(const Manager& m) {
  return normalDamage(m.user, m.userreinforce, m.userpat);
}

int64_t HoldToAttack::criticalHit(const Manager& m) {
  return criticalDamage(m.user, m.userreinforce, m.userpat);
}

HoldToAttack::Hit HoldToAttack::strike(Rng& rng, const Manager& m) {
  clock_.reset();
  // The upper bound is exclusive, so the roll is 1 to 100.
  const int roll = rng.rangeInt(1, 101);
  const float percent = tableRow(m.userreinforce.r, m.user._per).percent;
  if (isCritical(percent, roll)) return {1, criticalHit(m)};
  return {0, normalHit(m)};
}

}  // namespace gi
