// Field stage pets: held purchases with goldiron, the panel, the figures and pet 3's income.
#include <algorithm>

#include "engine/engine.h"
#include "field/cs_game_manager.h"
#include "field/cs_game_manager_parts.h"
#include "rules/number_format.h"
#include "state/manager.h"
#include "state/saturating.h"

namespace gi {

using namespace field_detail;

namespace {

// Sells pet levels for goldiron, shows the pets in the panel and on the stage, and pays pet 3's
// gold income. The press handlers only set flags, while patBuy() makes one purchase attempt and
// then refreshes pictures, prices and status labels from the record. Income is paid into the
// record first and then shown by a label borrowed from the PatTexts pool.
int patSpriteIndex(int32_t level) {
  if (level == 1001) return 5;
  if (level >= 801) return 4;
  if (level >= 601) return 3;
  if (level >= 401) return 2;
  if (level >= 201) return 1;
  return 0;
}

}  // namespace

void CsGameManager::Pat1_pressDown() { _pat1 = true; }
void CsGameManager::Pat2_pressDown() { _pat2 = true; }
void CsGameManager::Pat3_pressDown() { _pat3 = true; }
void CsGameManager::Pat1_pressUP() { _pat1 = false; }
void CsGameManager::Pat2_pressUP() { _pat2 = false; }
void CsGameManager::Pat3_pressUP() { _pat3 = false; }

void CsGameManager::Pat1_Buy() { patBuy(mgr().user._pat1, _pat1Time); }
void CsGameManager::Pat2_Buy() { patBuy(mgr().user._pat2, _pat2Time); }
void CsGameManager::Pat3_Buy() { patBuy(mgr().user._pat3, _pat3Time); }

// Makes one attempt for whichever pet's level and hold timer are passed in by reference. The timer
// restarts even when the purchase is refused, so a failed attempt also waits a full interval.
void CsGameManager::patBuy(int32_t& level, float& holdTime) {
  holdTime = 0;
  Manager& m = mgr();
  const auto& rows = m.userpat.r;
  // The last row is the top level: with 5 rows, level 4 can't be raised. An empty table gives -1
  // and is refused here too, before a row is read.
  if (int64_t(level) >= int64_t(rows.size()) - 1) return;
  // The price stands in the row of the current level, not of the next one.
  const int64_t price = tableRow(rows, level).goldiron;
  if (m.user.goldiron < price) return;
  m.user.goldiron = subSat(m.user.goldiron, price);
  level += 1;
  m.SaveUserInfo();
  PatView();
  PatSetup();
  userStatus();
}

void CsGameManager::PatView() {
  const userInfo& u = mgr().user;
  const int32_t levels[3] = {u._pat1, u._pat2, u._pat3};
  const std::array<SpriteRef, 6>* sprites[3] = {&Pat1_spr, &Pat2_spr, &Pat3_spr};
  for (size_t k = 0; k < 3; ++k) {
    // A picture covers a band of levels: 201 to 400 give index 1, 1000 gives 4, and only 1001
    // gives 5.
    const SpriteRef& spr = (*sprites[k])[size_t(patSpriteIndex(levels[k]))];
    if (PatImage[k]) {
      PatImage[k]->sprite = spr;
      if (spr) PatImage[k]->setNativeSize();
    }
    if (PatObject[k]) {
      PatObject[k]->sprite = spr;
      // Level 0 means the pet is not owned, so its figure stays off the stage, though the panel
      // still shows its first picture.
      PatObject[k]->node().setActive(levels[k] != 0);
    }
  }
}

void CsGameManager::PatSetup() {
  const Manager& m = mgr();
  const userInfo& u = m.user;
  const auto& rows = m.userpat.r;
  if (rows.empty()) return;
  const int64_t top = int64_t(rows.size()) - 1;
  const int32_t levels[3] = {u._pat1, u._pat2, u._pat3};
  for (size_t k = 0; k < 3; ++k) {
    const int32_t level = levels[k];
    const user_pat& row = tableRow(rows, level);
    setText(PatLvText[k], "Lv." + formatGrouped(int64_t(level)));
    setText(PatPriceText[k], formatGrouped(row.goldiron));
    if (k == 0)
      setText(PatAbilityText[k], "공격력 " + formatGrouped(row.pat1) + "% 증가");
    else if (k == 1)
      setText(PatAbilityText[k], "승급포인트 " + formatGrouped(row.pat2) + "% 증가");
    else
      setText(PatAbilityText[k], "1초당 골드 " + formatGrouped(row.pat3) + " 획득");
    // At the top level the level and price set above are overwritten with MAX, while the ability
    // text keeps the last row's value.
    if (level < top) {
      const bool afford = u.goldiron >= row.goldiron;
      setButtonLook(PatButton[k], afford, afford ? kWhite : kGrey70);
    } else {
      setText(PatLvText[k], "Lv.MAX");
      setText(PatPriceText[k], "MAX");
      setButtonLook(PatButton[k], false, kGrey70);
    }
  }
}

// The delay restarts even when pet 3 is not owned. The gold is added before the label starts, so
// the payment doesn't depend on the animation.
void CsGameManager::Pat3Add() {
  pat3delay = 0;
  Manager& m = mgr();
  if (m.user._pat3 == 0) return;
  const int64_t amount = tableRow(m.userpat.r, m.user._pat3).pat3;
  m.user.gold = addSat(m.user.gold, amount);
  startRoutine(PatMoves(amount), "PatMoves");
  userStatus();
  m.SaveUserInfo();
}

Routine CsGameManager::PatMoves(int64_t gold) {
  // An empty pool shows nothing; the gold is already paid.
  if (PatTexts.empty()) co_return;
  TextLabel* label = PatTexts.front();
  Node& n = label->node();
  n.setActive(true);
  // Taking the label out of the pool keeps a second payment from using it while it is still
  // rising.
  PatTexts.erase(PatTexts.begin());
  label->text = "+ " + formatGrouped(gold);
  if (!n.children().empty()) {
    const float w = label->preferredWidth();
    // Puts the icon left of the centred text: a width of 40 gives -(20 + 15) = -35.
    n.children().front()->position = Vec3{-(w * 0.5f + 15.0f), 0, 0};
  }
  TweenSpec rise;
  rise.target = n.ref();
  rise.property = TweenProperty::LocalY;
  rise.to = 50;
  rise.duration = 1;
  rise.ease = Ease::OutCubic;
  co_await WaitTween{engine().tweens().start(rise)};
  n.setActive(false);
  // The label goes back only after its rise has ended. Its position is reset as well, or the next
  // rise would start from where this one stopped.
  PatTexts.push_back(label);
  n.position = Vec3{0, 0, 0};
}

// Yoyo makes each figure swing between its starting height and -1.7 instead of jumping back.
void CsGameManager::startPetBobbing() {
  for (SpriteView* pet : PatObject) {
    if (!pet) continue;
    TweenSpec bob;
    bob.target = pet->node().ref();
    bob.property = TweenProperty::LocalY;
    bob.to = -1.7f;
    bob.duration = 2.5f;
    bob.ease = Ease::InOutCirc;
    bob.loops = -1;
    bob.loopMode = LoopMode::Yoyo;
    engine().tweens().start(bob);
  }
}

}  // namespace gi
