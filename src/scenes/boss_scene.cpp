// Scene "Boss", the boss stage: the same 720x1280 canvas as the field stage (origin at the
// centre, y up), world things under "World" scaled 100, the interface under "Canvas".
//
//   World/Boss (Normal/Boss0..29, Machine/Boss0..9), World/Player, World/Effects, World/Pets
//   Canvas/AttackArea, Canvas/Top, Canvas/TimeBar, Canvas/BossUI, Canvas/Boosts,
//   Canvas/Side/LeaveButton, Canvas/Side/LeaveButton2, Canvas/GiveUpPanel,
//   Canvas/ClearPanel, Canvas/FailPanel, Canvas/CapePanel, Canvas/LoadingPanel
#include <array>
#include <string>
#include <string_view>

#include "art/art.h"
#include "boss/cs_boss.h"
#include "boss/cs_boss_manager.h"
#include "engine/engine.h"
#include "engine/skeleton.h"
#include "engine/widgets.h"
#include "equipment/cs_player.h"
#include "rules/game_numbers.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "scenes/stage_parts.h"
#include "state/manager.h"

namespace gi {

namespace {

using namespace scene_kit;

// The fight's length. On the normal route of the tables (data/tables/PACING.md; the
// figures below come from `python3 data/tables/generate.py --fights`) every boss falls in
// at most 30 s when it is first offered, since the route fights each one as soon as 30 s
// suffice. Each 10 levels a player is behind on all three reinforcements add about a fifth
// to a fight: normal bosses 19 to 30 take 30 s on the route, 36 s ten levels behind, 43 s
// twenty behind, 52 s thirty behind, 60 s with half the route's damage. 40 s leaves the
// route a quarter in hand for pauses and lets a player ten levels behind win, while one
// twenty or more behind (or with two thirds of the damage or less) runs out of time and
// reinforces first. Machine bosses depend more on ranks and pets: with half the route's
// damage they take 50 to 60 s and are lost as well.

constexpr Vec3 kBossAt{130, -10, 0};
constexpr Vec3 kPlayerAt{-190, -200, 0};
constexpr float kWorldScale = 100;

struct Built {
  CsBossManager* bm;
  CsBoss* boss;
};

// The background and the boss with its figures. The boss's component is added before the
// controller's: it collects its figures on the first frame, and first-frame hooks run in
// the order components were added, so the figures are there when the start-up asks.
Node& buildBoss(Node& root, Built& b) {
  child(root, "Background").add<SpriteView>();
  Node& world = child(root, "World");
  world.scale = {kWorldScale, kWorldScale, 1};
  Node& holder = child(world, "Boss", kBossAt * (1 / kWorldScale));
  CsBoss& boss = holder.add<CsBoss>();
  boss.shake_default = 0.12f;
  b.boss = &boss;
  const int counts[2] = {kNormalBosses, kMachineBosses};
  const char* kinds[2] = {"Normal", "Machine"};
  for (int k = 0; k < 2; ++k) {
    Node& row = child(holder, kinds[k]);
    for (int i = 0; i < counts[k]; ++i) {
      Node& figure = child(row, "Boss" + std::to_string(i));
      figure.add<SpriteView>().sprite = art::boss(k, i);
      figure.setActive(false);
    }
  }
  return world;
}

void buildWorld(Node& root, Node& world, Built& b) {
  CsBossManager& bm = *b.bm;
  bm.Bg = root.child("Background")->get<SpriteView>();
  bm.BgSpr = {art::bossBackground(0), art::bossBackground(1)};
  bm.csBoss = b.boss;
  b.boss->csBoss = &bm;

  bm.csPlayer = &buildAvatar(world, kPlayerAt * (1 / kWorldScale));

  // Hit effects over the boss's body, spread wider than on the field: the boss is bigger.
  buildHitEffects(world, (kBossAt + Vec3{-20, -10, 0}) * (1 / kWorldScale),
                  {Vec3{-0.4f, 0.3f, 0}, Vec3{0.36f, -0.22f, 0}, Vec3{0.05f, 0.62f, 0},
                   Vec3{-0.46f, -0.42f, 0}, Vec3{0.5f, 0.44f, 0}, Vec3{-0.1f, -0.1f, 0},
                   Vec3{0.26f, 0.08f, 0}},
                  bm.feedback);

  buildPets(world, {Vec3{-2.35f, -1.55f, 0}, Vec3{-2.6f, -1.25f, 0}, Vec3{-3.05f, -2.25f, 0}},
            bm.PatObject, {&bm.Pat1_spr, &bm.Pat2_spr, &bm.Pat3_spr});
}

// The status bar: the helmet, the level or rank with its bar, and four values (damage,
// critical damage, critical chance, gold bonus). The boss stage shows no currencies.
void buildStatus(Node& canvas, CsBossManager& bm) {
  Node& top = image(canvas, "Top", art::ui("panel"), {0, 548, 0}, {704, 176}).node();
  ImageView& frame = image(top, "HelmetFrame", art::ui("frame"), {-292, 10, 0}, {108, 108});
  bm.helmetImage = &image(frame.node(), "Helmet", nullptr, {}, {92, 92}, {1, 1, 1, 0});
  bm.statusTexts[0] =
      &label(top, "Level", "", 34, {-140, 52, 0}, {180, 44}, kGoldText, TextAlign::Left, true);
  Node& bar = child(top, "Bar", {92, 52, 0}, {340, 26});
  image(bar, "Back", art::ui("bar_back"), {}, {340, 26});
  bm.expSlider = &image(bar, "Exp", art::ui("bar_exp"), {}, {340, 26});
  bm.expSlider->fillMode = FillMode::Horizontal;
  bm.promotionSlider = &image(bar, "Promotion", art::ui("bar_promotion"), {}, {340, 26});
  bm.promotionSlider->fillMode = FillMode::Horizontal;
  bm.promotionSlider->node().setActive(false);

  struct Stat {
    const char* name;
    const char* caption;
    float left, right;
    size_t index;
  };
  const Stat stats[] = {{"Damage", "공격력", -228, -8, 1},
                        {"CritDamage", "치명타", -2, 170, 2},
                        {"CritChance", "확률", 176, 340, 3},
                        {"GoldBonus", "골드+", -228, -8, 4}};
  for (size_t i = 0; i < 4; ++i) {
    const Stat& s = stats[i];
    const float y = i < 3 ? 4 : -46;
    const float w = std::string_view(s.caption).size() > 6 ? 72 : 50;  // 3 or 2 syllables
    label(top, std::string(s.name) + "Caption", s.caption, 22, {s.left + w / 2, y, 0}, {w, 34},
          kSoft, TextAlign::Left);
    const float valueAt = s.left + w + 6, width = s.right - valueAt;
    bm.statusTexts[s.index] = &label(top, s.name, "0", 24, {valueAt + width / 2, y, 0}, {width, 34},
                                     {1, 1, 1, 1}, TextAlign::Left, true);
    bm.statusTexts[s.index]->shrinkToFit = true;
  }
}

void buildFight(Node& canvas, Built& b) {
  CsBossManager& bm = *b.bm;
  CsBoss& boss = *b.boss;

  buildAttackArea(canvas, [&bm] { bm.pressDown(); }, [&bm] { bm.pressUP(); });

  // The time left, under the status bar.
  Node& time = child(canvas, "TimeBar", {20, 430, 0}, {600, 40});
  image(time, "Back", art::ui("bar_time_back"), {}, {560, 30});
  bm.timeSlider = &image(time, "Fill", art::ui("bar_time"), {}, {560, 30});
  bm.timeSlider->fillMode = FillMode::Horizontal;
  image(time, "Clock", art::ui("icon_clock"), {-296, 0, 0}, {48, 48});
  bm.BossTime = kFightSeconds;
  bm.BossTimeMax = kFightSeconds;

  // The boss's name and hit points above its crown.
  Node& ui = child(canvas, "BossUI");
  Node& hp = child(ui, "HpBar", {kBossAt.x, kBossAt.y + 262, 0}, {300, 26});
  image(hp, "Back", art::ui("bar_back"), {}, {300, 26});
  boss.slider = &image(hp, "Fill", art::ui("bar_hp"), {}, {290, 18});
  boss.slider->fillMode = FillMode::Horizontal;
  boss.BossLv =
      &label(hp, "Name", "", 26, {0, 44, 0}, {300, 64}, kGoldText, TextAlign::Center, true);

  // Numbers rise 130 in their half second: at ten hits a second 26 pixels apart, clear of
  // each other at these sizes, and they fade out below the hit point bar.
  buildHitNumbers(ui, {kBossAt.x - 20, kBossAt.y + 90, 0}, 360, bm.feedback);
  bm.feedback.normalFontSize = 24;
  bm.feedback.criticalFontSize = 30;
  bm.feedback.riseHeight = 130;

  buildPetGold(canvas, {kPlayerAt.x, kPlayerAt.y + 220, 0}, bm.PatTexts);
  buildBoosts(canvas, {-300, 330, 0}, bm.boostIcons);
}

// A result panel: a ribbon with the headline, the reward (or the dungeon) in the middle,
// one control back to the field stage.
Node& resultPanel(Node& canvas, CsBossManager& bm, const std::string& name,
                  const std::string& headline, const std::string& ribbon) {
  Node& p = panel(canvas, name, {600, 560}, "");
  image(p, "Ribbon", art::ui(ribbon), {0, 232, 0}, {520, 124});
  label(p, "Title", headline, 44, {0, 238, 0}, {440, 60}, {1, 1, 1, 1}, TextAlign::Center, true);
  Button& leave = button(p, "Leave", "button_gold", {0, -200, 0}, {260, 86}, "돌아가기", 32);
  onClick(leave, [&bm] { bm.LoadScene(); });
  return p;
}

void buildPanels(Node& canvas, CsBossManager& bm) {
  Node& clear = resultPanel(canvas, bm, "ClearPanel", "보스 처치!", "ribbon_gold");
  image(clear, "Ticket", art::ui("icon_ticket"), {0, 90, 0}, {120, 120});
  label(clear, "Reward", "뽑기권", 28, {0, 8, 0}, {300, 40}, kSoft);
  bm.ClearText = &label(clear, "ClearText", "", 44, {0, -56, 0}, {500, 60}, kGoldText,
                        TextAlign::Center, true);
  bm.Panel[0] = &clear;

  Node& fail = resultPanel(canvas, bm, "FailPanel", "시간 초과", "ribbon_grey");
  bm.failtext =
      &label(fail, "failtext", "", 40, {0, 110, 0}, {500, 56}, kGoldText, TextAlign::Center, true);
  label(fail, "Text", "보스를 쓰러뜨리지 못했습니다.", 28, {0, 36, 0}, {520, 40});
  label(fail, "Hint", "강화하고 1분 뒤에 다시 도전하세요.", 24, {0, -30, 0}, {520, 36}, kSoft);
  bm.Panel[1] = &fail;

  Node& capePanel = resultPanel(canvas, bm, "CapePanel", "보스 처치!", "ribbon_gold");
  ImageView& frame = image(capePanel, "CapeFrame", art::ui("frame"), {0, 80, 0}, {150, 150});
  bm.capeImage = &image(frame.node(), "Cape", nullptr, {}, {96, 96});
  bm.ClearText2 = &label(capePanel, "ClearText2", "", 40, {0, -56, 0}, {500, 56}, kGoldText,
                         TextAlign::Center, true);
  bm.Panel[2] = &capePanel;
}

// A way out during the fight, one per kind: it asks first, since leaving gives up the
// fight (without a cool-down: the boss can be fought again at once).
void buildLeave(Node& canvas, CsBossManager& bm) {
  Node& confirm = panel(canvas, "GiveUpPanel", {560, 340}, "");
  label(confirm, "Text", "보스전을 포기하고\n돌아가시겠습니까?", 32, {0, 60, 0}, {500, 100},
        {1, 1, 1, 1}, TextAlign::Center, true);
  Button& yes = button(confirm, "Yes", "button_red", {-110, -80, 0}, {180, 80}, "예", 32);
  Button& no = button(confirm, "No", "button", {110, -80, 0}, {180, 80}, "아니오", 32);
  onClick(yes, [&bm] { bm.LoadScene(); });
  onClick(no, [&bm] { bm.closePanel(); });

  Node& side = child(canvas, "Side", {276, -520, 0});
  const char* names[2] = {"LeaveButton", "LeaveButton2"};
  const char* pieces[2] = {"button_red", "button"};
  const char* icons[2] = {"boss_icon", "machine_icon"};
  for (size_t k = 0; k < 2; ++k) {
    Button& leave = button(side, names[k], pieces[k], {}, {150, 70}, "나가기", 24);
    image(leave.node(), "Icon", art::ui(icons[k]), {-48, 0, 0}, {36, 36});
    caption(leave).node().position.x = 18;
    onClick(leave, [&bm, &confirm] { bm.openPanel(&confirm); });
    leave.node().setActive(false);  // the controller shows the one of its kind
    bm.BossButton[k] = &leave.node();
  }
}

void buildLoading(Node& canvas, CsBossManager& bm) {
  ImageView& loading =
      image(canvas, "LoadingPanel", nullptr, {}, {720, 1280}, {0.02f, 0.02f, 0.05f, 0.92f}, true);
  label(loading.node(), "Text", "로딩 중...", 40, {0, 0, 0}, {400, 60}, kGoldText,
        TextAlign::Center, true);
  loading.node().setActive(false);
  bm.LoadingPanel = &loading.node();
}

}  // namespace

void buildBossScene(Engine& engine, Node& root) {
  (void)engine;
  Built b{};
  Node& managerNode = root.addChild("BossManager");
  Node& world = buildBoss(root, b);
  b.bm = &managerNode.add<CsBossManager>();
  buildWorld(root, world, b);
  Node& canvas = root.addChild("Canvas");
  buildFight(canvas, b);
  buildStatus(canvas, *b.bm);
  buildLeave(canvas, *b.bm);
  buildPanels(canvas, *b.bm);
  buildFanfare(canvas, {0, 160, 0}, b.bm->events);
  buildLoading(canvas, *b.bm);
}

}  // namespace gi
