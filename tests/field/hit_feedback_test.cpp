// Hit feedback pools against a hand-made scene: seven effect parents with a few
// skeleton instances each, and a number parent with a few labels.
#include "field/hit_feedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/engine.h"

namespace gi {
namespace {

// These tests drive the pools of hit effects and damage numbers frame by frame on a scene built by
// hand. A fixture makes the node tree, hands its parents to the feedback object and lets it gather
// their children into idle lists. A hit takes an entry off an idle list and shows it, and a
// routine on the owner puts it back at the end after its time. The tests therefore read list
// contents, node activity and routine counts at chosen frame numbers, and rig the random generator
// where the picked instance matters.
constexpr float kDt = 1.0f / 60.0f;

// Empty component that carries the routines started by effect() and HUD(), so tests can count them
// with runningRoutines().
class Owner : public Component {};

// One skeleton serves the seven pools because it holds an animation for each name in kAnimation.
// The 0.2 s duration is the same for all of them, so a longer hold in a test cannot come from the
// animation's length.
SkeletonRef effectSkeleton() {
  auto data = std::make_shared<SkeletonData>();
  data->name = "hit";
  data->bones.push_back(BoneData{"root", -1, {}});
  for (const char* name : HitFeedback::kAnimation) {
    AnimationData a;
    a.name = name;
    a.duration = 0.2f;
    data->animations[name] = a;
  }
  return data;
}

class HitFeedbackTest : public ::testing::Test {
 protected:
  // `perPool` instances under each effect parent and `labels` labels under the number parent.
  void build(int perPool, int labels) {
    Node& stage = engine.root().addChild("Stage");
    owner = &stage.add<Owner>();
    SkeletonRef skeleton = effectSkeleton();
    // The names count from 1 while the array counts from 0: effectform[0] is the node
    // "effectform1".
    for (size_t p = 0; p < 7; ++p) {
      Node& form = stage.addChild("effectform" + std::to_string(p + 1));
      for (int i = 0; i < perPool; ++i) {
        Node& n = form.addChild("fx" + std::to_string(i));
        n.add<SkeletonView>().setSkeleton(skeleton);
        // Instances start hidden, so a node found active later was switched on by a hit.
        n.setActive(false);
      }
      fb.effectform[p] = &form;
    }
    Node& hud = stage.addChild("HUDform");
    for (int i = 0; i < labels; ++i) {
      Node& n = hud.addChild("text" + std::to_string(i));
      n.add<TextLabel>();
      n.setActive(false);
    }
    fb.HUDform = &hud;
    // Must come last, since the pools are gathered from the children that exist at this moment.
    fb.fillPools();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kDt);
  }

  // The instance of `pool` that is out of its idle list (the one playing).
  SkeletonView* playing(int pool) const {
    // Returns the first missing child in child order, so the answer is unambiguous only while one
    // instance of the pool is out. With none out the result is null.
    for (auto& child : fb.effectform[size_t(pool)]->children()) {
      auto* v = child->get<SkeletonView>();
      const auto& idle = fb.effectAnimation[size_t(pool)];
      if (std::find(idle.begin(), idle.end(), v) == idle.end()) return v;
    }
    return nullptr;
  }

