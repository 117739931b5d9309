/*
 * Runs the opponent of a boss fight from the choice of its figure to its death. The first frame
 * gathers the figures, setUp then loads the level, hit points and figure from the player's record,
 * and each hit passes through attack, which lowers hp, shakes the figure and redraws the bar. The
 * killing hit hands control back to the controller through BossClear. Both share the controller's
 * isPlay flag: once it is false, hits are ignored.
 */
#include "boss/cs_boss.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "boss/cs_boss_manager.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "state/manager.h"
#include "stage/hit_target.h"
#include "state/saturating.h"

namespace gi {

namespace {

constexpr float kShakeDecay = 0.002f;

}  // namespace

CsBoss::CsBoss() : shake_decay(kShakeDecay) {}

void CsBoss::onFirstFrame() {
  const auto& kinds = node().children();
  if (kinds.size() > 0)
    for (auto& figure : kinds[0]->children()) BossList.push_back(figure.get());
  if (kinds.size() > 1)
    for (auto& figure : kinds[1]->children()) BossList2.push_back(figure.get());
}

void CsBoss::initialization() { setUp(false); }
void CsBoss::initialization2() { setUp(true); }

void CsBoss::setUp(bool machine) {
  Manager& m = *Manager::instance;
  const int32_t i = machine ? m.user.BossLv2 : m.user.BossLv;
  stopRoutines("shake");
  const boss& row = tableRow((machine ? m.userboss2 : m.userboss).r, i);
  lv = row.lv;
  hp = hpmax = row.hp;
  if (slider) slider->fillAmount = hitBarFill(hp, hpmax);

  // The field offers a fight only below the caps; a record past them (edited, or from
  // bigger tables) faces the last figure rather than none.
  const std::vector<Node*>& figures = machine ? BossList2 : BossList;
  if (!figures.empty()) {
    // With three figures, index 7 picks the last and -1 the first.
    Node* figure = figures[size_t(std::clamp<int64_t>(i, 0, int64_t(figures.size()) - 1))];
    spr = figure->get<SpriteView>();
    defaultPosition = figure->position;
    figure->setActive(true);
  }
  if (BossLv)
    BossLv->text = std::string(machine ? "기계보스\nLV." : "일반보스\nLV.") + std::to_string(lv);
  isDie = false;
}

void CsBoss::attack(int64_t d) {
  if (!csBoss || !csBoss->isPlay) return;
  // A hit of 8 on 5 hit points leaves -3, so death is tested as zero or below.
  hp = subSat(hp, d);
  Shake();
  if (hp <= 0) {
    isDie = true;
    if (spr) spr->node().setActive(false);
    // BossClear turns isPlay off, so the check at the top drops later hits and the reward is paid
    // once.
    csBoss->BossClear();
  }
  if (slider) slider->fillAmount = hitBarFill(hp, hpmax);
}

void CsBoss::Shake() {
  originPosition = defaultPosition;
  shake_decay = kShakeDecay;
  shake_intensity = shake_default;
  // Running routines go on; they all drain the one shared radius.
  if (activeInHierarchy())
    startRoutine(shakeTarget(engine(), spr, originPosition, shake_intensity, shake_decay), "shake");
}

}  // namespace gi
