// Field stage count-downs: the record's timers and the buttons that follow them.
#include <algorithm>

#include "field/cs_game_manager.h"
#include "field/cs_game_manager_parts.h"
#include "rules/number_format.h"
#include "state/manager.h"

namespace gi {

using namespace field_detail;

namespace {

// A count-down that ran past 0 by part of a frame reads as 0, not "-0".
float shownSeconds(float t) { return std::max(t, 0.0f); }

}  // namespace

void CsGameManager::timerCount(float dt) {
  Manager& m = mgr();
  userInfo& u = m.user;
  auto countDown = [&](float& t) {
    t -= dt;
    m.SaveUserInfo();
  };

  // Offers: locked and grey while their cool-down runs.
  struct Offer {
    float& time;
    const char* label;
    bool showsBefore;  // the three-boost label shows the time before this frame's subtraction
  };
  Offer offers[4] = {{u.GoldironTime, "100개", false},
                     {u.ticketTime, "1 회", false},
                     {u.Ads1Time, "터치 프레스\n(5분)", false},
                     {u.Ads2Time, "3종버프\n(5분)", true}};
  for (size_t i = 0; i < 4; ++i) {
    Offer& o = offers[i];
    if (o.time > 0) {
      const float before = o.time;
      countDown(o.time);
      setButtonLook(offerButtons[i], false, kGrey50);
      setText(offerTexts[i], formatWhole(shownSeconds(o.showsBefore ? before : o.time)) + " 초");
    } else {
      setButtonLook(offerButtons[i], true, kWhite);
      setText(offerTexts[i], o.label);
    }
  }

  // Boss entries and dungeon switches: locked (no tint) while their cool-down runs.
  auto lock = [&](float& t, Button* button, TextLabel* text, const char* label) {
    if (t > 0) {
      countDown(t);
      if (button) button->interactable = false;
      setText(text, formatN0(shownSeconds(t)));
    } else {
      if (button) button->interactable = true;
      setText(text, label);
    }
  };
  if (u.BossLv <= 29) lock(u.Boss1Time, bossButtons[0], bossTexts[0], "일반보스");
  if (u.BossLv2 <= 9) lock(u.Boss2Time, bossButtons[1], bossTexts[1], "기계보스");
  lock(u.d1Time, channeButtons[0], channeTexts[0], "기계던전");
  lock(u.d2Time, channeButtons[1], channeTexts[1], "일반던전");

  if (u.adTime > 0) countDown(u.adTime);

  // The boosts are always in force.
  for (Node* icon : boostIcons)
    if (icon) icon->setActive(true);
}

}  // namespace gi
