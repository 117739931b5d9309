/*
 * Shows the pets from their levels in the record and pays pet 3's income. `Pat3Add` changes the
 * gold first, then starts a label that only displays the amount, so a missing label never costs
 * the player anything. Labels leave the shared list while they rise and come back hidden, opaque
 * and at the origin.
 */
#include "stage/pet_companions.h"

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "rules/amount_text.h"
#include "rules/number_format.h"
#include "state/manager.h"
#include "state/saturating.h"

namespace gi {

// Bands are 200 levels wide: 200 gives 0, 201 gives 1 and 1000 gives 4. Level 1001 has a band of
// its own, 5.
int PetCompanions::bandOf(int32_t level) {
  if (level == 1001) return 5;
  if (level >= 801) return 4;
  if (level >= 601) return 3;
  if (level >= 401) return 2;
  if (level >= 201) return 1;
  return 0;
}

namespace {
int32_t levelOf(const userInfo& u, size_t k) {
  return k == 0 ? u._pat1 : k == 1 ? u._pat2 : u._pat3;
}
}  // namespace

const SpriteRef& PetCompanions::picture(size_t k) const {
  const int32_t level = levelOf(Manager::instance->user, k);
  return (*bands_[k])[size_t(bandOf(level))];
}

void PetCompanions::showFigures() const {
  const userInfo& u = Manager::instance->user;
  for (size_t k = 0; k < 3; ++k) {
    SpriteView* figure = figures_[k];
    if (!figure) continue;
    figure->sprite = picture(k);
    figure->node().setActive(levelOf(u, k) != 0);
  }
}

// The loop has no end and nothing here stops it, so start it once per scene.
void PetCompanions::startFloat() const {
  for (SpriteView* pet : figures_) {
    if (!pet) continue;
    TweenSpec bob;
    bob.target = pet->node().ref();
    bob.property = TweenProperty::LocalY;
    bob.to = -1.7f;
    bob.duration = 2.5f;
    bob.ease = Ease::InOutCirc;
    bob.loops = -1;
    bob.loopMode = LoopMode::Yoyo;
    owner_.engine().tweens().start(bob);
  }
}

void PetCompanions::Pat3Add(const std::function<void()>& paid) {
  // Restarts the second even when pet 3 is not owned, so `incomeDue` does not stay true on every
  // frame.
  pat3delay = 0;
  Manager& m = *Manager::instance;
  if (m.user._pat3 == 0) return;
  const int64_t amount = tableRow(m.userpat.r, m.user._pat3).pat3;
  // The saturating add holds the gold at its limit instead of overflowing.
  m.user.gold = addSat(m.user.gold, amount);
  owner_.startRoutine(PatMoves(amount), "PatMoves");
  if (paid) paid();
  m.SaveUserInfo();
}

Routine PetCompanions::PatMoves(int64_t gold) {
  // An empty pool shows nothing; the gold is already paid.
  if (labels_.empty()) co_return;
  TextLabel* label = labels_.front();
  Node& n = label->node();
  n.setActive(true);
  labels_.erase(labels_.begin());
  label->text = "+ " + amountText(label, gold);
  if (!n.children().empty()) {
    const float w = label->preferredWidth();
    // The first child sits left of the text: a width of 100 puts it at x -65.
    n.children().front()->position = Vec3{-(w * 0.5f + 15.0f), 0, 0};
  }
  TweenSpec rise;
  rise.target = n.ref();
  rise.property = TweenProperty::LocalY;
  rise.to = 50;
  rise.duration = 1;
  rise.ease = Ease::OutCubic;
  Engine& engine = owner_.engine();
  if (engine.access().reducedMotion) {
    // It fades where it appeared instead, in the same time.
    rise.to = n.position.y;
    TweenSpec fade;
    fade.target = n.ref();
    fade.property = TweenProperty::Alpha;
    fade.to = 0;
    fade.duration = rise.duration;
    engine.tweens().start(fade);
  }
  co_await WaitTween{engine.tweens().start(rise)};
  n.setActive(false);
  // The reduced-motion fade leaves alpha at 0, and the next use sets only the text, so the label
  // must be made opaque here.
  label->colorValue.a = 1;
  labels_.push_back(label);
  // The next rise starts from wherever the node stands, so it has to go back to the origin.
  n.position = Vec3{0, 0, 0};
}

}  // namespace gi
