/*
 * Builds the node subtrees a stage needs and hands them to the caller. Each function hangs a named
 * child under the node it is given, fills it, and passes the result on by return value or by
 * writing into the caller's feedback object, arrays or vector. Effects, numbers and gains are made
 * up front as fixed pools of inactive nodes, ready to be switched on during play. No state is kept
 * here between calls, so placement and build order rest with the caller.
 */
#include "scenes/stage_parts.h"

#include <string>

#include "art/art.h"
#include "engine/skeleton.h"
#include "equipment/cs_player.h"
#include "scenes/scene_kit.h"

namespace gi {

using namespace scene_kit;

CsPlayer& buildAvatar(Node& world, Vec3 at) {
  Node& playerNode = child(world, "Player", at);
  auto& skel = playerNode.add<SkeletonView>();
  skel.setSkeleton(art::avatar());
  skel.setAnimation(0, "standing", true);
  CsPlayer& player = playerNode.add<CsPlayer>();
  player.skeletonAnimation = &skel;
  player.animationReferenceAssets = {"attack 1", "attack 2", "attack 3"};
  // The bounds are inclusive: n <= 50 gives 51 names, each at the index of its item number.
  for (int n = 0; n <= 50; ++n) player.weaponName.push_back(art::weaponAttachment(n));
  for (int n = 0; n <= 25; ++n) player.helmetName.push_back(art::helmetAttachment(n));
  for (int n = 0; n <= 10; ++n) player.capeName.push_back(art::capeAttachment(n));
  return player;
}

void buildHitEffects(Node& world, Vec3 at, const std::array<Vec3, 7>& jitter, HitFeedback& feedback) {
  Node& effects = child(world, "Effects", at);
  for (size_t pool = 0; pool < 7; ++pool) {
    Node& form = child(effects, "effectform" + std::to_string(pool + 1));
    // The first five pools hold 4 instances and the last two hold 7, 34 nodes in all. The modulo
    // below keeps the jitter index in range should a count grow past 7.
    const int count = pool < 5 ? 4 : 7;
    for (int i = 0; i < count; ++i) {
      Node& e = child(form, "Effect" + std::to_string(i), jitter[size_t(i) % 7]);
      // One index picks the animation, the node and the feedback slot, so these must keep the same
      // order. Node names count from 1: pool 0 is "effectform1".
      e.add<SkeletonView>().setSkeleton(art::effect(HitFeedback::kAnimation[pool]));
      e.setActive(false);
    }
    feedback.effectform[pool] = &form;
  }
}

Node& buildHitNumbers(Node& parent, Vec3 at, float width, HitFeedback& feedback) {
  Node& hud = child(parent, "HUDform", at);
  for (int i = 0; i < 8; ++i) {
    TextLabel& t = label(hud, "Text" + std::to_string(i), "0", 32, {}, {width, 52}, {1, 1, 1, 1},
                         TextAlign::Center, true);
    t.shrinkToFit = true;
    t.node().setActive(false);
  }
  feedback.HUDform = &hud;
  return hud;
}

// `figures`, `bands` and `at` run in parallel, one entry per pet. Each pointer in `bands` must be
// non-null, since the pictures are written through it into the caller's own arrays.
void buildPets(Node& world, const std::array<Vec3, 3>& at, std::array<SpriteView*, 3>& figures,
               const std::array<std::array<SpriteRef, 6>*, 3>& bands) {
  Node& pets = child(world, "Pets", {0, 1.1f, 0});
  for (size_t k = 0; k < 3; ++k) {
    Node& pet = child(pets, "Pet" + std::to_string(k + 1), at[k]);
    figures[k] = &pet.add<SpriteView>();
    pet.setActive(false);
  }
  for (size_t k = 0; k < 3; ++k)
    for (size_t band = 0; band < 6; ++band) (*bands[k])[band] = art::pet(int(k), int(band));
}

void buildAttackArea(Node& canvas, std::function<void()> press, std::function<void()> release) {
  // Alpha 0 makes the area invisible while it still takes touches. Centred at -40 and 940 high, it
  // spans -510 to 430.
  ImageView& area =
      image(canvas, "AttackArea", nullptr, {0, -40, 0}, {720, 940}, {1, 1, 1, 0}, true);
  auto& attack = area.node().add<Button>();
  // With equal tints a press does not change the look of the area.
  attack.pressedTint = attack.normalTint;
  attack.holds = true;  // a tap holds it with the sticky hold switched on
  attack.onPress.push_back(std::move(press));
  attack.onRelease.push_back(std::move(release));
}

// Labels are appended to `texts` without clearing it, so a second call with the same vector would
// leave eight entries.
void buildPetGold(Node& canvas, Vec3 at, std::vector<TextLabel*>& texts) {
  Node& petGold = child(canvas, "PatGold", at);
  for (int i = 0; i < 4; ++i) {
    TextLabel& t = label(petGold, "Text" + std::to_string(i), "+ 0", 26, {}, {220, 36}, kGoldText,
                         TextAlign::Center, true);
    image(t.node(), "Icon", art::ui("icon_gold"), {}, {30, 30});
    t.node().setActive(false);
    texts.push_back(&t);
  }
}

void buildBoosts(Node& canvas, Vec3 at, std::array<Node*, 4>& icons) {
  Node& boosts = child(canvas, "Boosts", at);
  const char* texts[] = {"공격력\n×7", "골드\n×7", "경험치\n×7", "자동\n공격"};
  for (size_t i = 0; i < 4; ++i) {
    // Each icon is 66 high and the step is 74, leaving gaps of 8: the offsets are 0, -74, -148 and
    // -222.
    ImageView& icon = image(boosts, "Boost" + std::to_string(i), art::ui("frame"),
                            {0, -float(i) * 74, 0}, {84, 66});
    label(icon.node(), "Text", texts[i], 18, {}, {80, 60}, kGoldText, TextAlign::Center, true);
    icons[i] = &icon.node();
  }
}

void buildKillGains(Node& parent, Vec3 at, EventFeedback& events) {
  Node& gains = child(parent, "KillGains", at);
  // At a kill every half second two are rising at most, and a goldiron beside them.
  for (int i = 0; i < 4; ++i) {
    TextLabel& t = label(gains, "Gain" + std::to_string(i), "+0", 34, {}, {300, 46}, kGoldText,
                         TextAlign::Center, true);
    t.shrinkToFit = true;
    image(t.node(), "Icon", nullptr, {}, {38, 38}).raycastTarget = false;
    t.node().setActive(false);
  }
  events.gainForm = &gains;
  // Icons and colours share one index per kind of gain. The middle kind has no picture here, only
  // its colour.
  events.gainIcons = {art::ui("icon_gold"), nullptr, art::ui("icon_goldiron")};
  events.gainColors = {kGoldText, Color{0.8f, 0.66f, 1, 1}, Color{0.78f, 0.9f, 1, 1}};
}

void buildFanfare(Node& canvas, Vec3 bannerAt, EventFeedback& events) {
  Node& fanfare = child(canvas, "Fanfare");
  // Built before the banner so that the banner lies above it. It starts inactive and with alpha 0.
  ImageView& flash = image(fanfare, "Flash", nullptr, {}, {720, 1280}, {1, 0.95f, 0.78f, 0});
  flash.raycastTarget = false;
  flash.node().setActive(false);
  Node& banner = child(fanfare, "Banner", bannerAt);
  label(banner, "Title", "", 64, {0, 30, 0}, {440, 84}, kGoldText, TextAlign::Center, true)
      .shrinkToFit = true;
  label(banner, "Detail", "", 36, {0, -40, 0}, {440, 50}, {1, 1, 1, 1}, TextAlign::Center, true);
  banner.setActive(false);
  events.flash = &flash.node();
  events.banner = &banner;
}

}  // namespace gi
