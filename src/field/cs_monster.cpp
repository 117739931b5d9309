#include "field/cs_monster.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/node.h"
#include "field/cs_game_manager.h"
#include "rules/combat.h"
#include "stage/hit_target.h"
#include "state/saturating.h"
#include "state/manager.h"

namespace gi {

namespace {

// Entry i of a scene array, or null when the array is shorter than the levels the
// record reached (a replaced table): the monster then keeps the picture it showed.
template <class T>
const T* entry(const std::vector<T>& v, int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= v.size()) return nullptr;
  return &v[static_cast<size_t>(i)];
}

}  // namespace

void CsMonster::initialization_stage1() { setUp(false); }
void CsMonster::initialization_stage2() { setUp(true); }

void CsMonster::setUp(bool machine) {
  Manager& m = *Manager::instance;
  const int32_t i = machine ? m.user.monsterLv2 : m.user.monsterLv;

  // Stopped where they are: the picture keeps its offset until a later shake ends.
  stopRoutines("shake");

  const monster& row = tableRow((machine ? m.usermonster2 : m.usermonster).r, i);
  lv = row.lv;
  hp = hpmax = row.hp;
  gold = row.gold;
  exp = row.exp;
  if (monsterText) monsterText->text = "Lv." + std::to_string(lv);
  if (slider) slider->fillAmount = hitBarFill(hp, hpmax);

  if (spr) {
    if (const SpriteRef* s = entry(machine ? sprites2 : sprites, i)) spr->sprite = *s;
    spr->node().setActive(true);
  }
  if (sliderObject) sliderObject->setActive(true);

  const Vec3* at = entry(machine ? sliderVector3s2 : sliderVector3s, i);
  const Vec3 p = at ? *at : Vec3{};
  if (HUDform) HUDform->position = {p.x, p.y + 35, 0};
  if (sliderObject) sliderObject->position = p;

  isDie = false;
}

void CsMonster::attack(int64_t d) {
  int64_t left;
  hp = __builtin_sub_overflow(hp, d, &left) ? INT64_MIN : left;
  Shake();

  if (hp <= 0) {
    isDie = true;
    Manager& m = *Manager::instance;
    userInfo& u = m.user;
    const bool machine = csGame->stageType != 0;
    if (machine) {
      csGame->promotionCalculation(exp);
      u.tMonster = addSat<int64_t>(u.tMonster, 1);
      GetGoldIron();
      csGame->userStatus();
    } else {
      const KillReward paid = normalKillReward(u, gold, exp);
      u.gold = addSat(u.gold, paid.gold);
      csGame->expCalculation(paid.exp);
      u.tMonster = addSat<int64_t>(u.tMonster, 1);
    }
    if (sliderObject) sliderObject->setActive(false);
    if (spr) spr->node().setActive(false);
    m.SaveUserInfo();
    // Reads the record's level when it runs, so a level changed meanwhile is used.
    callLater(kRespawnSeconds, [this, machine] { setUp(machine); });
  }

  if (slider) slider->fillAmount = hitBarFill(hp, hpmax);
}

float CsMonster::GoldPer() const { return helmetGoldPercent(Manager::instance->user); }

void CsMonster::GetGoldIron() {
  const int r = engine().rng().rangeInt(0, 100);
  int64_t& goldiron = Manager::instance->user.goldiron;
  if (paysGoldiron(r)) goldiron = addSat<int64_t>(goldiron, 1);
}

void CsMonster::Shake() {
  originPosition = {0, 0, 0};
  shake_decay = 0.002f;
  shake_intensity = shake_default;
  // Running instances go on; they all drain the one shared intensity.
  if (activeInHierarchy())
    startRoutine(shakeTarget(engine(), spr, originPosition, shake_intensity, shake_decay), "shake");
}

}  // namespace gi
