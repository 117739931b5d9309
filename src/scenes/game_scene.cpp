// Scene "Game", the field stage: a 720x1280 portrait canvas (origin at the centre, y up).
// World things (background, monster, avatar, pets) sit under "World", scaled so that one
// world unit is 100 canvas pixels; everything the player reads or touches is under "Canvas".
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "art/art.h"
#include "engine/engine.h"
#include "engine/skeleton.h"
#include "engine/widgets.h"
#include "equipment/cs_player.h"
#include "field/cs_game_manager.h"
#include "field/cs_monster.h"
#include "engine/row_layout.h"
#include "rules/game_numbers.h"
#include "scenes/cloud_panels.h"
#include "scenes/equipment_panel.h"
#include "scenes/information_panel.h"
#include "scenes/offer_row.h"
#include "scenes/records_panel.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "scenes/settings_panel.h"
#include "scenes/stage_parts.h"
#include "state/manager.h"

namespace gi {

namespace {

using namespace scene_kit;

// Where the fight happens, in canvas pixels.
constexpr Vec3 kMonsterAt{120, -10, 0};
// Places the avatar 290 pixels left of the monster and 110 below it.
constexpr Vec3 kPlayerAt{-170, -120, 0};
// Children of "World" take positions in world units, so the pixel positions above are multiplied
// by 1 / 100 before use: the monster's 120, -10 becomes 1.2, -0.1.
constexpr float kWorldScale = 100;

// An x/y pair of sliderVector3s entries for one monster picture: the bar floats over its head.
Vec3 barAbove(const SpriteRef& spr) {
  // Stands in when the picture is missing or has no usable size, which also avoids a division by
  // zero. The bar then goes to -10 + 150 + 24 = 164.
  float h = 300;
  if (spr && spr->h > 0 && spr->pixelsPerUnit > 0)
    h = float(spr->h) / spr->pixelsPerUnit * kWorldScale;
  // The picture is centred on the monster's position, so half its height reaches the top, and 24
  // pixels more clear it. A picture 400 pixels high at 100 pixels per unit puts the bar at -10 +
  // 200 + 24 = 214.
  return {kMonsterAt.x, kMonsterAt.y + h * 0.5f + 24, 0};
}

// Carries what one builder makes and a later one needs. The pointers do not own anything: `gm` is
// set first, buildWorld fills in `monster`, and buildFight relies on both.
struct Built {
  CsGameManager* gm;
  CsMonster* monster;
  Node* canvas;
};

void buildWorld(Engine& engine, Node& root, Built& b) {
  const Manager* m = Manager::instance;
  CsGameManager& gm = *b.gm;

  auto& bg = child(root, "Background").add<SpriteView>();
  gm.BgRenderer = &bg;
  gm.Bg = {art::background(0), art::background(1)};

  Node& world = child(root, "World");
  world.scale = {kWorldScale, kWorldScale, 1};

  // The monster: the picture shakes around (0, 0) of its holder.
  Node& holder = child(world, "Monster", kMonsterAt * (1 / kWorldScale));
  CsMonster& mon = holder.add<CsMonster>();
  b.monster = &mon;
  mon.csGame = &gm;
  mon.shake_default = 0.1f;
  mon.spr = &child(holder, "Picture").add<SpriteView>();
  const size_t rows1 = m ? m->usermonster.r.size() : 0;
  const size_t rows2 = m ? m->usermonster2.r.size() : 0;
  for (size_t i = 0; i < rows1; ++i) {
    mon.sprites.push_back(art::monster(0, int(i)));
    mon.sliderVector3s.push_back(barAbove(mon.sprites.back()));
  }
  for (size_t i = 0; i < rows2; ++i) {
    mon.sprites2.push_back(art::monster(1, int(i)));
    mon.sliderVector3s2.push_back(barAbove(mon.sprites2.back()));
  }
  gm.csMonster = &mon;

  // The avatar stands left of the monster, facing it.
  gm.csPlayer = &buildAvatar(world, kPlayerAt * (1 / kWorldScale));

  // Hit effects over the monster; instances are spread a little so repeated hits differ.
  buildHitEffects(world, kMonsterAt * (1 / kWorldScale),
                  {Vec3{-0.22f, 0.18f, 0}, Vec3{0.26f, -0.14f, 0}, Vec3{0.04f, 0.4f, 0},
                   Vec3{-0.3f, -0.3f, 0}, Vec3{0.34f, 0.3f, 0}, Vec3{-0.06f, -0.06f, 0},
                   Vec3{0.18f, 0.04f, 0}},
                  gm.feedback);

  // Pets float behind the avatar; their bob to y -1.7 keeps them near its shoulders.
  buildPets(world, {Vec3{-2.3f, -0.75f, 0}, Vec3{-2.55f, -0.45f, 0}, Vec3{-3.1f, -1.45f, 0}},
            gm.PatObject, {&gm.Pat1_spr, &gm.Pat2_spr, &gm.Pat3_spr});
  (void)engine;
}

void buildStatus(Node& canvas, CsGameManager& gm) {
  Node& top = image(canvas, "Top", art::ui("panel"), {0, 548, 0}, {704, 176}).node();
  ImageView& frame = image(top, "HelmetFrame", art::ui("frame"), {-292, 10, 0}, {108, 108});
  // Empty (not a white square) until the stage shows the worn helmet.
  gm.helmetImage = &image(frame.node(), "Helmet", nullptr, {}, {92, 92}, {1, 1, 1, 0});

  // The level text ends at least 16 pixels short of the bar ("승급 MAX" is its widest).
  gm.statusTexts[0] =
      &label(top, "Level", "", 34, {-137, 52, 0}, {186, 44}, kGoldText, TextAlign::Left, true);
  // The level text ends at -137 + 93 = -44 and the bar begins at 162 - 160 = 2. Longer text
  // shrinks inside its box and does not grow toward the bar.
  gm.statusTexts[0]->shrinkToFit = true;
  Node& bar = child(top, "Bar", {162, 52, 0}, {320, 26});
  image(bar, "Back", art::ui("bar_back"), {}, {320, 26});
  gm.expSlider = &image(bar, "Exp", art::ui("bar_exp"), {}, {320, 26});
  gm.expSlider->fillMode = FillMode::Horizontal;
  // Has the same place and size as the experience fill. It starts hidden so that the experience
  // shows, and because it is added later it would cover that fill when active.
  gm.promotionSlider = &image(bar, "Promotion", art::ui("bar_promotion"), {}, {320, 26});
  gm.promotionSlider->fillMode = FillMode::Horizontal;
  gm.promotionSlider->node().setActive(false);

  // Three columns right of the helmet, the first wider (damage and gold grow longest), 20
  // pixels between a value's box and the next caption; each starts with a caption or an
  // icon, then the value.
  struct Stat {
    // Names the value's node, and with "Icon" or "Caption" added, the node in front of it.
    const char* name;
    // May be null only for a row that has an icon, since the branch without one measures and draws
    // this text.
    const char* caption;
    const char* icon;  // nullptr: the caption is shown instead
    // The outer edges of the column and the height of its middle line, relative to the status
    // panel's centre.
    float left, right, y;
    // Position in statusTexts. Index 0 is the level text above, and this table fills 1 to 6, so
    // the numbers must match what the controller writes into each.
    size_t index;
  };
  const Stat stats[] = {
      {"Damage", "공격력", nullptr, -228, 6, 4, 1},
      {"CritDamage", "치명타", nullptr, 26, 180, 4, 2},
      {"CritChance", "확률", nullptr, 200, 340, 4, 3},
      {"Gold", nullptr, "icon_gold", -228, 6, -46, 4},
      {"GoldBonus", "골드+", nullptr, 26, 180, -46, 5},
      {"Goldiron", nullptr, "icon_goldiron", 200, 340, -46, 6},
  };
  for (const Stat& s : stats) {
    // A 34-pixel icon starts at the column's left edge, and 8 pixels of space follow it. The
    // caption branch replaces this value.
    float valueAt = s.left + 42;
    if (s.icon) {
      image(top, std::string(s.name) + "Icon", art::ui(s.icon), {s.left + 17, s.y, 0}, {34, 34});
    } else {
      // size() counts bytes, and a Hangul syllable takes 3 in UTF-8: a two-syllable caption is 6
      // bytes and gets 50 pixels. The plus sign brings "골드+" to 7 bytes, so it gets the wide box
      // as well.
      const float w = std::string_view(s.caption).size() > 6 ? 72 : 50;  // 3 or 2 syllables
      label(top, std::string(s.name) + "Caption", s.caption, 22, {s.left + w / 2, s.y, 0}, {w, 34},
            kSoft, TextAlign::Left);
      valueAt = s.left + w + 6;
    }
    // The value fills what is left of the column. For "Damage" it starts at -228 + 72 + 6 = -150
    // and is 6 + 150 = 156 wide, so its box is centred at -72.
    const float width = s.right - valueAt;
    gm.statusTexts[s.index] = &label(top, s.name, "0", 24, {valueAt + width / 2, s.y, 0},
                                     {width, 34}, {1, 1, 1, 1}, TextAlign::Left, true);
    gm.statusTexts[s.index]->shrinkToFit = true;
  }
}

void buildFight(Node& canvas, Built& b) {
  CsGameManager& gm = *b.gm;
  CsMonster& mon = *b.monster;

  buildAttackArea(canvas, [&gm] { gm.pressDown(); }, [&gm] { gm.pressUP(); });

  Node& ui = child(canvas, "MonsterUI");
  Node& hp = child(ui, "HpBar", {kMonsterAt.x, kMonsterAt.y + 180, 0}, {220, 22});
  image(hp, "Back", art::ui("bar_back"), {}, {220, 22});
  mon.slider = &image(hp, "Fill", art::ui("bar_hp"), {}, {212, 16});
  mon.slider->fillMode = FillMode::Horizontal;
  mon.monsterText =
      &label(hp, "Level", "", 24, {0, -26, 0}, {200, 30}, kSoft, TextAlign::Center, true);
  mon.sliderObject = &hp;
  hp.setActive(false);  // shown by the monster's set-up

  // Floating damage numbers rise from here (the monster moves it over its bar).
  // A number's box ends short of the side buttons; the longest late-game hits shrink to it.
  mon.HUDform = &buildHitNumbers(ui, {kMonsterAt.x, kMonsterAt.y + 215, 0}, 190, gm.feedback);
  // At ten hits a second five numbers rise at once: a rise of 150 keeps them 30 pixels apart,
  // clear of each other at these sizes.
  gm.feedback.normalFontSize = 26;
  gm.feedback.criticalFontSize = 32;
  gm.feedback.riseHeight = 150;

  // A kill's gold (points and goldiron in the machine dungeon) rises from the monster's body,
  // under the numbers over its bar.
  buildKillGains(ui, {kMonsterAt.x, kMonsterAt.y + 40, 0}, gm.events);

  buildPetGold(canvas, {kPlayerAt.x, kPlayerAt.y + 220, 0}, gm.PatTexts);

  // Monster level arrows.
  Node& lv = child(canvas, "MonsterLevel", {kMonsterAt.x, -330, 0});
  label(lv, "Caption", "몬스터 레벨", 24, {}, {170, 34}, kSoft, TextAlign::Center, true);
  Button& down = button(lv, "Down", "arrow_down", {-126, 0, 0}, {72, 72}, "");
  Button& up = button(lv, "Up", "arrow_up", {126, 0, 0}, {72, 72}, "");
  onClick(down, [&gm] { gm.MonsterLvDown(); });
  onClick(up, [&gm] { gm.MonsterLvUP(); });
}

void buildSide(Node& canvas, CsGameManager& gm) {
  // Against the right edge, clear of the damage numbers rising over the monster.
  Node& side = child(canvas, "Side", {289, 370, 0});
  constexpr Vec2 kSize{136, 70};
  Button& boss1 = button(side, "BossButton", "button_red", {0, 0, 0}, kSize, "일반보스", 24);
  Button& boss2 = button(side, "BossButton2", "button_red", {0, 0, 0}, kSize, "기계보스", 24);
  Button& toMachine = button(side, "MachineDungeon", "button", {0, -84, 0}, kSize, "기계던전", 24);
  Button& toNormal = button(side, "NormalDungeon", "button", {0, -84, 0}, kSize, "일반던전", 24);
  // An icon on the left, the caption in the room right of it: larger text and a long
  // count-down shrink to that room rather than run into the icon.
  for (Button* b : {&boss1, &boss2, &toMachine}) {
    image(b->node(), "Icon", art::ui(b == &toMachine ? "machine_icon" : "boss_icon"), {-46, 0, 0},
          {32, 32});
    TextLabel& t = caption(*b);
    t.fontSize = 22;
    t.node().position.x = 18;
    t.node().size.x = kSize.x - 48;
  }
  for (Button* b : {&boss1, &boss2, &toMachine, &toNormal}) caption(*b).shrinkToFit = true;
  onClick(boss1, [&gm] { gm.LoadScene(); });
  onClick(boss2, [&gm] { gm.LoadScene(); });
  onClick(toMachine, [&gm] { gm.MachineDungeon(); });
  onClick(toNormal, [&gm] { gm.infiniteDungeon(); });
  gm.BossButton = &boss1;
  gm.BossButton2 = &boss2;
  gm.bossButtons = {&boss1, &boss2};
  gm.bossTexts = {&caption(boss1), &caption(boss2)};
  gm.channeButtons = {&toMachine, &toNormal};
  gm.channeTexts = {&caption(toMachine), &caption(toNormal)};
  gm.Stage1Button = {&boss1.node(), &toMachine.node()};
  gm.Stage2Button = {&boss2.node(), &toNormal.node()};

  buildBoosts(canvas, {-300, 404, 0}, gm.boostIcons);
}

// The menu bar; the buttons that open panels are wired once the panels exist.
std::vector<Button*> buildMenu(Node& canvas, CsGameManager& gm) {
  Node& menu =
      image(canvas, "Menu", art::ui("panel"), {0, -586, 0}, {716, 112}, {1, 1, 1, 1}, true).node();
  struct Item {
    const char* name;
    const char* text;
    const char* piece;
  };
  // The order is used by number elsewhere: entries 1, 5 and 6 below, and 0 to 4 and 7 in
  // buildGameScene. Inserting or moving an entry means changing those indices too.
  const Item items[] = {{"ReinforceButton", "강화", "button_gold"},
                        {"PromotionButton", "승급", "button_red"},
                        {"PetButton", "펫", "button"},
                        {"EquipmentButton", "장비", "button"},
                        {"InformationButton", "정보", "button"},
                        {"AchievementButton", "업적", "button"},
                        {"RankingButton", "랭킹", "button"},
                        {"SettingsButton", "설정", "button"}};
  // The vector is a temporary list for wiring. The buttons themselves live on their nodes, so the
  // pointers stay good after the list is gone.
  std::vector<Button*> buttons;
  for (const Item& item : items)
    buttons.push_back(&button(menu, item.name, item.piece, {}, {84, 92}, item.text, 28));
  // The promotion button comes and goes; the others close up around it.
  menu.add<RowLayout>(8.f);
  // Achievements and ranking have no panel in this scene, so they can be wired here already.
  onClick(*buttons[5], [&gm] { gm.showAchievementsUI(); });
  onClick(*buttons[6], [&gm] { gm.showLeaderboardUI(); });
  gm.promotionButton = &buttons[1]->node();
  gm.promotionButton->setActive(false);
  return buttons;
}

// The plate that tells a tap too short to buy that the buttons are held; the controller
// moves it over the button pressed. It takes no touches.
TextLabel* holdHint(Node& p) {
  ImageView& plate = image(p, "HoldHint", nullptr, {}, {260, 54}, {0.08f, 0.06f, 0.12f, 0.94f});
  plate.cornerRadius = 18;
  plate.raycastTarget = false;
  TextLabel& text =
      label(plate.node(), "Text", "길게 눌러 구매", 28, {}, {250, 54}, kGoldText, TextAlign::Center, true);
  plate.node().setActive(false);
  return &text;
}

// Shared by the panels that need nothing more than closing. It passes no panel to the controller,
// so it closes whatever closePanel considers open, not necessarily the one it sits on.
Button& closeButton(Node& p, CsGameManager& gm, Vec3 at, const std::string& text = "닫기") {
  Button& close = button(p, "Close", "button", at, {200, 72}, text, 28);
  onClick(close, [&gm] { gm.closePanel(); });
  return close;
}

Node& buildReinforcePanel(Node& canvas, CsGameManager& gm) {
  // Rows, then the hint and the close button, each with a clear gap to the next.
  Node& p = panel(canvas, "ReinforcePanel", {660, 800}, "강화");
  const char* names[] = {"공격력", "치명타 데미지", "치명타 확률"};
  for (size_t k = 0; k < 3; ++k) {
    const float y = 220 - float(k) * 170;
    const std::string n = std::to_string(k);
    image(p, "Row" + n, art::ui("frame"), {0, y, 0}, {600, 150});
    label(p, "Name" + n, names[k], 30, {-150, y + 36, 0}, {260, 40}, kGoldText, TextAlign::Left,
          true);
    gm.reinforceTexts[k * 2] = &label(p, "Gain" + n, "+0", 28, {-150, y - 10, 0}, {260, 40},
                                      {1, 1, 1, 1}, TextAlign::Left, true);
    image(p, "PriceIcon" + n, art::ui("icon_gold"), {-262, y - 50, 0}, {30, 30});
    gm.reinforceTexts[k * 2 + 1] =
        &label(p, "Price" + n, "0", 26, {-130, y - 50, 0}, {220, 36}, kGoldText, TextAlign::Left);
    Button& buy = button(p, "Buy" + n, "button_gold", {190, y, 0}, {180, 96}, "강화", 32);
    gm.reinforceButtons[k] = &buy;
  }
  auto& buys = gm.reinforceButtons;
  buys[0]->onPress.push_back([&gm] { gm.reinforce_incPressDown(); });
  buys[0]->onRelease.push_back([&gm] { gm.reinforce_incPressUp(); });
  buys[1]->onPress.push_back([&gm] { gm.reinforce_proPressDown(); });
  buys[1]->onRelease.push_back([&gm] { gm.reinforce_proPressUp(); });
  buys[2]->onPress.push_back([&gm] { gm.reinforce_perPressDown(); });
  buys[2]->onRelease.push_back([&gm] { gm.reinforce_perPressUp(); });
  label(p, "Hint", "버튼을 누르고 있으면 연속으로 강화합니다.", 22, {0, -226, 0}, {600, 30}, kSoft);
  closeButton(p, gm, {0, -310, 0});
  gm.holdHints[0] = holdHint(p);
  return p;
}

Node& buildPromotionPanel(Node& canvas, CsGameManager& gm) {
  Node& p = panel(canvas, "promotionPanel", {600, 460}, "승급");
  // Both texts are written in the player's number style when the panel opens.
  gm.promotionInfo = &label(p, "Info", "", 24, {0, 100, 0}, {540, 36}, kSoft);
  image(p, "PriceIcon", art::ui("icon_gold"), {-120, 30, 0}, {40, 40});
  gm.promotionGold = kPromotionGold;
  gm.promotionPrice =
      &label(p, "Price", "", 34, {40, 30, 0}, {260, 44}, kGoldText, TextAlign::Center, true);
  Button& buy = button(p, "Buy", "button_gold", {0, -60, 0}, {240, 86}, "승급하기", 32);
  onClick(buy, [&gm] { gm.promotionUP(); });
  gm.promotionUpButton = &buy;
  closeButton(p, gm, {0, -170, 0});
  return p;
}

Node& buildPetPanel(Node& canvas, CsGameManager& gm) {
  Node& p = panel(canvas, "PatPanel", {660, 760}, "펫");
  const char* names[] = {"펫 1 (공격)", "펫 2 (승급)", "펫 3 (골드)"};
  for (size_t k = 0; k < 3; ++k) {
    const float y = 190 - float(k) * 180;
    const std::string n = std::to_string(k);
    image(p, "Row" + n, art::ui("frame"), {0, y, 0}, {600, 160});
    Node& holder = child(p, "Picture" + n, {-240, y, 0}, {110, 110});
    gm.PatImage[k] = &image(holder, "Image", nullptr, {}, {100, 100});
    label(p, "Name" + n, names[k], 26, {-60, y + 50, 0}, {220, 34}, kGoldText, TextAlign::Left,
          true);
    gm.PatLvText[k] = &label(p, "Level" + n, "Lv.0", 24, {100, y + 50, 0}, {120, 34}, {1, 1, 1, 1},
                             TextAlign::Left, true);
    gm.PatAbilityText[k] =
        &label(p, "Ability" + n, "", 22, {-20, y + 6, 0}, {300, 32}, kSoft, TextAlign::Left);
    image(p, "PriceIcon" + n, art::ui("icon_goldiron"), {-160, y - 44, 0}, {30, 30});
    gm.PatPriceText[k] =
        &label(p, "Price" + n, "0", 24, {-30, y - 44, 0}, {220, 32}, kGoldText, TextAlign::Left);
    gm.PatButton[k] = &button(p, "Buy" + n, "button_gold", {210, y - 10, 0}, {150, 90}, "구매", 30);
  }
  auto& buys = gm.PatButton;
  buys[0]->onPress.push_back([&gm] { gm.Pat1_pressDown(); });
  buys[0]->onRelease.push_back([&gm] { gm.Pat1_pressUP(); });
  buys[1]->onPress.push_back([&gm] { gm.Pat2_pressDown(); });
  buys[1]->onRelease.push_back([&gm] { gm.Pat2_pressUP(); });
  buys[2]->onPress.push_back([&gm] { gm.Pat3_pressDown(); });
  buys[2]->onRelease.push_back([&gm] { gm.Pat3_pressUP(); });
  closeButton(p, gm, {0, -330, 0});
  gm.holdHints[1] = holdHint(p);
  return p;
}

void buildNotices(Node& canvas, CsGameManager& gm) {
  // The title is empty because the question itself serves as the heading.
  Node& exit = panel(canvas, "ExitPanel", {560, 320}, "");
  label(exit, "Text", "게임을 종료하시겠습니까?", 32, {0, 60, 0}, {500, 48}, {1, 1, 1, 1},
        TextAlign::Center, true);
  Button& yes = button(exit, "Yes", "button_red", {-110, -60, 0}, {180, 80}, "예", 32);
  Button& no = button(exit, "No", "button", {110, -60, 0}, {180, 80}, "아니오", 32);
  onClick(yes, [&gm] { gm.Quit(); });
  // Declining just closes the panel, like a close button, and the game goes on.
  onClick(no, [&gm] { gm.closePanel(); });
  gm.exitPanel = &exit;

  Node& locked = panel(canvas, "AdsResultPanel", {580, 340}, "알림");
  label(locked, "Text", "보스 30마리를 모두 처치하면\n기계던전이 열립니다.", 28, {0, 20, 0},
        {520, 100}, {1, 1, 1, 1}, TextAlign::Center, true);
  // Uses the shared close button with a different caption, since this panel only informs and has
  // nothing to choose.
  closeButton(locked, gm, {0, -100, 0}, "확인");
  gm.AdsResultPanel = &locked;
}

void buildTutorial(Node& canvas, CsGameManager& gm) {
  Node& t = panel(canvas, "Tutorial", {640, 720}, "게임 방법");
  const char* lines[] = {"화면을 누르고 있으면 계속 공격합니다.",
                         "몬스터를 처치하면 골드와 경험치를 얻습니다.",
                         "골드로 공격력과 치명타를 강화하세요.",
                         "레벨 50이 되면 승급할 수 있습니다.",
                         "보스 30마리를 처치하면 기계던전이 열립니다.",
                         "기계던전에서는 골드아이언으로 펫을 키웁니다."};
  // The six lines run from 200 down to 200 - 5 * 66 = -130, well above the button at -290. The
  // count is written out here, so a new line needs a new bound.
  for (size_t i = 0; i < 6; ++i)
    label(t, "Line" + std::to_string(i), lines[i], 25, {0, 200 - float(i) * 66, 0}, {580, 40},
          kSoft, TextAlign::Center);
  Button& close = button(t, "Close", "button_gold", {0, -290, 0}, {240, 84}, "시작하기", 32);
  // Unlike the other panels it ends through its own method, not closePanel, so the controller can
  // tell that the tutorial was finished.
  onClick(close, [&gm] { gm.tutorial_exit(); });
  gm.tutorial = &t;
}

void buildTopmost(Node& canvas, CsGameManager& gm) {
  Node& notice = panel(canvas, "NoticePanel", {600, 360}, "알림");
  // Starts empty; the controller writes the message through noticeText before showing the panel,
  // so one panel serves for different notices.
  gm.noticeText =
      &label(notice, "Text", "", 26, {0, 20, 0}, {540, 130}, {1, 1, 1, 1}, TextAlign::Center, true);
  closeButton(notice, gm, {0, -110, 0}, "확인");
  gm.noticePanel = &notice;

  ImageView& loading =
      image(canvas, "LoadingPanel", nullptr, {}, {720, 1280}, {0.02f, 0.02f, 0.05f, 0.92f}, true);
  label(loading.node(), "Text", "로딩 중...", 40, {0, 0, 0}, {400, 60}, kGoldText,
        TextAlign::Center, true);
  // The loading cover is a bare image and not made by panel(), so it has to be hidden here, or the
  // scene would start behind it.
  loading.node().setActive(false);
  gm.loadingPanel = &loading.node();
}

}  // namespace

void buildGameScene(Engine& engine, Node& root) {
  Built b{};
  Node& managerNode = root.addChild("GameManager");
  b.gm = &managerNode.add<CsGameManager>();
  CsGameManager& gm = *b.gm;
  gm.eventSystem = &engine.events();

  buildWorld(engine, root, b);

  Node& canvas = root.addChild("Canvas");
  b.canvas = &canvas;
  buildFight(canvas, b);
  buildStatus(canvas, gm);
  buildSide(canvas, gm);
  buildOfferRow(canvas, gm);
  std::vector<Button*> menu = buildMenu(canvas, gm);
  Node* reinforce = &buildReinforcePanel(canvas, gm);
  Node* promotion = &buildPromotionPanel(canvas, gm);
  Node* pets = &buildPetPanel(canvas, gm);
  onClick(*menu[0], [&gm, reinforce] { gm.openPanel(reinforce); });
  onClick(*menu[1], [&gm, promotion] { gm.openPanel(promotion); });
  onClick(*menu[2], [&gm, pets] { gm.openPanel(pets); });
  Node* equipment = &buildEquipmentPanel(canvas, gm);
  onClick(*menu[3], [&gm, equipment] { gm.openPanel(equipment); });
  Node* information = &buildInformationPanel(canvas, gm);
  Node* settings = &buildSettingsPanel(canvas, gm);
  onClick(*menu[4], [&gm, information] { gm.openPanel(information); });
  onClick(*menu[7], [&gm, settings] { gm.openPanel(settings); });
  buildCloudPanels(canvas, gm);  // over the settings panel that opens them
  Node* records = &buildRecordsPanel(canvas, gm);
  if (Node* open = settings->find("Records"))
    onClick(*open->get<Button>(), [&gm, records] { gm.openPanel(records); });
  buildNotices(canvas, gm);
  buildTutorial(canvas, gm);
  // The banner under the level it tells of, in the sky left of the rising numbers.
  buildFanfare(canvas, {-110, 340, 0}, gm.events);
  buildTopmost(canvas, gm);
}

}  // namespace gi
