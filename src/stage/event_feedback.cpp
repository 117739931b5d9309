/*
 * Turns game events into short-lived visuals and sounds, doing nothing while the manager's
 * `eventFeedback` switch is off. `fillPools` must run before the first gain, because it collects
 * the idle labels and records the banner's resting height. A kill takes labels out of
 * `idleGains_`, and each one returns when its `rise` routine ends. Levels, ranks and boss wins go
 * through `fanfare`, which restarts the shared flash and banner instead of layering them. The
 * routines run on the component the caller passes in.
 */
#include "stage/event_feedback.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "rules/amount_text.h"
#include "stage/status_board.h"

namespace gi {

namespace {

constexpr float kGainRise = 70;  // canvas pixels a gain rises: it stays under the next bar
constexpr float kGainSeconds = 0.9f;
constexpr float kGoldironBelow = -40;  // a goldiron's label starts under the points'
constexpr float kFlashAlpha = 0.55f;
constexpr float kFlashSeconds = 0.45f;
constexpr float kBannerHold = 0.9f;  // seconds the banner stays before it fades
constexpr float kBannerFade = 0.5f;
constexpr float kBannerRise = 30;

// Changes only the components on `n` itself, not its children, so callers must handle a panel's
// labels one by one.
void setAlpha(Node& n, float a) {
  for (auto& c : n.components())
    if (auto* k = dynamic_cast<Colored*>(c.get())) {
      Color col = k->color();
      col.a = a;
      k->setColor(col);
    }
}

TweenId tween(Engine& e, Node& n, TweenProperty p, float to, float seconds, Ease ease) {
  TweenSpec t;
  t.target = n.ref();
  t.property = p;
  t.to = to;
  t.duration = seconds;
  t.ease = ease;
  return e.tweens().start(t);
}

TextLabel* bannerLabel(Node* banner, const char* name) {
  Node* n = banner ? banner->child(name) : nullptr;
  return n ? n->get<TextLabel>() : nullptr;
}

}  // namespace

// False without a manager too, so code past this check may use `Manager::instance` freely.
bool EventFeedback::on() { return Manager::instance && Manager::instance->eventFeedback; }

void EventFeedback::play(int32_t sfx) {
  if (on()) Manager::instance->sftPlay(sfx);
}

// Call this once, while the banner is at rest: a second call would list every label twice, so one
// label could serve two gains at once.
void EventFeedback::fillPools() {
  if (banner) bannerY_ = banner->position.y;
  if (!gainForm) return;
  for (auto& child : gainForm->children())
    if (auto* label = child->get<TextLabel>()) idleGains_.push_back(label);
}

void EventFeedback::targetDown(Component& owner, const Gains& gained) {
  if (!on()) return;
  if (gained.gold > 0) showGain(owner, 0, gained.gold, 0);
  if (gained.points > 0) showGain(owner, 1, gained.points, 0);
  // Points and goldiron gained together would overlap, so goldiron starts 40 lower: points rise
  // from 0 to 70 while goldiron rises from -40 to 30. Alone, goldiron starts at 0.
  if (gained.goldiron > 0) showGain(owner, 2, gained.goldiron, gained.points > 0 ? kGoldironBelow : 0);
  if (gained.gold > 0 || gained.points > 0 || gained.goldiron > 0) play(kSfxCoin);
  // Several levels gained in one hit still give a single fanfare, which names the level reached.
  if (gained.level > 0) levelUp(owner);
}

void EventFeedback::showGain(Component& owner, size_t kind, int64_t amount, float startY) {
  // Every label is still rising: this gain shows none (it is paid all the same).
  if (idleGains_.empty()) return;
  TextLabel* label = idleGains_.front();
  // Leaving the list before the routine starts gives the next gain of the same kill a different
  // label. Taking from the front and returning to the back reuses the longest-idle label first.
  idleGains_.erase(idleGains_.begin());
  Node& n = label->node();
  label->text = (kind == 1 ? "승급 포인트 +" : "+") + amountText(label, amount);
  // Setting the whole colour also replaces the alpha that the label's previous fade brought to 0;
  // the icon is reset below for the same reason.
  label->colorValue = gainColors[kind];
  n.position = {0, startY, 0};
  n.setActive(true);
  if (Node* icon = n.child("Icon")) {
    auto* img = icon->get<ImageView>();
    if (img) {
      img->sprite = gainIcons[kind];
      img->colorValue = {1, 1, 1, 1};
    }
    // Left of the text, which the label centres.
    icon->position.x = -(label->preferredWidth() * 0.5f + 20);
    // An icon without a picture stays hidden. With one, a text 100 wide puts it at x -70, half the
    // width plus 20.
    icon->setActive(img && img->sprite);
  }
  owner.startRoutine(rise(label), "gainRise");
}

Routine EventFeedback::rise(TextLabel* label) {
  Node& n = label->node();
  Engine& e = label->engine();
  // With reduced motion it fades where it appeared, in the same time.
  const float to = e.access().reducedMotion ? n.position.y : n.position.y + kGainRise;
  const TweenId moving = tween(e, n, TweenProperty::LocalY, to, kGainSeconds, Ease::OutCubic);
  tween(e, n, TweenProperty::Alpha, 0, kGainSeconds, Ease::InCubic);
  if (Node* icon = n.child("Icon"))
    tween(e, *icon, TweenProperty::Alpha, 0, kGainSeconds, Ease::InCubic);
  // The fades last as long as the move, so waiting for the move alone covers them. The label
  // rejoins the pool only once hidden.
  co_await WaitTween{moving};
  n.setActive(false);
  idleGains_.push_back(label);
}

// Reads the record as it stands now, so call it after the level has been added. The shown number
// is one above the stored one: `userLv` 4 reads "LV.5".
void EventFeedback::levelUp(Component& owner) {
  const userInfo& u = Manager::instance->user;
  const std::string level =
      StatusBoard::atTopLevel(u) ? "LV.MAX" : "LV." + std::to_string(u.userLv + 1);
  fanfare(owner, "레벨 업!", level, kSfxLevelUp, true);
}

void EventFeedback::rankUp(Component& owner) {
  const int32_t rank = Manager::instance->user.promotionLv;
  fanfare(owner, "승급!", "승급 " + std::to_string(rank), kSfxRank, true);
}

void EventFeedback::bossClear(Component& owner) { fanfare(owner, "", "", kSfxBossClear, false); }

void EventFeedback::bossFail() { play(kSfxBossFail); }
void EventFeedback::purchase() { play(kSfxPurchase); }
void EventFeedback::draw() { play(kSfxDraw); }

void EventFeedback::fanfare(Component& owner, const std::string& title, const std::string& detail,
                            int32_t sfx, bool withBanner) {
  if (!on()) return;
  play(sfx);
  Engine& e = owner.engine();
  // A flash is a sudden change of the whole screen: left out with reduced motion.
  if (flash && !e.access().reducedMotion) {
    // The earlier routine would otherwise hide the flash partway through the new one, and its
    // tween would keep pulling the alpha down.
    owner.stopRoutines("flash");
    e.tweens().killTarget(flash->ref());
    flash->setActive(true);
    setAlpha(*flash, kFlashAlpha);
    owner.startRoutine(fade(flash, 0, kFlashSeconds, 0), "flash");
  }
  if (withBanner && banner) {
    owner.stopRoutines("banner");
    // The fade tweens run on the labels and the rise on the banner node, so each target has to be
    // cleared separately.
    for (const char* name : {"Title", "Detail"})
      if (Node* n = banner->child(name)) e.tweens().killTarget(n->ref());
    e.tweens().killTarget(banner->ref());
    if (TextLabel* t = bannerLabel(banner, "Title")) t->text = title;
    if (TextLabel* t = bannerLabel(banner, "Detail")) t->text = detail;
    // The previous rise left the banner up to 30 higher; without this reset, repeated fanfares
    // would climb the screen.
    banner->position.y = bannerY_;
    for (const char* name : {"Title", "Detail"})
      if (Node* n = banner->child(name)) setAlpha(*n, 1);
    banner->setActive(true);
    owner.startRoutine(fade(banner, kBannerHold, kBannerFade,
                            e.access().reducedMotion ? 0 : kBannerRise),
                       "banner");
  }
}

// Shared by the flash, the banner and the hold hint. The rise spans hold and fade together, 0.9 +
// 0.5 = 1.4 s for the banner, so it is still moving while it fades.
Routine EventFeedback::fade(Node* node, float hold, float seconds, float riseBy) {
  Engine& e = node->engine();
  if (riseBy != 0)
    tween(e, *node, TweenProperty::LocalY, node->position.y + riseBy, hold + seconds, Ease::OutCubic);
  if (hold > 0) co_await WaitSeconds{hold};
  // The node itself (the flash) or its labels (the banner) fade out.
  TweenId last = 0;
  if (node->get<ImageView>()) last = tween(e, *node, TweenProperty::Alpha, 0, seconds, Ease::Linear);
  for (auto& c : node->children())
    if (c->get<TextLabel>()) last = tween(e, *c, TweenProperty::Alpha, 0, seconds, Ease::Linear);
  // All the fades started above have the same length, so the last one stands for them all.
  co_await WaitTween{last};
  node->setActive(false);
}

void EventFeedback::tooShort(Component& owner, TextLabel* hint, const Node* pressed) {
  Manager* m = Manager::instance;
  if (!on() || !hint || m->holdHintShown) return;
  // Set only after the checks above, so a tap made while feedback is off does not use up the one
  // showing.
  m->holdHintShown = true;
  // The hint is a plate with its text: both come back opaque, just over what was pressed.
  Node& n = hint->node().parent() ? *hint->node().parent() : hint->node();
  // Half of both heights plus a gap of 6: a button 80 high and a plate 40 high give an offset of
  // 66.
  if (pressed)
    n.position = {pressed->position.x, pressed->position.y + (pressed->size.y + n.size.y) / 2 + 6, 0};
  n.setActive(true);
  setAlpha(n, 1);
  setAlpha(hint->node(), 1);
  owner.startRoutine(fade(&n, 1.6f, 0.6f, 0), "holdHint");
}

}  // namespace gi
