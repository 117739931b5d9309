/*
 * Sells three kinds of upgrade for gold and draws their panel from the record. step() turns held
 * buttons into single buy() attempts, in button order, so an earlier button has first claim on the
 * gold when several come due in one frame. After a purchase the stage's labels and this panel are
 * redrawn before the record is saved.
 */
#include "field/reinforcement_shop.h"

#include "engine/widgets.h"
#include "rules/amount_text.h"
#include "rules/number_format.h"
#include "stage/widget_look.h"
#include "state/manager.h"
#include "state/saturating.h"

namespace gi {

using namespace stage;

namespace {

int64_t userInfo::*levelOf(size_t kind) {
  return kind == ReinforcementShop::Damage       ? &userInfo::_inc
         : kind == ReinforcementShop::CritDamage ? &userInfo::_pro
                                                 : &userInfo::_per;
}

}  // namespace

void ReinforcementShop::step(float dt) {
  for (size_t k = 0; k < hold_.size(); ++k)
    if (hold_[k].advance(dt)) buy(Kind(k));
}

void ReinforcementShop::buy(Kind k) {
  hold_[k].reset();
  Manager& m = *Manager::instance;
  userInfo& u = m.user;
  int64_t& level = u.*levelOf(k);
  const auto& rows = m.userreinforce.r;
  if (level >= int64_t(rows.size()) - 1) return;
  // Price and gain come from the row of the level being bought: going from level 4 to 5 costs row
  // 5's gold.
  const int64_t price = tableRow(rows, level + 1).gold;
  if (u.gold < price) return;
  u.gold = subSat(u.gold, price);
  level += 1;
  if (bought_) bought_();
  showPanel();
  m.SaveUserInfo();
}

void ReinforcementShop::showPanel() const {
  const Manager& m = *Manager::instance;
  const userInfo& u = m.user;
  const auto& rows = m.userreinforce.r;
  const int64_t top = int64_t(rows.size()) - 1;
  for (size_t kind = 0; kind < 3; ++kind) {
    const int64_t level = u.*levelOf(kind);
    // Labels lie in pairs, gain then price: kind 1 uses texts 2 and 3.
    TextLabel* gain = texts_[kind * 2];
    TextLabel* price = texts_[kind * 2 + 1];
    Button* button = buttons_[kind];
    // An empty table makes top -1, so all kinds read MAX and no row is looked up.
    if (level < top) {
      const user_reinforce& next = tableRow(rows, level + 1);
      if (kind == Damage)
        setText(gain, "+" + amountText(gain, next._increase));
      else
        setText(gain, kind == CritDamage ? "+10%" : "+0.1%");
      setText(price, amountText(price, next.gold));
      const bool afford = u.gold >= next.gold;
      setButtonLook(button, afford, afford ? kWhite : kGrey50);
    } else {
      setText(gain, "MAX");
      setText(price, "MAX");
      setButtonLook(button, false, kGrey50);
    }
  }
}

}  // namespace gi
