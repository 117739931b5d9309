/*
 * Draws the level or rank, the reinforcement values and the progress bars from the manager's
 * record and tables. show() writes the labels and decides which bar is visible, while the two
 * slider methods only set fill amounts, so a full refresh needs both. Null widgets are skipped
 * throughout.
 */
#include "stage/status_board.h"

#include <string>

#include "engine/widgets.h"
#include "rules/amount_text.h"
#include "rules/number_format.h"
#include "stage/widget_look.h"
#include "state/manager.h"

namespace gi {

using namespace stage;

namespace {

void setFill(ImageView* bar, float f) {
  if (bar) bar->fillAmount = f;
}

void showBar(ImageView* bar, bool on) {
  if (bar) bar->node().setActive(on);
}

}  // namespace

bool StatusBoard::atTopLevel(const userInfo& u) { return u.userLv >= kTopLevel; }

// With 5 rows, promotionLv 4 is still below the top and 5 is at it. An empty table puts rank 0 at
// the top already.
bool StatusBoard::atTopRank(const userInfo& u, const std::vector<maxExp>& ranks) {
  return int64_t(u.promotionLv) >= int64_t(ranks.size());
}

void StatusBoard::fillExp(float f) const { setFill(exp_, f); }
void StatusBoard::fillPromotion(float f) const { setFill(promotion_, f); }

void StatusBoard::ExpSlider(const Manager& m) const {
  const userInfo& u = m.user;
  if (atTopLevel(u)) {
    fillExp(1);
    return;
  }
  const int64_t need = tableRow(m.usermaxexp.r, u.userLv).exp;
  // Both sides become float first: 50 of 200 gives 0.25, where integer division would give 0.
  fillExp(float(u.exp) / float(need));
}

void StatusBoard::PromotionSlider(const Manager& m) const {
  const userInfo& u = m.user;
  const auto& ranks = m.usermaxexp2.r;
  if (atTopRank(u, ranks)) {
    fillPromotion(1);
    return;
  }
  const int64_t need = tableRow(ranks, u.promotionLv).exp;
  fillPromotion(float(u.promotionexp) / float(need));
}

void StatusBoard::show(const Manager& m) const {
  const userInfo& u = m.user;
  std::string level;
  bool promotionShown = true;
  // The order decides: a rank of 1 or more hides the level, and only at rank 0 does the level
  // choose the text.
  if (atTopRank(u, m.usermaxexp2.r)) {
    level = "승급 MAX";
  } else if (u.promotionLv >= 1) {
    level = "승급 " + formatGrouped(int64_t(u.promotionLv));
  } else if (atTopLevel(u)) {
    level = "LV.MAX";
  } else {
    // userLv counts from 0, so a stored 0 reads LV.1.
    level = "LV." + std::to_string(u.userLv + 1);
    promotionShown = false;
  }
  auto at = [&](size_t i) { return i < texts_.size() ? texts_[i] : nullptr; };
  setText(at(0), std::move(level));
  showBar(promotion_, promotionShown);
  showBar(exp_, !promotionShown);

  const auto& rein = m.userreinforce.r;
  setText(at(1), amountText(at(1), tableRow(rein, u._inc).increase));
  setText(at(2), amountText(at(2), tableRow(rein, u._pro).probability) + "%");
  setText(at(3), formatGeneral(tableRow(rein, u._per).percent) + "%");
}

}  // namespace gi
