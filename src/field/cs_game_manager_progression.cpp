// Field stage progression: experience and level, promotion points and ranks, and the
// status labels (the board's shared ones and the field's gold, gold bonus and goldiron).
#include "equipment/cs_player.h"
#include "field/cs_game_manager.h"
#include "rules/combat.h"
#include "rules/amount_text.h"
#include "rules/number_format.h"
#include "stage/widget_look.h"
#include "state/manager.h"
#include "state/saturating.h"

namespace gi {

using namespace stage;

// Turns gained experience into levels and, from the top level on, gathers promotion points that
// lead to ranks paid for in gold. StatusBoard::atTopLevel decides which of the two calculations
// takes an amount. Both end by refreshing the status labels.
void CsGameManager::expCalculation(int64_t e) {
  Manager& m = mgr();
  userInfo& u = m.user;
  if (StatusBoard::atTopLevel(u)) {
    status_.fillExp(1);
  } else {
    const int64_t need = tableRow(m.usermaxexp.r, u.userLv).exp;
    const int64_t gathered = addSat(u.exp, e);
    if (gathered < need) {
      u.exp = gathered;
    } else {
      // A call raises one level at most: with 90 held, 30 gained and 100 needed, the level goes up
      // and 20 remains. A remainder above the next requirement waits for the next call.
      u.exp = subSat(gathered, need);
      u.userLv += 1;
      m.Achievements();
      m.leaderboard();
      if (csPlayer) csPlayer->WeaponSprite();
    }
    m.SaveUserInfo();
    ExpSlider();
  }
  userStatus();
}

void CsGameManager::promotionCalculation(int64_t e) {
  Manager& m = mgr();
  userInfo& u = m.user;
  if (!StatusBoard::atTopLevel(u)) return;
  const auto& ranks = m.usermaxexp2.r;
  if (StatusBoard::atTopRank(u, ranks)) {
    status_.fillPromotion(1);
  } else {
    const auto petPct = float(tableRow(m.userpat.r, u._pat2).pat2);
    const int64_t bonus = roundHalfEven(percentOf(petPct, float(e)));
    const int64_t need = tableRow(ranks, u.promotionLv).exp;
    // A full bar takes no more points, and an overshoot is cut to need below: without a bonus, 95
    // plus 10 against 100 ends at 100 and shows the button.
    if (u.promotionexp < need) u.promotionexp = addSat(addSat(u.promotionexp, e), bonus);
    const bool full = u.promotionexp >= need;
    if (full) u.promotionexp = need;
    setShown(promotionButton, full);
    m.SaveUserInfo();
  }
  PromotionSlider();
  userStatus();
}

void CsGameManager::promotionUP() {
  Manager& m = mgr();
  userInfo& u = m.user;
  if (u.gold < promotionGold) return;
  setShown(promotionButton, false);
  u.gold = subSat(u.gold, promotionGold);
  u.promotionLv = addSat<int32_t>(u.promotionLv, 1);
  u.promotionexp = 0;
  // Adds no points; it reruns the checks against the new rank, so the rank and points must be set
  // first.
  promotionCalculation(0);
  closePanel();
  userStatus();
  m.leaderboard_2();
  // At the top rank promotionCalculation does not save, so this save is what stores the final
  // promotion and its cost.
  m.SaveUserInfo();
  events.rankUp(*this);
}

void CsGameManager::promotionUpButtonSetting() {
  setText(promotionInfo, "승급하면 기본 공격력이 " + amountText(this, kRankDamage) + " 증가합니다.");
  setText(promotionPrice, amountText(this, promotionGold));
  const bool afford = mgr().user.gold >= promotionGold;
  setButtonLook(promotionUpButton, afford, afford ? kWhite : kGrey70);
}

void CsGameManager::ExpSlider() { status_.ExpSlider(mgr()); }
void CsGameManager::PromotionSlider() { status_.PromotionSlider(mgr()); }

void CsGameManager::userStatus() {
  const userInfo& u = mgr().user;
  status_.show(mgr());
  setText(statusTexts[4], amountText(this, u.gold));
  setText(statusTexts[5], amountText(this, u.gold_per) + "%");
  setText(statusTexts[6], amountText(this, u.goldiron));
}

}  // namespace gi
