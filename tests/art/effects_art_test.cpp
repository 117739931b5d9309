// Hit effects: names, one animation each that ends by its pool's hold time, fading
// out completely, criticals larger than normal hits.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "art/art.h"

namespace gi {
namespace {

// Checks the hit effects by name against the time each stays on screen. The kEffects table drives
// most tests: some read the skeleton's keys and slots directly, others play the animation in a
// SkeletonView and measure the drawn items with visibleAlpha or reach. A view needs its skeleton
// before its animation, and is then advanced in time.
struct EffectCase {
  const char* name;
  float hold;  // how long the hit feedback shows an instance
};

// The five normal hits must stay first, because the size comparison at the end takes entries 0 to
// 4 as the normal ones.
const EffectCase kEffects[] = {{"attack_1", 0.2f},   {"attack_2", 0.2f}, {"attack_3", 0.2f},
                               {"attack_4", 0.2f},   {"attack_5", 0.2f}, {"critical_1", 0.5f},
                               {"critical_2", 0.53f}};

TEST(HitEffects, EachHasOneAnimationOfItsNameThatFitsItsHoldTime) {
  for (const EffectCase& c : kEffects) {
    SCOPED_TRACE(c.name);
    SkeletonRef s = art::effect(c.name);
    ASSERT_TRUE(s);
    EXPECT_EQ(s, art::effect(c.name));
    ASSERT_EQ(s->animations.size(), 1u);
    const AnimationData* a = s->animation(c.name);
    ASSERT_NE(a, nullptr);
    EXPECT_LE(a->duration, c.hold);
    // An effect must also fill at least three quarters of its hold time: 0.15 to 0.2 s for a
    // normal hit.
    EXPECT_GE(a->duration, c.hold * 0.75f);
    EXPECT_EQ(s->pixelsPerUnit, 100);
  }
}

// Names must match exactly; a different case, a space for the underscore or a number just outside
// the range all throw.
TEST(HitEffects, UnknownNamesThrow) {
  for (const char* name :
       {"", "attack_0", "attack_6", "critical_3", "Attack_1", "attack 1", "critical"})
    EXPECT_THROW(art::effect(name), std::out_of_range) << '"' << name << '"';
}

TEST(HitEffects, KeysNameRealBonesAndSlotsInOrder) {
  for (const EffectCase& c : kEffects) {
    SCOPED_TRACE(c.name);
    SkeletonRef s = art::effect(c.name);
    const AnimationData& a = *s->animation(c.name);
    for (const auto& [bone, keys] : a.bones) {
      ASSERT_GT(bone, 0);  // never the root: the scene places and jitters the effect by its node
      ASSERT_LT(size_t(bone), s->bones.size());
      for (size_t i = 1; i < keys.size(); ++i) EXPECT_LT(keys[i - 1].time, keys[i].time);
      // The small allowance is for rounding in a last key placed at the very end.
      EXPECT_LE(keys.back().time, a.duration + 1e-6f);
    }
    for (const auto& [slot, keys] : a.alpha) {
      ASSERT_GE(slot, 0);
      ASSERT_LT(size_t(slot), s->slots.size());
      for (size_t i = 1; i < keys.size(); ++i) EXPECT_LT(keys[i - 1].time, keys[i].time);
    }
    for (size_t slot = 0; slot < s->slots.size(); ++slot) {
      // The attachment a slot starts with must exist in that same slot and have a sprite.
      const auto& shown = s->slots[slot].attachment;
      ASSERT_EQ(s->attachments[slot].count(shown), 1u) << shown;
      EXPECT_TRUE(s->attachments[slot].at(shown).sprite);
    }
  }
}

// The strongest alpha among the drawn items, or 0 when nothing is drawn.
float visibleAlpha(const SkeletonView& v) {
  float most = 0;
  for (const auto& item : v.drawItems()) most = std::max(most, item.color.a);
  return most;
}

// Half the size of the largest clearly visible piece, in skeleton pixels.
float reach(const SkeletonView& v) {
  float r = 0;
  for (const auto& item : v.drawItems()) {
    // Nearly faded pieces are skipped, so a faint ring that keeps growing does not count as size.
    if (item.color.a <= 0.2f) continue;
    const AttachmentData& a = *item.attachment;
    // The root of the determinant is the average scale whatever the rotation: a piece stretched 4
    // by 1 counts as 2.
    const float scale = std::sqrt(std::fabs(item.a * item.d - item.b * item.c)) * a.scale;
    const float half = float(std::max(a.sprite->pixels()->w, a.sprite->pixels()->h)) / 2 * scale;
    r = std::max(r, half);
  }
  return r;
}

TEST(HitEffects, ShowAtOnceAndAreGoneByTheirEnd) {
  for (const EffectCase& c : kEffects) {
    SCOPED_TRACE(c.name);
    SkeletonView view;
    view.setSkeleton(art::effect(c.name));
    ASSERT_TRUE(view.setAnimation(0, c.name, false));
    view.advance(0.01f);
    EXPECT_GT(visibleAlpha(view), 0.8f);
    // The total is now 0.01 s past the hold time, so the animation has ended and alpha must be
    // exactly 0.
    view.advance(c.hold);
    EXPECT_TRUE(view.trackComplete(0));
    EXPECT_EQ(visibleAlpha(view), 0);
  }
}

TEST(HitEffects, CriticalsAreLargerThanNormalHits) {
  auto fullest = [](const char* name) {
    SkeletonView view;
    view.setSkeleton(art::effect(name));
    view.setAnimation(0, name, false);
    float most = 0;
    // Ten steps of 0.02 s cover the first 0.2 s, so criticals must already outgrow normal hits in
    // that time.
    for (int i = 0; i < 10; ++i) {
      view.advance(0.02f);
      most = std::max(most, reach(view));
    }
    return most;
  };
  float normal = 0;
  for (int i = 0; i < 5; ++i) normal = std::max(normal, fullest(kEffects[i].name));
  EXPECT_GT(fullest("critical_1"), normal * 1.2f);
  EXPECT_GT(fullest("critical_2"), fullest("critical_1"));
}

}  // namespace
}  // namespace gi
