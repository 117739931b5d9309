// Field stage equipment calls (helmet picture, avatar refreshes) and the service screens.
#include "equipment/cs_player.h"
#include "field/cs_game_manager.h"
#include "stage/helmet_picture.h"
#include "state/manager.h"

namespace gi {

// Brings the helmet picture and the avatar into line with the record, saves it, and opens the game
// service's screens. The helmet calls read wearHelmet from the record, so a caller must change it
// first.
void CsGameManager::helmetUIStart() {
  Manager& m = mgr();
  stage::showHelmet(helmetImage, helmet, m.user.wearHelmet);
  m.SaveUserInfo();
}

// Unlike helmetUIStart(), this also refreshes the helmet on the avatar.
void CsGameManager::helmetUIPick() {
  Manager& m = mgr();
  stage::showHelmet(helmetImage, helmet, m.user.wearHelmet);
  if (csPlayer) csPlayer->HelmetSprite();
  m.SaveUserInfo();
}

void CsGameManager::WeaponUI() {
  if (csPlayer) csPlayer->SelectWeapon();
  mgr().SaveUserInfo();
}

void CsGameManager::CapeUI() {
  if (csPlayer) csPlayer->SelectCape();
  mgr().SaveUserInfo();
}

// Without a game service the call does nothing.
void CsGameManager::showAchievementsUI() {
  if (GameService* g = mgr().services().game) g->showAchievements();
}

void CsGameManager::showLeaderboardUI() {
  if (GameService* g = mgr().services().game) g->showLeaderboards();
}

}  // namespace gi
