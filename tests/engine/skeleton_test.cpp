// The skeleton runtime: keyed bone poses, tracks played once or looping, the current
// animation's name, attachments set by name, and the bone chain's transforms.
#include "engine/skeleton.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"

namespace gi {
namespace {

// A two-bone arm: "hand" hangs 10 px along "arm"; "swing" moves the arm from x 0 to 100
// over 1 s and shows the slot "fist" from 0.5 s; "spin" turns the arm a quarter in 0.5 s.
SkeletonRef arm() {
  auto d = std::make_shared<SkeletonData>();
  d->bones = {{"arm", -1, {}}, {"hand", 0, {10, 0, 0, 1, 1}}};
  d->slots = {{"grip", 1, "open", {}}};
  d->attachments.resize(1);
  d->attachments[0]["open"] = {};
  d->attachments[0]["fist"] = {};
  AnimationData swing;
  swing.name = "swing";
  swing.duration = 1;
  swing.bones[0] = {{0, {0, 0, 0, 1, 1}}, {1, {100, 0, 0, 1, 1}}};
  swing.attachments[0] = {{0.5f, "fist"}};
  swing.alpha[0] = {{0, 1}, {1, 0}};
  d->animations["swing"] = swing;
  AnimationData spin;
  spin.name = "spin";
  spin.duration = 0.5f;
  spin.bones[0] = {{0, {0, 0, 0, 1, 1}}, {0.5f, {0, 0, 90, 1, 1}}};
  d->animations["spin"] = spin;
  return d;
}

class SkeletonTest : public ::testing::Test {
 protected:
  SkeletonTest() {
    view = &engine.root().addChild("Arm").add<SkeletonView>();
    view->setSkeleton(arm());
  }
  // The hand's place in skeleton pixels.
  Vec2 hand() const {
    auto items = view->drawItems();
    EXPECT_EQ(items.size(), 1u);
    return items.empty() ? Vec2{} : Vec2{items[0].tx, items[0].ty};
  }
  Engine engine;
  SkeletonView* view = nullptr;
};

TEST_F(SkeletonTest, KeysInterpolateLinearlyAndAttachmentsStep) {
  ASSERT_TRUE(view->setAnimation(0, "swing", false));
  struct Step {
    float dt;
    float handX;  // arm x + 10
    const char* grip;
    float alpha;
  };
  const Step steps[] = {{0, 10, "open", 1},
                        {0.25f, 35, "open", 0.75f},
                        {0.25f, 60, "fist", 0.5f},
                        {0.5f, 110, "fist", 0},
                        {0.5f, 110, "fist", 0}};  // a finished run holds its last pose
  for (const Step& s : steps) {
    view->advance(s.dt);
    EXPECT_FLOAT_EQ(hand().x, s.handX);
    EXPECT_EQ(view->attachment("grip"), s.grip);
    EXPECT_FLOAT_EQ(view->drawItems()[0].color.a, s.alpha);
  }
  EXPECT_TRUE(view->trackComplete(0));
  EXPECT_EQ(view->current(0), "swing") << "the name stays until something replaces it";
}

TEST_F(SkeletonTest, LoopingWrapsAndReplacingRestarts) {
  ASSERT_TRUE(view->setAnimation(0, "swing", true));
  view->advance(1.25f);
  EXPECT_FLOAT_EQ(hand().x, 35);
  EXPECT_FALSE(view->trackComplete(0));
  ASSERT_TRUE(view->setAnimation(0, "swing", false));
  EXPECT_FLOAT_EQ(hand().x, 10) << "a new run shows its first key at once";
  EXPECT_FALSE(view->setAnimation(0, "dance", false));
  EXPECT_EQ(view->current(0), "swing") << "an unknown name changes nothing";
  EXPECT_EQ(view->current(3), "");
}

TEST_F(SkeletonTest, ChildBonesFollowTheirParentsRotation) {
  ASSERT_TRUE(view->setAnimation(0, "spin", false));
  view->advance(0.5f);
  const Vec2 h = hand();
  EXPECT_NEAR(h.x, 0, 1e-4);
  EXPECT_NEAR(h.y, 10, 1e-4);  // a quarter turn counter-clockwise, y up
  EXPECT_FLOAT_EQ(*view->duration("spin"), 0.5f);
  EXPECT_FALSE(view->duration("dance").has_value());
}

TEST_F(SkeletonTest, AttachmentsAreSetByNameAndUnknownNamesRefused) {
  EXPECT_TRUE(view->setAttachment("grip", "fist"));
  EXPECT_EQ(view->attachment("grip"), "fist");
  EXPECT_FALSE(view->setAttachment("grip", "sword"));
  EXPECT_FALSE(view->setAttachment("foot", "fist"));
  EXPECT_EQ(view->attachment("grip"), "fist");
  EXPECT_TRUE(view->setAttachment("grip", ""));  // empty hides the slot
  EXPECT_TRUE(view->drawItems().empty());
}

TEST_F(SkeletonTest, TheEngineAdvancesItEveryFrame) {
  ASSERT_TRUE(view->setAnimation(0, "swing", false));
  for (int i = 0; i < 30; ++i) engine.frame(1.f / 60);
  EXPECT_NEAR(hand().x, 60, 1e-3);
}

}  // namespace
}  // namespace gi
