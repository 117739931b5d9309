// The helmet draw: the page, the roll, the grade routines and the result display.
#include <string>

#include "engine/engine.h"
#include "engine/node.h"
#include "equipment/cs_item_panel.h"
#include "equipment/cs_sprite_manager.h"
#include "equipment/equipment_rules.h"
#include "rules/amount_text.h"
#include "rules/number_format.h"
#include "state/manager.h"
#include "state/saturating.h"

namespace gi {
namespace {

// Carries a helmet draw from the spent ticket to the dismissed result. skinPull starts it, Pulling
// covers the panel and rolls a grade, and pullGrade changes the record at once, while bgBeam
// reveals the outcome only after kResultDelay. pullOk takes the display down and uncovers the
// panel. The drawing_ flag spans the whole sequence, and the text in goldtext tells bgBeam whether
// the draw was a duplicate.
userInfo& record() { return Manager::instance->user; }

void setShown(Node* n, bool on) {
  if (n) n->setActive(on);
}

constexpr float kResultDelay = 3;  // seconds from the draw to its result
constexpr float kBeamTurn = 3;     // seconds a turn of the beam takes

}  // namespace

void CsItemPanel::skininitialization() {
  const int32_t tickets = record().ticket;
  if (skinText) skinText->text = "X " + formatGrouped(tickets);
  if (!skinButtons.empty() && skinButtons[0]) skinButtons[0]->interactable = tickets > 0;
}

void CsItemPanel::skinPull() {
  userInfo& u = record();
  // A second draw while one runs would stack result displays; its button is covered then.
  if (u.ticket < 1 || drawing_) return;
  Pulling();
  u.ticket = subSat<int32_t>(u.ticket, 1);
  Manager::instance->SaveUserInfo();
  skininitialization();
}

// Uncovering enables every listed button without restoring an earlier state, so one that must stay
// disabled for another reason has to be set again afterwards.
void CsItemPanel::coverButtons(bool covered) {
  for (Button* b : coveredButtons)
    if (b) b->interactable = !covered;
}

void CsItemPanel::Pulling() {
  drawing_ = true;
  if (csGame) csGame->setPull(true);
  coverButtons(true);
  setShown(pull, true);
  setShown(e, false);

  const int r = engine().rng().rangeInt(0, equipment::kDrawOutcomes);
  void (CsItemPanel::*const routines[])() = {&CsItemPanel::artifacts, &CsItemPanel::legend,
                                             &CsItemPanel::unique, &CsItemPanel::rare,
                                             &CsItemPanel::magic};
  // The pointer difference is the grade's index only because g refers to an element of kGrades
  // itself, and routines must keep that table's order. A roll of 12 lies in 10 to 24, entry 3, so
  // rare() runs.
  const equipment::HelmetGrade& g = equipment::gradeForRoll(r);
  (this->*routines[&g - equipment::kGrades.data()])();

  if (skeletonAnimation) skeletonAnimation->setAnimation(0, "BG", false);
  startRoutine(bgBeam(), "bgBeam");
}

void CsItemPanel::artifacts() { pullGrade(0); }
void CsItemPanel::legend() { pullGrade(1); }
void CsItemPanel::unique() { pullGrade(2); }
void CsItemPanel::rare() { pullGrade(3); }
void CsItemPanel::magic() { pullGrade(4); }

// Saves nothing: the draw's one save covers the helmet, the gold and the spent ticket.
void CsItemPanel::pullGrade(int grade) {
  const equipment::HelmetGrade& g = equipment::kGrades[size_t(grade)];
  userInfo& u = record();
  // The upper bound is exclusive: legend starts at 16, so h is 16 to 20.
  const int32_t h = g.first + engine().rng().rangeInt(0, equipment::kPerGrade);
  const bool duplicate = u.Helmet[size_t(h)] != 0;
  if (duplicate) {
    u.gold = addSat(u.gold, g.compensation);
    if (goldtext) goldtext->text = "X " + amountText(goldtext, g.compensation);
  } else {
    u.Helmet[size_t(h)] = 1;
  }
  if (skinPullimage) {
    const CsSpriteManager* s = Manager::instance->csSprite;
    skinPullimage->sprite = s && size_t(h) < s->helmet.size() ? s->helmet[size_t(h)] : nullptr;
  }
  if (resultName)
    resultName->text = std::string(g.title) + " 투구 " + std::to_string(h) +
                       (duplicate ? " (보유 중)" : " 획득!");
  if (csGame) csGame->userStatus();
}

Routine CsItemPanel::bgBeam() {
  co_await WaitSeconds{kResultDelay};
  if (t) {
    t->setActive(true);
    // The turn runs until the scene ends; a later draw finds it still turning.
    TweenSystem& tweens = engine().tweens();
    if (tweens.done(beamTurn_)) {
      TweenSpec turn;
      turn.target = t->ref();
      turn.property = TweenProperty::RotationZ;
      // One full turn from the current angle, so each restart of the loop joins without a visible
      // jump.
      turn.to = t->rotation - 360;
      turn.duration = kBeamTurn;
      turn.ease = Ease::Linear;
      turn.loops = -1;
      turn.loopMode = LoopMode::Restart;
      beamTurn_ = tweens.start(turn);
    }
  }
  if (skinPullimage) setShown(&skinPullimage->node(), true);
  setShown(b, true);
  // Only a duplicate puts text here, so a new helmet shows no compensation.
  if (goldtext && !goldtext->text.empty()) setShown(gold, true);
}

void CsItemPanel::pullOk() {
  // Closing before the delay has passed must cancel the pending reveal, or it would appear over
  // the uncovered panel.
  stopRoutines("bgBeam");
  // Left in place, the text would make the next draw show compensation even for a new helmet.
  if (goldtext) goldtext->text.clear();
  drawing_ = false;
  if (csGame) csGame->setPull(false);
  coverButtons(false);
  setShown(t, false);
  if (skinPullimage) setShown(&skinPullimage->node(), false);
  setShown(gold, false);
  setShown(pull, false);
  setShown(b, false);
  setShown(e, true);
  // Recomputed before userStatus so that the labels can show the new bonus.
  record().gold_per = GoldPer();
  if (csGame) csGame->userStatus();
}

}  // namespace gi
