/*
 * Runs the record's cool-downs down by the frame time and sets buttons and labels to match.
 * Offers, boss entries and dungeon switches share the same running-or-ready choice. Without
 * controls the timers still count, and the null widget pointers are skipped.
 */
#include "stage/timer_countdown.h"

#include "engine/widgets.h"
#include "rules/number_format.h"
#include "stage/rewarded_offers.h"
#include "stage/widget_look.h"
#include "state/manager.h"

namespace gi {

using namespace stage;

void TimerCountdown::count(float dt, Manager& m) const {
  userInfo& u = m.user;
  const CountdownControls* c = controls_ ? &*controls_ : nullptr;
  // Saves after each subtraction, so a frame with three running timers saves three times.
  auto countDown = [&](float& t) {
    t -= dt;
    m.SaveUserInfo();
  };

  // Offers: locked and grey while their cool-down runs.
  for (size_t i = 0; i < 4; ++i) {
    const OfferSpec& o = kOffers[i];
    float& t = u.*o.coolDown;
    Button* button = c ? c->offerButtons[i] : nullptr;
    TextLabel* text = c ? c->offerTexts[i] : nullptr;
    // The frame that crosses zero still takes this branch: 0.01 less 0.02 stores -0.01 and leaves
    // the button locked, and the next frame unlocks it.
    if (t > 0) {
      const float before = t;
      countDown(t);
      setButtonLook(button, false, kGrey50);
      // A count-down that ran past 0 by part of a frame reads as 0, not "-0".
      setText(text, formatCountdown(o.labelBeforeCount ? before : t, CountdownStyle::Seconds));
    } else {
      setButtonLook(button, true, kWhite);
      setText(text, o.label);
    }
  }

  // Boss entries and dungeon switches: locked (no tint) while their cool-down runs.
  auto lock = [&](float& t, Button* button, TextLabel* text, const char* label) {
    if (t > 0) {
      countDown(t);
      if (button) button->interactable = false;
      setText(text, formatCountdown(t, CountdownStyle::Plain));
    } else {
      if (button) button->interactable = true;
      setText(text, label);
    }
  };
  auto pick = [](auto* arr, size_t i) { return arr ? (*arr)[i] : nullptr; };
  // Once BossLv reaches kNormalBosses this is skipped whole: Boss1Time stops counting, and its
  // button and label stay as they are.
  if (u.BossLv < kNormalBosses)
    lock(u.Boss1Time, pick(c ? &c->bossButtons : nullptr, 0),
         pick(c ? &c->bossTexts : nullptr, 0), "일반보스");
  if (u.BossLv2 < kMachineBosses)
    lock(u.Boss2Time, pick(c ? &c->bossButtons : nullptr, 1),
         pick(c ? &c->bossTexts : nullptr, 1), "기계보스");
  lock(u.d1Time, pick(c ? &c->channeButtons : nullptr, 0),
       pick(c ? &c->channeTexts : nullptr, 0), "기계던전");
  lock(u.d2Time, pick(c ? &c->channeButtons : nullptr, 1),
       pick(c ? &c->channeTexts : nullptr, 1), "일반던전");

  if (u.adTime > 0) countDown(u.adTime);

  for (Node* icon : boostIcons_)
    if (icon) icon->setActive(true);
}

}  // namespace gi
