// Field stage reinforcement: the three held buy buttons and the panel's labels.
#include "field/cs_game_manager.h"
#include "field/cs_game_manager_parts.h"
#include "rules/number_format.h"
#include "state/manager.h"
#include "state/saturating.h"

namespace gi {

using namespace field_detail;

namespace {

// One buy attempt of a kind whose level is `level`; true when a level was bought.
bool buyLevel(userInfo& u, const userReinforce& table, int64_t& level) {
  // Levels are row indexes, so the last row is the top. An empty table gives -1 and every purchase
  // is refused before a row is read.
  const int64_t top = int64_t(table.r.size()) - 1;
  if (level >= top) return false;
  // The price is in the row being bought: with 4 rows, level 2 pays row 3's price, becomes 3, and
  // then stops.
  const int64_t price = tableRow(table.r, level + 1).gold;
  if (u.gold < price) return false;
  u.gold = subSat(u.gold, price);
  level += 1;
  return true;
}

}  // namespace

// Pressing and releasing only set the hold flag; the purchase itself is made in reinforce_inc(),
// reinforce_pro() or reinforce_per().
void CsGameManager::reinforce_incPressDown() { _rein1 = true; }
void CsGameManager::reinforce_proPressDown() { _rein2 = true; }
void CsGameManager::reinforce_perPressDown() { _rein3 = true; }
void CsGameManager::reinforce_incPressUp() { _rein1 = false; }
void CsGameManager::reinforce_proPressUp() { _rein2 = false; }
void CsGameManager::reinforce_perPressUp() { _rein3 = false; }

void CsGameManager::reinforce_inc() {
  // Restarted before the attempt, so a refused purchase waits as long as a successful one.
  _rein1Time = 0;
  Manager& m = mgr();
  if (!buyLevel(m.user, m.userreinforce, m.user._inc)) return;
  userStatus();
  // All three kinds are redrawn, since the gold just spent may put the other two out of reach.
  reinforceStatus();
  m.SaveUserInfo();
}

void CsGameManager::reinforce_pro() {
  _rein2Time = 0;
  Manager& m = mgr();
  if (!buyLevel(m.user, m.userreinforce, m.user._pro)) return;
  userStatus();
  reinforceStatus();
  m.SaveUserInfo();
}

void CsGameManager::reinforce_per() {
  _rein3Time = 0;
  Manager& m = mgr();
  if (!buyLevel(m.user, m.userreinforce, m.user._per)) return;
  userStatus();
  reinforceStatus();
  m.SaveUserInfo();
}

void CsGameManager::reinforceStatus() {
  const Manager& m = mgr();
  const userInfo& u = m.user;
  const auto& rows = m.userreinforce.r;
  const int64_t top = int64_t(rows.size()) - 1;
  const int64_t levels[3] = {u._inc, u._pro, u._per};
  for (size_t kind = 0; kind < 3; ++kind) {
    const int64_t level = levels[kind];
    // Labels lie in pairs of gain and price, so kind 2 uses entries 4 and 5.
    TextLabel* gain = reinforceTexts[kind * 2];
    TextLabel* price = reinforceTexts[kind * 2 + 1];
    Button* button = reinforceButtons[kind];
    // Gain and price come from the next row, the same one buyLevel() charges for. An empty table
    // makes top -1, so every kind shows MAX.
    if (level < top) {
      const user_reinforce& next = tableRow(rows, level + 1);
      if (kind == 0)
        setText(gain, "+" + formatGrouped(next._increase));
      else
        setText(gain, kind == 1 ? "+10%" : "+0.1%");
      setText(price, formatGrouped(next.gold));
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
