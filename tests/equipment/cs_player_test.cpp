// The avatar: worn equipment shown in its slots, the swing rotation and the return
// to standing, on a small skeleton of our own so the art can change freely.
#include "equipment/cs_player.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/prefs.h"
#include "state/manager.h"
#include "state/record_json.h"

namespace gi {
namespace {

// The entries of attachments match the slots by index: weapons w0 to w3, helmets h0 to h2, capes
// c0 and c1. The animations have names and durations but no keys, because these tests look only at
// what plays and for how long.
SkeletonRef testSkeleton() {
  auto d = std::make_shared<SkeletonData>();
  d->bones.push_back({"root", -1, {}});
  d->slots = {{"무기0", 0, "", {}}, {"스킨", 0, "", {}}, {"망또", 0, "", {}}};
  d->attachments.resize(3);
  for (int n = 0; n < 4; ++n) d->attachments[0]["w" + std::to_string(n)] = {};
  for (int n = 0; n < 3; ++n) d->attachments[1]["h" + std::to_string(n)] = {};
  for (int n = 0; n < 2; ++n) d->attachments[2]["c" + std::to_string(n)] = {};
  const std::pair<const char*, float> anims[] = {
      {"attack 1", 0.3f}, {"attack 2", 0.4f}, {"attack 3", 0.5f}, {"standing", 1.2f}};
  for (auto [name, duration] : anims) {
    AnimationData a;
    a.name = name;
    a.duration = duration;
    d->animations[name] = a;
  }
  return d;
}

// Preferences and audio are handed to the engine by pointer and declared before it, so they are
// destroyed after it.
class CsPlayerTest : public ::testing::Test {
 protected:
  CsPlayerTest() {
    // A static pointer outlives a test, so it is cleared before this test's own manager is added.
    Manager::instance = nullptr;
    engine.setPreferences(&prefs);
    engine.setAudio(&audio);
    engine.setLogSink([](const std::string&) {});
    manager = &engine.root().addChild("GameManager").add<Manager>(Services{});
  }

  // The avatar as the stage scene sets it up; it starts on the next frame.
  CsPlayer& addPlayer() {
    Node& n = engine.root().addChild("Player");
    view = &n.add<SkeletonView>();
    view->setSkeleton(testSkeleton());
    CsPlayer& p = n.add<CsPlayer>();
    p.skeletonAnimation = view;
    p.animationReferenceAssets = {"attack 1", "attack 2", "attack 3"};
    p.weaponName = {"w0", "w1", "w2", "w3"};
    p.helmetName = {"h0", "h1", "h2"};
    p.capeName = {"c0", "c1"};
    engine.frame(1.f / 60);
    return p;
  }

  // The record the avatar reads its equipment from; tests change it directly, before or after the
  // player starts.
  userInfo& user() { return manager->user; }
  std::string shown(const char* slot) const { return view->attachment(slot); }