  // Declared before fb and so destroyed after it: fb keeps raw pointers to nodes and views under
  // engine.root().
  Engine engine;
  Owner* owner = nullptr;
  HitFeedback fb;
};

TEST(HitFeedbackPool, ByWeaponAndCritical) {
  struct Case {
    int32_t weapon;
    int32_t c;
    int pool;
  };
  // The values sit on the range edges: without a critical, 10 gives pool 0 and 11 gives pool 1,
  // while 51 and above fall back to pool 0. Criticals use pools 5 and 6, and 51 falls back to pool
  // 5.
  const Case cases[] = {
      {0, 0, 0},  {10, 0, 0}, {11, 0, 1}, {20, 0, 1}, {21, 0, 2}, {31, 0, 3},
      {40, 0, 3}, {41, 0, 4}, {50, 0, 4}, {51, 0, 0}, {99, 0, 0}, {15, 1, 5},
      {45, 1, 6}, {50, 1, 6}, {99, 1, 5}, {51, 1, 5}, {0, 1, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HitFeedback::poolFor(c.weapon, c.c), c.pool) << c.weapon << " c " << c.c;
}

TEST_F(HitFeedbackTest, FillPoolsGathersEveryChild) {
  build(3, 6);
  EXPECT_EQ(fb.HUDtexts.size(), 6u);
  for (const auto& pool : fb.effectAnimation) EXPECT_EQ(pool.size(), 3u);
  EXPECT_EQ(fb.HUDtexts[0], fb.HUDform->children()[0]->get<TextLabel>());
}

TEST_F(HitFeedbackTest, EffectPlaysThePoolsAnimationForItsHoldTime) {
  struct Case {
    int32_t weapon;
    int32_t c;
    const char* animation;
    int holdFrames;  // frames of 1/60 s until the hold time has passed
  };
  // Hold times become frames by rounding up: 0.2 s x 60 = 12, and 0.53 s x 60 = 31.8, so 32.
  const Case cases[] = {
      {5, 0, "attack_1", 12},    {15, 0, "attack_2", 12}, {25, 0, "attack_3", 12},
      {35, 0, "attack_4", 12},   {45, 0, "attack_5", 12}, {15, 1, "critical_1", 30},
      {45, 1, "critical_2", 32},  // 0.53 s
  };
  build(2, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animation);
    const int pool = HitFeedback::poolFor(c.weapon, c.c);
    fb.effect(*owner, c.weapon, c.c);
    SkeletonView* fx = playing(pool);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fb.effectAnimation[size_t(pool)].size(), 1u);
    EXPECT_TRUE(fx->node().activeSelf());
    EXPECT_EQ(fx->current(0), c.animation);
    // Stops one frame short, which pins the return to an exact frame instead of to some time
    // before it.
    frames(c.holdFrames - 1);
    EXPECT_EQ(fb.effectAnimation[size_t(pool)].size(), 1u);
    EXPECT_TRUE(fx->node().activeSelf());
    frames(1);
    ASSERT_EQ(fb.effectAnimation[size_t(pool)].size(), 2u);
    EXPECT_EQ(fb.effectAnimation[size_t(pool)].back(), fx);
    EXPECT_FALSE(fx->node().activeSelf());
  }
}

TEST_F(HitFeedbackTest, HitsTakeDifferentInstancesAndReturnThemToTheEnd) {
  build(3, 1);
  auto& idle = fb.effectAnimation[0];
  SkeletonView* a = idle[0];
  SkeletonView* b = idle[1];
  SkeletonView* c = idle[2];

  // Rigging 0 picks the front of the idle list. The second hit also rigs 0 but gets b, because a
  // has already left the list.
  engine.rng().rig(0);
  fb.effect(*owner, 1, 0);
  EXPECT_EQ(idle, (std::vector<SkeletonView*>{b, c}));
  frames(6);  // 0.1 s later
  engine.rng().rig(0);
  fb.effect(*owner, 1, 0);
  EXPECT_EQ(idle, (std::vector<SkeletonView*>{c}));
  EXPECT_TRUE(a->node().activeSelf());
  EXPECT_TRUE(b->node().activeSelf());
  frames(6);  // 0.2 s after the first was taken
  EXPECT_EQ(idle, (std::vector<SkeletonView*>{c, a}));
  EXPECT_FALSE(a->node().activeSelf());
  frames(6);
  EXPECT_EQ(idle, (std::vector<SkeletonView*>{c, a, b}));
}

TEST_F(HitFeedbackTest, RandomPickComesFromTheIdleInstances) {
  build(3, 1);
  auto& idle = fb.effectAnimation[5];
  SkeletonView* last = idle[2];
  // Index 2 is the last of three idle instances, so the pick follows the random number and not the
  // list's front.
  engine.rng().rig(2);
  fb.effect(*owner, 0, 1);
  EXPECT_EQ(playing(5), last);
  // Only two are idle now: an index of 2 is outside the range asked.
  engine.rng().rig(2);
  EXPECT_THROW(fb.effect(*owner, 0, 1), std::out_of_range);
}

