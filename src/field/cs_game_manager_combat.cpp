// Field stage hits: the hold, one hit, and its feedback.
#include "engine/engine.h"
#include "equipment/cs_player.h"
#include "field/cs_game_manager.h"
#include "field/cs_monster.h"
#include "state/manager.h"

namespace gi {

// Connects the attack control to FightCore, which tracks the hold and strikes the monster, and
// passes the critical flag c on to the hit's feedback.
int64_t CsGameManager::inc_d() const { return HoldToAttack::normalHit(mgr()); }
int64_t CsGameManager::per_d() const { return HoldToAttack::criticalHit(mgr()); }

void CsGameManager::attack() {
  Manager& m = mgr();
  m.sftPlay(0);
  if (csPlayer) csPlayer->animatorPlay();
  // The member c goes in here, and effect and HUD read the same one.
  fight_.strike(*this, engine().rng(), m, csMonster, c);
}

void CsGameManager::pressDown() { fight_.pressDown(); }
void CsGameManager::pressUP() { fight_.pressUP(); }

void CsGameManager::effect() { feedback.effect(*this, mgr().user.wearWeapon, c); }
void CsGameManager::HUD(int64_t d) { feedback.HUD(*this, d, c); }

}  // namespace gi
