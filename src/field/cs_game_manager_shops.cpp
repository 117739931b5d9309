// Field stage shops and pets: the faces of the reinforcement shop, the pet shop and the
// pet figures with their income.
#include "field/cs_game_manager.h"

namespace gi {

// Passes the reinforcement and pet buttons on to their shops, which hold the pressed state.
// Nothing is bought in these handlers directly: onStep() advances both shops each frame through
// step(). After a change the pet shop calls back into PatView(), PatSetup() and userStatus().
void CsGameManager::reinforce_incPressDown() { reinforce_.press(ReinforcementShop::Damage); }
void CsGameManager::reinforce_proPressDown() { reinforce_.press(ReinforcementShop::CritDamage); }
void CsGameManager::reinforce_perPressDown() { reinforce_.press(ReinforcementShop::CritChance); }
void CsGameManager::reinforce_incPressUp() { reinforce_.release(ReinforcementShop::Damage); }
void CsGameManager::reinforce_proPressUp() { reinforce_.release(ReinforcementShop::CritDamage); }
void CsGameManager::reinforce_perPressUp() { reinforce_.release(ReinforcementShop::CritChance); }
void CsGameManager::reinforceStatus() { reinforce_.showPanel(); }

void CsGameManager::Pat1_pressDown() { petShop_.press(0); }
void CsGameManager::Pat2_pressDown() { petShop_.press(1); }
void CsGameManager::Pat3_pressDown() { petShop_.press(2); }
void CsGameManager::Pat1_pressUP() { petShop_.release(0); }
void CsGameManager::Pat2_pressUP() { petShop_.release(1); }
void CsGameManager::Pat3_pressUP() { petShop_.release(2); }

// Redraws both the panel's pictures and the stage's figures, so the two show the same pets.
void CsGameManager::PatView() {
  petShop_.showPictures();
  pets_.showFigures();
}

void CsGameManager::PatSetup() { petShop_.PatSetup(); }

// Called from onStep() when income is due; the callback lets the pets refresh the status labels.
void CsGameManager::Pat3Add() {
  pets_.Pat3Add([this] { userStatus(); });
}

}  // namespace gi
