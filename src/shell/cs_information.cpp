/*
 * Turns the player's record into nine display strings, looking up reinforcement and pet figures in
 * the manager's tables by the levels stored in the record. Without a manager the labels keep their
 * text.
 */
#include "shell/cs_information.h"

#include "engine/widgets.h"
#include "rules/combat.h"
#include "rules/amount_text.h"
#include "rules/number_format.h"
#include "state/manager.h"
#include "state/tables.h"

namespace gi {

void CsInformation::status() {
  const Manager* m = Manager::instance;
  if (!m) return;
  const userInfo& u = m->user;
  const auto& rein = m->userreinforce.r;
  const auto& pat = m->userpat.r;
  // The position here is the label's index in statusTexts: the seventh entry, index 6, is the
  // pet's gold. Inserting or reordering an entry moves figures under the wrong captions.
  const std::string texts[9] = {
      amountText(this, tableRow(rein, u._inc).increase),
      amountText(this, tableRow(rein, u._pro).probability) + "%",
      formatGeneral(tableRow(rein, u._per).percent) + "%",
      amountText(this, u.gold_per) + "%",
      amountText(this, tableRow(pat, u._pat1).pat1) + "%",
      amountText(this, static_cast<float>(tableRow(pat, u._pat2).pat2)) + "%",
      amountText(this, tableRow(pat, u._pat3).pat3) + "골드",
      amountText(this, rankBonus(u.promotionLv)),
      amountText(this, static_cast<float>(machineBossPoints(u.BossLv2))) + "%",
  };
  for (size_t i = 0; i < statusTexts.size(); ++i)
    if (statusTexts[i]) statusTexts[i]->text = texts[i];
}

}  // namespace gi
