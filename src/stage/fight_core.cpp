/*
 * Carries one hit from its roll to its feedback; `c` is set even when there is no standing target.
 */
#include "stage/fight_core.h"

#include "state/manager.h"

namespace gi {

void FightCore::strike(Component& owner, Rng& rng, const Manager& m, HitTarget* target,
                       int32_t& c) {
  const HoldToAttack::Hit hit = hold_.strike(rng, m);
  c = hit.c;
  if (!target || target->down()) return;
  feedback_.effect(owner, m.user.wearWeapon, c);
  // Copied before `takeHit`, so the difference afterwards is what the kill added.
  const Gains before = Gains::of(m.user);
  target->takeHit(hit.d);
  feedback_.HUD(owner, hit.d, c);
  if (target->down()) events_.targetDown(owner, Gains::of(m.user).since(before));
}

}  // namespace gi
