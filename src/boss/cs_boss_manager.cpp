/*
 * Drives one boss fight from set-up to the return to the field scene. While isPlay holds, onStep
 * runs down the timer, lands due hits through attack and the boss, and counts the player's timers.
 * The fight ends either in BossClear, called by the boss on its killing hit, or in BossFail when
 * the time is up; both clear isPlay, start the cool-down for this kind of boss and show a result
 * panel. LoadScene then leaves, by way of the ad gate or directly, and both ways meet in AdPanel.
 */
#include "boss/cs_boss_manager.h"

#include <algorithm>

#include "boss/cs_boss.h"
#include "engine/engine.h"
#include "equipment/cs_player.h"
#include "equipment/cs_sprite_manager.h"
#include "rules/game_numbers.h"
#include "rules/amount_text.h"
#include "rules/number_format.h"
#include "stage/helmet_picture.h"
#include "stage/widget_look.h"
#include "state/manager.h"
#include "state/saturating.h"
#include "state/scene_loader.h"

namespace gi {

using namespace stage;

Manager& CsBossManager::mgr() const { return *Manager::instance; }

void CsBossManager::onCreated() {
  engine().targetFps = 60;
  Manager& m = mgr();
  if (m.adGate) m.adGate->BM = ComponentRef<AdGateManager::BossSide>(*this);
  stageType = m.user.stagetype;
  if (m.SEF) m.SEF->setMuted(m.user.sft != 0);
  if (m.BGM) m.BGM->setMuted(m.user.bgm != 0);
  feedback.fillPools();
  events.fillPools();
  // A stageType outside the list leaves the background as the scene set it.
  if (Bg && stageType >= 0 && size_t(stageType) < BgSpr.size())
    Bg->sprite = BgSpr[size_t(stageType)];
  if (stageType >= 0 && size_t(stageType) < BossButton.size())
    setShown(BossButton[size_t(stageType)], true);
}

void CsBossManager::onFirstFrame() {
  Manager& m = mgr();
  // Waits for the first frame because the boss fills its figure lists in its own first-frame hook,
  // which runs earlier; in onCreated the lists would still be empty.
  Bossinitialization();
  // The sprite lists must be taken before helmetUI, which draws from helmet.
  if (m.csSprite) {
    weapon = m.csSprite->weapon;
    helmet = m.csSprite->helmet;
    cape = m.csSprite->cape;
  }
  helmetUI();
  userStatus();
  ExpSlider();
  PromotionSlider();
  PatView();
  m.bgmPlay(1);
  pets_.startFloat();
}

void CsBossManager::onStep(float dt) {
  if (isPlay) {
    // The fight timer first: a time-out in the same frame as a due hit ends the fight
    // before the hit, which then plays but deals nothing.
    BossTime -= dt;
    // With 30 as full scale, 15 left fills half the bar; the last step may take BossTime below 0,
    // which the clamp shows as empty.
    if (timeSlider) timeSlider->fillAmount = std::clamp(BossTime / BossTimeMax, 0.0f, 1.0f);
    if (BossTime <= 0) BossFail();
    if (fight_.due(dt)) attack();
    // Counts only during the fight, so these timers stand still under the result panel, though the
    // frame that ends the fight is still counted.
    timerCount(dt);
  }
  // Pet 3 pays on while the result panel is shown.
  if (pets_.incomeDue(dt)) Pat3Add();
}

void CsBossManager::pressDown() { fight_.pressDown(); }
void CsBossManager::pressUP() { fight_.pressUP(); }

void CsBossManager::attack() {
  Manager& m = mgr();
  if (csPlayer) csPlayer->animatorPlay();
  m.sftPlay(0);
  fight_.strike(*this, engine().rng(), m, csBoss, c);
}

void CsBossManager::effect() { feedback.effect(*this, mgr().user.wearWeapon, c); }
void CsBossManager::HUD(int64_t d) { feedback.HUD(*this, d, c); }

void CsBossManager::Bossinitialization() {
  if (!csBoss) return;
  // Every stageType other than 0 counts as the machine boss, here and in BossClear and BossFail
  // alike.
  if (stageType == 0)
    csBoss->initialization();
  else
    csBoss->initialization2();
}

void CsBossManager::BossClear() {
  // Cleared before anything else, so neither the timer nor another hit can end the same fight
  // twice.
  isPlay = false;
  Manager& m = mgr();
  userInfo& u = m.user;
  Node* panel = nullptr;
  if (stageType != 0) {
    u.BossLv2 = addSat<int32_t>(u.BossLv2, 1);
    // The level already raised picks the cape: going from 2 to 3 shows cape[3]. Past the end of
    // the list the old picture stays.
    if (capeImage && u.BossLv2 >= 0 && size_t(u.BossLv2) < cape.size()) {
      capeImage->sprite = cape[size_t(u.BossLv2)];
      capeImage->setNativeSize();
    }
    u.Boss2Time = kCoolDownSeconds;
    setText(ClearText2, std::to_string(u.BossLv2) + "단계 망토 획득");
    panel = Panel[2];
  } else {
    u.BossLv = addSat<int32_t>(u.BossLv, 1);
    // Tickets are paid by the new level: clearing at BossLv 4 raises it to 5 and adds 5, the same
    // number the panel shows.
    u.ticket = addSat<int32_t>(u.ticket, u.BossLv);
    setText(ClearText, "X " + formatGrouped(u.BossLv) + "개 획득");
    u.Boss1Time = kCoolDownSeconds;
    panel = Panel[0];
  }
  // Saved once the level, reward and cool-down are all set, so the store gets them together.
  m.SaveUserInfo();
  showResult(panel);
  events.bossClear(*this);
}

// Leaves the boss level alone, so the next visit meets the same boss.
void CsBossManager::BossFail() {
  isPlay = false;
  userInfo& u = mgr().user;
  if (stageType != 0) {
    setText(failtext, "기계던전");
    u.Boss2Time = kCoolDownSeconds;
  } else {
    setText(failtext, "일반던전");
    u.Boss1Time = kCoolDownSeconds;
  }
  // Not saved here: the cool-down reaches the store with the next save of the record.
  showResult(Panel[1]);
  events.bossFail();
}

void CsBossManager::showResult(Node* panel) {
  resultPaenl = panel;
  setShown(resultPaenl, true);
}

void CsBossManager::LoadScene() {
  Manager& m = mgr();
  // Leaving ends the fight where it stands: no hit or time-out in the frames of the
  // load can still clear it or start a cool-down.
  isPlay = false;
  setShown(LoadingPanel, true);
  if (m.user.adTime <= 0 && m.adGate)
    m.adGate->showInterstitialAd();  // completes at once: AdPanel(), adTime 60, saved
  else
    AdPanel();
}

void CsBossManager::AdPanel() {
  setShown(LoadingPanel, true);
  startRoutine(loadScene(), "loadScene");
}

Routine CsBossManager::loadScene() { return loadSceneHeld(engine(), "Game", 0); }

void CsBossManager::hideLoadingPanel() { setShown(LoadingPanel, false); }

void CsBossManager::userStatus() {
  status_.show(mgr());
  // Written after the board has been shown, so that this text is the one that stands in slot 4.
  setText(statusTexts[4], amountText(this, mgr().user.gold_per) + "%");
}

void CsBossManager::ExpSlider() { status_.ExpSlider(mgr()); }
void CsBossManager::PromotionSlider() { status_.PromotionSlider(mgr()); }

void CsBossManager::openPanel(Node* game) { onPanel.open(game); }
void CsBossManager::closePanel() { onPanel.close(); }

void CsBossManager::timerCount(float dt) { countdown_.count(dt, mgr()); }

void CsBossManager::helmetUI() { showHelmet(helmetImage, helmet, mgr().user.wearHelmet); }

void CsBossManager::PatView() { pets_.showFigures(); }

void CsBossManager::Pat3Add() {
  // The pets part gets the redraw as a callback, so it can refresh this stage's status texts
  // without knowing the controller.
  pets_.Pat3Add([this] { userStatus(); });
}

}  // namespace gi
