// Field stage progression: experience and level, promotion points and ranks, bars, status labels.
#include "equipment/cs_player.h"
#include "field/cs_game_manager.h"
#include "field/cs_game_manager_parts.h"
#include "rules/combat.h"
#include "rules/number_format.h"
#include "state/manager.h"
#include "state/saturating.h"

namespace gi {

using namespace field_detail;

namespace {
constexpr int32_t kTopLevel = 50;

void setFill(ImageView* bar, float f) {
  if (bar) bar->fillAmount = f;
}
// The top rank is the promotion table's row count; a stored rank past it counts as the top.
bool atTopRank(const userInfo& u, const std::vector<maxExp>& ranks) {
  return int64_t(u.promotionLv) >= int64_t(ranks.size());
}

void setShown(ImageView* bar, bool on) {
  if (bar) bar->node().setActive(on);
}
}  // namespace

void CsGameManager::expCalculation(int64_t e) {
  Manager& m = mgr();
  userInfo& u = m.user;
  if (u.userLv >= kTopLevel) {  // a stored level past the top counts as the top
    setFill(expSlider, 1);
  } else {
    const int64_t need = tableRow(m.usermaxexp.r, u.userLv).exp;
    const int64_t gathered = addSat(u.exp, e);
    if (gathered < need) {
      u.exp = gathered;
    } else {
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
  if (u.userLv < kTopLevel) return;
  const auto& ranks = m.usermaxexp2.r;
  if (atTopRank(u, ranks)) {
    setFill(promotionSlider, 1);
  } else {
    const auto petPct = float(tableRow(m.userpat.r, u._pat2).pat2);
    const int64_t bonus = roundHalfEven(percentOf(petPct, float(e)));
    const int64_t need = tableRow(ranks, u.promotionLv).exp;
    if (u.promotionexp < need) u.promotionexp = addSat(addSat(u.promotionexp, e), bonus);
    const bool full = u.promotionexp >= need;
    if (full) u.promotionexp = need;
    if (promotionButton) promotionButton->setActive(full);
    m.SaveUserInfo();
  }
  PromotionSlider();
  userStatus();
}

void CsGameManager::promotionUP() {
  Manager& m = mgr();
  userInfo& u = m.user;
  if (u.gold < promotionGold) return;
  if (promotionButton) promotionButton->setActive(false);
  u.gold = subSat(u.gold, promotionGold);
  u.promotionLv += 1;
  u.promotionexp = 0;
  promotionCalculation(0);
  closePanel();
  userStatus();
  m.leaderboard_2();
  m.SaveUserInfo();
}

void CsGameManager::promotionUpButtonSetting() {
  const bool afford = mgr().user.gold >= promotionGold;
  setButtonLook(promotionUpButton, afford, afford ? kWhite : kGrey70);
}

void CsGameManager::ExpSlider() {
  const Manager& m = mgr();
  const userInfo& u = m.user;
  if (u.userLv >= kTopLevel) {
    setFill(expSlider, 1);
    return;
  }
  const int64_t need = tableRow(m.usermaxexp.r, u.userLv).exp;
  setFill(expSlider, float(u.exp) / float(need));
}

void CsGameManager::PromotionSlider() {
  const Manager& m = mgr();
  const userInfo& u = m.user;
  const auto& ranks = m.usermaxexp2.r;
  if (atTopRank(u, ranks)) {
    setFill(promotionSlider, 1);
    return;
  }
  const int64_t need = tableRow(ranks, u.promotionLv).exp;
  setFill(promotionSlider, float(u.promotionexp) / float(need));
}

void CsGameManager::userStatus() {
  const Manager& m = mgr();
  const userInfo& u = m.user;
  std::string level;
  bool promotionShown = true;
  if (atTopRank(u, m.usermaxexp2.r)) {
    level = "승급 MAX";
  } else if (u.promotionLv >= 1) {
    level = "승급 " + formatGrouped(int64_t(u.promotionLv));
  } else if (u.userLv >= kTopLevel) {
    level = "LV.MAX";
  } else {
    level = "LV." + std::to_string(u.userLv + 1);
    promotionShown = false;
  }
  setText(statusTexts[0], std::move(level));
  setShown(promotionSlider, promotionShown);
  setShown(expSlider, !promotionShown);

  const auto& rein = m.userreinforce.r;
  setText(statusTexts[1], formatGrouped(tableRow(rein, u._inc).increase));
  setText(statusTexts[2], formatGrouped(tableRow(rein, u._pro).probability) + "%");
  setText(statusTexts[3], formatGeneral(tableRow(rein, u._per).percent) + "%");
  setText(statusTexts[4], formatGrouped(u.gold));
  setText(statusTexts[5], formatGrouped(u.gold_per) + "%");
  setText(statusTexts[6], formatGrouped(u.goldiron));
}

}  // namespace gi
