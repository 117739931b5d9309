#include "shell/ad_gate_manager.h"

#include "rules/game_numbers.h"
#include "services/rewarded_video.h"
#include "state/manager.h"

namespace gi {

void AdGateManager::onFirstFrame() {
  if (video) video->initialize(gameId, false);
}

void AdGateManager::showInterstitialAd() { complete(); }

void AdGateManager::complete() {
  Manager& m = *Manager::instance;
  if (FieldSide* field = GM.get()) {
    // The first completion of a run on the field stage and a dungeon switch each
    // refresh it, so a fresh run after a switch refreshes twice.
    if (m._gateDone == 0) {
      m._gateDone = 1;
      field->hideLoadingPanel();
      field->Ad();
      m.user.adTime = kCoolDownSeconds;
    }
    if (m._d == 1) {
      m._d = 0;
      field->Ad();
      field->hideLoadingPanel();
      m.user.adTime = kCoolDownSeconds;
    }
  }
  if (BossSide* boss = BM.get()) {
    boss->hideLoadingPanel();
    boss->AdPanel();
    m.user.adTime = kCoolDownSeconds;
  }
  m.SaveUserInfo();
}

}  // namespace gi
