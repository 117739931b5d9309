// Field stage hits: damage, the critical roll, one hit and holding the attack area.
#include "engine/engine.h"
#include "equipment/cs_player.h"
#include "field/cs_game_manager.h"
#include "field/cs_monster.h"
#include "rules/combat.h"
#include "state/manager.h"

namespace gi {

int64_t CsGameManager::inc_d() const {
  const Manager& m = mgr();
  return normalDamage(m.user, m.userreinforce, m.userpat);
}

int64_t CsGameManager::per_d() const {
  const Manager& m = mgr();
  return criticalDamage(m.user, m.userreinforce, m.userpat);
}

void CsGameManager::attack() {
  Manager& m = mgr();
  pressTime = 0;
  m.sftPlay(0);
  if (csPlayer) csPlayer->animatorPlay();
  const int roll = engine().rng().rangeInt(1, 101);
  const float percent = tableRow(m.userreinforce.r, m.user._per).percent;
  int64_t d = 0;
  if (isCritical(percent, roll)) {
    c = 1;
    d = per_d();
  } else {
    c = 0;
    d = inc_d();
  }
  if (!csMonster || csMonster->isDie) return;
  effect();
  csMonster->attack(d);
  HUD(d);
}

void CsGameManager::pressDown() { press = true; }
void CsGameManager::pressUP() { press = false; }

void CsGameManager::effect() { feedback.effect(*this, mgr().user.wearWeapon, c); }
void CsGameManager::HUD(int64_t d) { feedback.HUD(*this, d, c); }

}  // namespace gi