TEST_F(HitFeedbackTest, EmptyPoolShowsNoEffect) {
  build(1, 1);
  fb.effect(*owner, 0, 0);
  ASSERT_TRUE(fb.effectAnimation[0].empty());
  fb.effect(*owner, 0, 0);  // every instance busy: nothing shown, nothing created
  // Two hits but one routine: the second call returned without starting anything.
  EXPECT_EQ(owner->runningRoutines("effectEnumerator1"), 1);
  EXPECT_EQ(fb.effectform[0]->children().size(), 1u);
  frames(12);
  EXPECT_EQ(fb.effectAnimation[0].size(), 1u);
}

TEST_F(HitFeedbackTest, NumberShowsGroupedDamageInTheHitsStyle) {
  struct Case {
    int64_t d;
    int32_t c;
    const char* text;
    Color color;
    int size;
  };
  const Case cases[] = {
      {1234567, 0, "1,234,567", {1, 1, 1, 1}, 32},
      {0, 0, "0", {1, 1, 1, 1}, 32},
      {1617, 1, "1,617", {1, 0, 0, 1}, 42},
  };
  build(1, 3);
  for (const Case& c : cases) {
    // Read before the call, because HUD() takes the front label out of the list.
    TextLabel* label = fb.HUDtexts.front();
    fb.HUD(*owner, c.d, c.c);
    EXPECT_EQ(label->text, c.text);
    EXPECT_EQ(label->colorValue, c.color);
    EXPECT_EQ(label->fontSize, c.size);
    EXPECT_TRUE(label->node().activeSelf());
    EXPECT_EQ(std::find(fb.HUDtexts.begin(), fb.HUDtexts.end(), label), fb.HUDtexts.end());
  }
  // No frame has run, so the three numbers are still in flight.
  EXPECT_EQ(owner->runningRoutines("HUDMove"), 3);
}

TEST_F(HitFeedbackTest, NumberRisesFadesAndIsReusedFromTheOrigin) {
  build(1, 1);
  TextLabel* label = fb.HUDtexts.front();
  fb.HUD(*owner, 1617, 1);
  EXPECT_EQ(label->node().position, (Vec3{0, 0, 0}));
  // Half of the 30-frame move: 15 / 30 of the 50 units is 25.
  frames(15);
  EXPECT_NEAR(label->node().position.y, 25, 0.01);  // linear rise
  EXPECT_GT(label->colorValue.a, 0.0f);
  EXPECT_LT(label->colorValue.a, 0.5f);  // the fade's default ease is ahead of linear
  EXPECT_TRUE(fb.HUDtexts.empty());

  fb.HUD(*owner, 5, 0);  // no idle label: this number is skipped
  EXPECT_EQ(label->text, "1,617");

  frames(15);
  EXPECT_FLOAT_EQ(label->node().position.y, 50);
  EXPECT_FLOAT_EQ(label->colorValue.a, 0);
  frames(2);  // the routine sees the finished move on a following frame
  ASSERT_EQ(fb.HUDtexts.size(), 1u);
  EXPECT_FALSE(label->node().activeSelf());

  // The label was left raised, transparent, red and at size 42, so reuse has to reset position,
  // colour and size as well as the text.
  fb.HUD(*owner, 42, 0);
  EXPECT_EQ(label->node().position, (Vec3{0, 0, 0}));
  EXPECT_EQ(label->colorValue, (Color{1, 1, 1, 1}));
  EXPECT_EQ(label->fontSize, 32);
  EXPECT_EQ(label->text, "42");
}

TEST_F(HitFeedbackTest, LabelsAreUsedInTurn) {
  build(1, 3);
  TextLabel* a = fb.HUDtexts[0];
  TextLabel* b = fb.HUDtexts[1];
  TextLabel* c = fb.HUDtexts[2];
  fb.HUD(*owner, 1, 0);
  frames(6);
  fb.HUD(*owner, 2, 0);
  // The first label has now had 36 frames and the second 30. A label goes back shortly after its
  // 30th frame, so just the first has returned, behind c.
  frames(30);  // a is back, b still rising
  EXPECT_EQ(fb.HUDtexts, (std::vector<TextLabel*>{c, a}));
  fb.HUD(*owner, 3, 0);
  EXPECT_EQ(c->text, "3");
  EXPECT_EQ(b->text, "2");
}

}  // namespace
}  // namespace gi
