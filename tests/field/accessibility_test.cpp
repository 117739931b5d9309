// The player's accessibility switches and the keyboard on the real field stage.
#include <gtest/gtest.h>

#include "field_stage_fixture.h"
#include "scenes/keyboard.h"

namespace gi::testing_field {
namespace {

class Accessibility : public FieldStage {
 protected:
  void tapAttack() {
    engine->queueInput({InputEvent::Kind::ClickNode, {}, node("Canvas/AttackArea").ref()});
  }
  void key(const std::string& name, bool down) {
    InputEvent in{down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, {}, {}};
    in.key = name;
    engine->queueInput(in);
  }
  // What a run leaves that a rule or a random draw decides.
  std::string outcome() {
    const userInfo& u = user();
    return std::to_string(u.gold) + " " + std::to_string(u.exp) + " " + std::to_string(u.tMonster) +
           " " + std::to_string(engine->rng().rangeInt(0, 1000000));
  }
};

TEST_F(Accessibility, StickyHoldHitsTenTimesASecondAndStopsOnTheSecondTap) {
  enterPlaying();
  // A finger held for a second, for the rate to compare with.
  down("Canvas/AttackArea");
  frames(60);
  up("Canvas/AttackArea");
  frames(30);
  const int byFinger = hitSounds();
  EXPECT_EQ(byFinger, 10);

  engine->access().stickyHold = true;
  tapAttack();
  frames(60);
  EXPECT_EQ(hitSounds() - byFinger, 10) << "the rate of a held finger";
  EXPECT_TRUE(buttonAt("Canvas/AttackArea").pressed());
  tapAttack();
  frames(60);
  EXPECT_EQ(hitSounds() - byFinger, 10) << "the second tap ends the hold";
  EXPECT_FALSE(buttonAt("Canvas/AttackArea").pressed());

  // The space key holds it the same way: one press starts, the next ends.
  installKeyboard(*engine);
  key("space", true);
  key("space", false);
  frames(60);
  EXPECT_EQ(hitSounds() - byFinger, 20);
  key("space", true);
  key("space", false);
  frames(60);
  EXPECT_EQ(hitSounds() - byFinger, 20);
}

TEST_F(Accessibility, ReducedMotionLeavesTheFiguresWhereTheyAreAndTheNumbersFadeInPlace) {
  enterPlaying();
  const std::string picture = "World/Monster/Picture";
  const Vec3 rest = node(picture).position;
  const Vec3 player = node("World/Player").position;
  engine->access().reducedMotion = true;
  down("Canvas/AttackArea");
  int numbers = 0;
  bool faded = false;
  for (int i = 0; i < 120; ++i) {
    frame();
    ASSERT_EQ(node(picture).position, rest) << "frame " << i << ": the monster shook";
    ASSERT_EQ(node("World/Player").position, player) << "frame " << i;
    for (auto& n : node("Canvas/MonsterUI/HUDform").children()) {
      if (!n->activeSelf()) continue;
      ++numbers;
      ASSERT_EQ(n->position.y, 0) << "frame " << i << ": a number rose";
      faded = faded || n->get<TextLabel>()->colorValue.a < 0.5f;
    }
  }
  up("Canvas/AttackArea");
  EXPECT_GT(numbers, 0);
  EXPECT_TRUE(faded) << "the numbers still fade";
}

TEST_F(Accessibility, ReducedMotionChangesNoRuleAndNoRandomDraw) {
  auto play = [&](bool reduced) {
    enterPlaying();
    engine->access().reducedMotion = reduced;
    down("Canvas/AttackArea");
    frames(300);
    up("Canvas/AttackArea");
    frames(60);
    return outcome();
  };
  const std::string moving = play(false);
  TearDown();
  SetUp();
  EXPECT_EQ(play(true), moving);
}

TEST_F(Accessibility, TheKeyboardReachesEveryButtonOfTheMenu) {
  installKeyboard(*engine);
  enterPlaying();
  // Every control of the menu has its key: a panel added to the menu needs a row.
  for (auto& item : node("Canvas/Menu").children()) {
    if (!item->get<Button>()) continue;
    const std::string path = "Canvas/Menu/" + item->name();
    bool keyed = false;
    for (const KeyBinding& b : keyMap()) keyed = keyed || (b.scene == kGameScene && b.path == path);
    EXPECT_TRUE(keyed) << path << " has no key";
  }
  // The promotion's key works once its button shows.
  node("Canvas/Menu/PromotionButton").setActive(true);
  frame();  // the menu closes up around it
  key("2", true);
  key("2", false);
  frame();
  EXPECT_TRUE(shown("Canvas/promotionPanel"));
}

}  // namespace
}  // namespace gi::testing_field