  MemoryPreferences prefs;
  SilentAudio audio;
  Engine engine;
  Manager* manager = nullptr;
  SkeletonView* view = nullptr;
};

TEST_F(CsPlayerTest, StartUpShowsTheWornEquipment) {
  struct Case {
    int32_t weapon, level, helmet, cape;
    const char *wantWeapon, *wantHelmet, *wantCape;
  };
  const Case cases[] = {
      {99, 0, 0, 0, "w0", "h0", "c0"},  // a new record: the weapon of level 0
      {99, 2, 1, 1, "w2", "h1", "c1"},  // 99 follows the level
      {0, 3, 2, 0, "w0", "h2", "c0"},   // taken off: weapon 0 whatever the level
      {1, 3, 0, 1, "w1", "h0", "c1"},
  };
  // The equipment is read when the player starts, so each case sets the record first and then adds
  // a new player. The manager and its record stay the same throughout.
  for (const Case& c : cases) {
    user().wearWeapon = c.weapon;
    user().userLv = c.level;
    user().wearHelmet = c.helmet;
    user().wearCape = c.cape;
    addPlayer();
    EXPECT_EQ(shown("무기0"), c.wantWeapon) << c.weapon << "/" << c.level;
    EXPECT_EQ(shown("스킨"), c.wantHelmet);
    EXPECT_EQ(shown("망또"), c.wantCape);
    EXPECT_EQ(user().wearWeapon, c.weapon) << "showing never changes the record";
    // Removed before the next pass, so that find("Player") can't meet the one from an earlier
    // case.
    engine.find("Player")->destroy();
    engine.frame(1.f / 60);
  }
}

TEST_F(CsPlayerTest, LevelWeaponIsPutOnAndSaved) {
  CsPlayer& p = addPlayer();
  EXPECT_EQ(shown("무기0"), "w0");
  // Raising the level changes nothing on screen by itself; the call below picks the weapon, writes
  // its number into the record and saves.
  user().userLv = 1;
  p.WeaponSprite();
  EXPECT_EQ(user().wearWeapon, 1);
  EXPECT_EQ(shown("무기0"), "w1");
  auto stored = prefs.get("json");
  ASSERT_TRUE(stored.has_value());
  // Parsed back from the stored text, so it checks what was saved and not just the record in
  // memory.
  EXPECT_EQ(parseRecord(*stored).record.wearWeapon, 1);
}

TEST_F(CsPlayerTest, ANumberWithoutAnAttachmentLeavesTheSlot) {
  CsPlayer& p = addPlayer();
  user().wearHelmet = 25;  // this small skeleton only knows helmets 0-2
  p.HelmetSprite();
  // The slot keeps the helmet from start-up; a number without art neither empties it nor fails.
  EXPECT_EQ(shown("스킨"), "h0");
}

TEST_F(CsPlayerTest, SwingsRotateAndEveryHitRestartsTheTimer) {
  CsPlayer& p = addPlayer();
  const std::pair<const char*, float> expected[] = {
      {"attack 1", 0.3f}, {"attack 2", 0.4f}, {"attack 3", 0.5f}, {"attack 1", 0.3f}};
  for (auto [name, duration] : expected) {
    p.animatorPlay();
    EXPECT_EQ(view->current(0), name);
    EXPECT_FLOAT_EQ(p.AnimationTime, duration);
    // 0.1 s is shorter than the shortest swing of 0.3 s, so the avatar never gets back to standing
    // between hits, and each hit sets the timer to the new swing's full length.
    engine.frame(0.1f);  // a hit comes while the swing still plays
  }
  // Four swings used entries 0, 1, 2 and 0 again, so index, which points at the next swing, has
  // wrapped round to 1.
  EXPECT_EQ(p.index, 1);
  p.index = 5;  // outside the rotation: nothing plays
  p.animatorPlay();
  EXPECT_EQ(view->current(0), "attack 1");
  EXPECT_EQ(p.index, 5);
}

TEST_F(CsPlayerTest, ReturnsToStandingOnlyAfterAWholeSwing) {
  CsPlayer& p = addPlayer();
  p.animatorPlay();  // 0.3 s
  // 17 frames are about 0.283 s, just under the 0.3 s swing; two more make about 0.317 s, past its
  // end.
  for (int i = 0; i < 17; ++i) engine.frame(1.f / 60);
  EXPECT_EQ(view->current(0), "attack 1");
  for (int i = 0; i < 2; ++i) engine.frame(1.f / 60);
  EXPECT_EQ(view->current(0), "standing");
  // Whatever value the timer has on reaching standing, a further frame must leave it there;
  // otherwise it would go on falling while the avatar is idle.
  const float rest = p.AnimationTime;
  engine.frame(1.f / 60);
  EXPECT_EQ(p.AnimationTime, rest) << "standing counts nothing down";
}

}  // namespace
}  // namespace gi
