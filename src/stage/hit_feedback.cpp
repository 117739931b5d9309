#include "stage/hit_feedback.h"

#include <algorithm>
#include <string>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "rules/combat.h"
#include "rules/amount_text.h"
#include "rules/number_format.h"

namespace gi {

int HitFeedback::poolFor(int32_t wearWeapon, int32_t c) {
  const int tier = weaponTier(wearWeapon);
  if (c == 1) return tier == 4 ? 6 : 5;
  return tier;
}

void HitFeedback::fillPools() {
  if (HUDform)
    for (auto& child : HUDform->children())
      if (auto* label = child->get<TextLabel>()) HUDtexts.push_back(label);
  for (size_t pool = 0; pool < effectform.size(); ++pool) {
    if (!effectform[pool]) continue;
    for (auto& child : effectform[pool]->children())
      if (auto* view = child->get<SkeletonView>()) effectAnimation[pool].push_back(view);
  }
}

void HitFeedback::effect(Component& owner, int32_t wearWeapon, int32_t c) {
  const int pool = poolFor(wearWeapon, c);
  auto& idle = effectAnimation[static_cast<size_t>(pool)];
  // Every instance of the pool is still playing: this hit shows no effect.
  // Instances are never created during play.
  if (idle.empty()) return;
  const int pick = owner.engine().rng().rangeInt(0, static_cast<int>(idle.size()));
  SkeletonView* instance = idle[static_cast<size_t>(pick)];
  instance->node().setActive(true);
  instance->setAnimation(0, kAnimation[static_cast<size_t>(pool)], false);
  owner.startRoutine(effectEnumerator(pool, instance, kHoldTime[static_cast<size_t>(pool)]),
                     "effectEnumerator" + std::to_string(pool + 1));
}

Routine HitFeedback::effectEnumerator(int pool, SkeletonView* instance, float t) {
  auto& idle = effectAnimation[static_cast<size_t>(pool)];
  // Leaves the idle list within effect(), so the next hit cannot pick it.
  if (auto it = std::find(idle.begin(), idle.end(), instance); it != idle.end()) idle.erase(it);
  co_await WaitSeconds{t};
  idle.push_back(instance);
  instance->node().setActive(false);
}

void HitFeedback::HUD(Component& owner, int64_t d, int32_t c) {
  // Every label is still rising: this hit shows no number.
  if (HUDtexts.empty()) return;
  TextLabel* text = HUDtexts.front();
  text->colorValue = {1, 1, 1, 1};
  text->node().position = {0, 0, 0};
  text->text = amountText(text, d);
  if (c != 0) {
    text->colorValue = {1, 0, 0, 1};
    text->fontSize = criticalFontSize;
  } else {
    text->colorValue = {1, 1, 1, 1};
    text->fontSize = normalFontSize;
  }
  HUDtexts.erase(HUDtexts.begin());
  text->node().setActive(true);
  owner.startRoutine(HUDMove(text), "HUDMove");
}

Routine HitFeedback::HUDMove(TextLabel* text) {
  TweenSystem& tweens = text->engine().tweens();
  const NodeRef target = text->node().ref();
  TweenSpec move;
  move.target = target;
  move.property = TweenProperty::LocalY;
  // With reduced motion the number fades where it appeared, in the same time.
  move.to = text->engine().access().reducedMotion ? text->node().position.y : riseHeight;
  move.duration = 0.5f;
  move.ease = Ease::Linear;
  const TweenId moving = tweens.start(move);
  TweenSpec fade;
  fade.target = target;
  fade.property = TweenProperty::Alpha;
  fade.to = 0;
  fade.duration = 0.5f;  // the service's default ease
  tweens.start(fade);
  co_await WaitTween{moving};
  text->node().setActive(false);
  HUDtexts.push_back(text);
}

}  // namespace gi
