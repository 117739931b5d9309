// Field stage: set-up, start-up, the per-frame order, panels, monster level and leaving the scene.
#include <algorithm>

#include "engine/engine.h"
#include "equipment/cs_sprite_manager.h"
#include "field/cs_game_manager.h"
#include "field/cs_monster.h"
#include "rules/game_numbers.h"
#include "rules/amount_text.h"
#include "rules/number_format.h"
#include "state/manager.h"
#include "stage/widget_look.h"
#include "state/scene_loader.h"

namespace gi {

using namespace stage;

// Dereferences the one Manager instance unchecked, so it must exist before any method here runs.
Manager& CsGameManager::mgr() const { return *Manager::instance; }

// Applies the saved record to the scene: mute flags, dungeon buttons and background. stageType is
// copied from the record here, and the level buttons and monster set-up follow that copy, so a
// later change of user.stagetype shows only after the next scene load.
void CsGameManager::onCreated() {
  engine().targetFps = 60;
  Manager& m = mgr();
  if (m.adGate) m.adGate->GM = ComponentRef<AdGateManager::FieldSide>(*this);
  if (m.SEF) m.SEF->setMuted(m.user.sft != 0);
  if (m.BGM) m.BGM->setMuted(m.user.bgm != 0);
  feedback.fillPools();
  events.fillPools();
  stageType = m.user.stagetype;
  if (stageType == 0 || stageType == 1) {
    // Stage2Button may be shorter than Stage1Button, hence its own bounds check; entries it has
    // beyond Stage1Button's length keep their scene state.
    for (size_t i = 0; i < Stage1Button.size(); ++i) {
      if (Stage1Button[i]) Stage1Button[i]->setActive(stageType == 0);
      if (i < Stage2Button.size() && Stage2Button[i]) Stage2Button[i]->setActive(stageType == 1);
    }
  }
  if (BgRenderer && stageType >= 0 && size_t(stageType) < Bg.size())
    BgRenderer->sprite = Bg[size_t(stageType)];
}

void CsGameManager::onFirstFrame() {
  Manager& m = mgr();
  m.csGame = this;
  bindCloud();
  m.bgmPlay(0);
  SetDragThreshold();
  if (m.csSprite) {
    weapon = m.csSprite->weapon;
    helmet = m.csSprite->helmet;
  }
  // Nonzero means the tutorial is over. _d is 1 after a dungeon switch: while adTime still runs
  // the stage is simply refreshed, otherwise the ad gate does the refresh, or this method does
  // when there is no gate.
  if (m.user.tutorial != 0) {
    if (tutorial) tutorial->setActive(false);
    if (m._d != 1) {
      Ad();
    } else if (m.user.adTime > 0) {
      Ad();
      m._d = 0;
    } else if (m.adGate) {
      m.adGate->showInterstitialAd();  // completes at once: refresh, _d 0, adTime 60, saved
    } else {
      Ad();
      m._d = 0;
    }
  } else if (tutorial) {
    // The refresh in Ad() is held back here; tutorial_exit() runs it.
    tutorial->setActive(true);
  }
  pets_.startFloat();
  if (auto notice = m.takeNotice()) showNotice(*notice);
}

void CsGameManager::hideLoadingPanel() { setShown(loadingPanel, false); }

void CsGameManager::onStep(float dt) {
  // Mid-play notices (the store stopped saving); one given for a reload waits for it.
  if (!shown(loadingPanel))
    if (auto notice = mgr().takeNotice()) showNotice(*notice);
  const userInfo& u = mgr().user;
  // Written ahead of the back-key return below, so both amounts stay current even on frames that
  // skip the rest.
  setText(statusTexts[4], amountText(this, u.gold));
  setText(statusTexts[6], amountText(this, u.goldiron));

  if (engine().backPressed()) {
    // While loading, drawing or in the tutorial the whole rest of the frame is skipped.
    if (shown(loadingPanel) || isPull || shown(tutorial)) return;
    if (!onPanel.empty())
      closePanel();
    else
      openPanel(exitPanel);
  }

  if (fight_.due(dt)) attack();
  reinforce_.step(dt);
  petShop_.step(dt);
  timerCount(dt);

  if (pets_.incomeDue(dt)) Pat3Add();
}

void CsGameManager::timerCount(float dt) { countdown_.count(dt, mgr()); }

void CsGameManager::SetDragThreshold() {
  if (!eventSystem) return;
  const float px = dragThresholdCM * engine().platform().dpi() / inchToCm;
  // Centimetres become pixels through dots per inch, and the cast drops the fraction. With a
  // threshold of 0.5, 254 dpi and an inchToCm of 2.54 the result is 50 pixels.
  eventSystem->dragThreshold = static_cast<int>(px);
}

// Shows no ad itself: it brings labels, sliders, boss buttons, pets, monster and helmet UI in line
// with the record. promotionCalculation gets 0 here, where a machine-dungeon kill passes its exp.
void CsGameManager::Ad() {
  userStatus();
  ExpSlider();
  PromotionSlider();
  BossHome();
  promotionCalculation(0);
  PatView();
  Monsterinitialization();
  helmetUIStart();
}

void CsGameManager::tutorial_exit() {
  mgr().user.tutorial = 1;
  if (tutorial) tutorial->setActive(false);
  Ad();
}

// Contents are refreshed only when onPanel accepts the node. The refresh is picked by the node's
// scene name, so renaming a panel in the scene silently loses it.
void CsGameManager::openPanel(Node* game) {
  if (!onPanel.open(game)) return;
  const std::string& name = game->name();
  if (name == "ReinforcePanel") {
    reinforceStatus();
  } else if (name == "PatPanel") {
    PatView();
    PatSetup();
  } else if (name == "promotionPanel") {
    promotionUpButtonSetting();
  }
}

void CsGameManager::closePanel() { onPanel.close(); }

void CsGameManager::showNotice(const std::string& text) {
  setText(noticeText, text);
  openPanel(noticePanel);
}

// Any stageType other than 0 takes the machine set-up. Both set-ups read the level from the
// record, so a level must be changed there before this call.
void CsGameManager::Monsterinitialization() {
  if (!csMonster) return;
  if (stageType != 0)
    csMonster->initialization_stage2();
  else
    csMonster->initialization_stage1();
}

void CsGameManager::MonsterLvUP() {
  Manager& m = mgr();
  int32_t* level = nullptr;
  const userMonster* table = nullptr;
  if (stageType == 0) {
    level = &m.user.monsterLv;
    table = &m.usermonster;
  } else if (stageType == 1) {
    level = &m.user.monsterLv2;
    table = &m.usermonster2;
  } else {
    return;
  }
  // The last valid level is the row count less one: with 50 rows, level 49 stays put. The signed
  // 64-bit arithmetic turns an empty table into -1, which also returns here, where an unsigned
  // subtraction would wrap to a huge limit.
  if (int64_t(*level) >= int64_t(table->r.size()) - 1) return;
  *level += 1;
  Monsterinitialization();
  m.SaveUserInfo();
}

void CsGameManager::MonsterLvDown() {
  Manager& m = mgr();
  int32_t* level = nullptr;
  if (stageType == 0)
    level = &m.user.monsterLv;
  else if (stageType == 1)
    level = &m.user.monsterLv2;
  else
    return;
  // Level 0 is the first table row, so the index never goes below it through this method.
  if (*level <= 0) return;
  *level -= 1;
  Monsterinitialization();
  m.SaveUserInfo();
}

void CsGameManager::BossHome() {
  const userInfo& u = mgr().user;
  // A count past the cap (an edited record) counts as the cap.
  const bool normalDone = u.BossLv >= kNormalBosses, machineDone = u.BossLv2 >= kMachineBosses;
  setButtonLook(BossButton, !normalDone, normalDone ? kGrey50 : kWhite);
  setButtonLook(BossButton2, !machineDone, machineDone ? kGrey50 : kWhite);
}

// The choice of dungeon travels through Manager: the next onCreated() reads stagetype and
// onFirstFrame() reads _d. The cool-down is set and everything saved before the load starts.
void CsGameManager::infiniteDungeon() {
  Manager& m = mgr();
  m._d = 1;
  m.user.stagetype = 0;
  m.user.d1Time = kCoolDownSeconds;
  m.SaveUserInfo();
  if (loadingPanel) loadingPanel->setActive(true);
  startRoutine(ChangeScene(), "ChangeScene");
}

void CsGameManager::MachineDungeon() {
  Manager& m = mgr();
  // Until all normal bosses are beaten, only a panel opens; the record, cool-down and scene stay
  // as they are.
  if (m.user.BossLv < kNormalBosses) {
    openPanel(AdsResultPanel);
    return;
  }
  m._d = 1;
  m.user.stagetype = 1;
  m.user.d2Time = kCoolDownSeconds;
  m.SaveUserInfo();
  if (loadingPanel) loadingPanel->setActive(true);
  startRoutine(ChangeScene(), "ChangeScene");
}

Routine CsGameManager::ChangeScene() { return loadSceneHeld(engine(), "Game", 0); }

// Only builds the routine; LoadScene(), which differs in its capital letter, shows the loading
// panel and starts it.
Routine CsGameManager::loadScene() { return loadSceneHeld(engine(), "Boss", 0); }

void CsGameManager::LoadScene() {
  setShown(loadingPanel, true);
  startRoutine(loadScene(), "loadScene");
}

// Without an OS bridge this does nothing.
void CsGameManager::Quit() {
  OsBridge* os = mgr().services().os;
  if (!os) return;
  os->moveTaskToBack(true);
  os->finish();
}

}  // namespace gi
