// Field stage shops and pets: the faces of the reinforcement shop, the pet shop and the
// pet figures with their income.
#include "engine/widgets.h"
#include "field/cs_game_manager.h"

namespace gi {

void CsGameManager::reinforce_incPressDown() { reinforce_.press(ReinforcementShop::Damage); }
void CsGameManager::reinforce_proPressDown() { reinforce_.press(ReinforcementShop::CritDamage); }
void CsGameManager::reinforce_perPressDown() { reinforce_.press(ReinforcementShop::CritChance); }
void CsGameManager::reinforce_incPressUp() { releaseBuy(ReinforcementShop::Damage); }
void CsGameManager::reinforce_proPressUp() { releaseBuy(ReinforcementShop::CritDamage); }
void CsGameManager::reinforce_perPressUp() { releaseBuy(ReinforcementShop::CritChance); }
void CsGameManager::reinforceStatus() { reinforce_.showPanel(); }

void CsGameManager::Pat1_pressDown() { petShop_.press(0); }
void CsGameManager::Pat2_pressDown() { petShop_.press(1); }
void CsGameManager::Pat3_pressDown() { petShop_.press(2); }
void CsGameManager::Pat1_pressUP() { releasePet(0); }
void CsGameManager::Pat2_pressUP() { releasePet(1); }
void CsGameManager::Pat3_pressUP() { releasePet(2); }

// A tap too short to buy on a button that would buy if held: the hint says to hold it.
void CsGameManager::releaseBuy(size_t k) {
  const bool tooShort = reinforce_.release(ReinforcementShop::Kind(k));
  if (tooShort && reinforceButtons[k] && reinforceButtons[k]->interactable)
    events.tooShort(*this, holdHints[0], &reinforceButtons[k]->node());
}

void CsGameManager::releasePet(size_t k) {
  const bool tooShort = petShop_.release(k);
  if (tooShort && PatButton[k] && PatButton[k]->interactable)
    events.tooShort(*this, holdHints[1], &PatButton[k]->node());
}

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
