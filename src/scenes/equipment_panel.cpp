// Scene content of the equipment panel: tabs over five pages (helmets and weapons in
// scroll views, capes, the draw, the set bonuses), the slot views and the draw overlay.
#include "scenes/equipment_panel.h"

#include <string>

#include "art/art.h"
#include "engine/skeleton.h"
#include "engine/widgets.h"
#include "equipment/cs_item_panel.h"
#include "equipment/cs_sprite_manager.h"
#include "equipment/equipment_rules.h"
#include "field/cs_game_manager.h"
#include "scenes/scene_kit.h"
#include "state/manager.h"

namespace gi {
namespace {

using namespace scene_kit;

// The panel's calls into the field controller.
class FieldItemStage : public Component, public ItemStage {
 public:
  // Must be set before the item panel makes its first call: the overrides below use it without a
  // null check. buildEquipmentPanel sets it right after adding the component.
  CsGameManager* gm = nullptr;
  void helmetUIPick() override { gm->helmetUIPick(); }
  void WeaponUI() override { gm->WeaponUI(); }
  void CapeUI() override { gm->CapeUI(); }
  void userStatus() override { gm->userStatus(); }
  // Both the start and the end of a draw reach isPull, but only true raises the sound event, so
  // clearing the flag is silent.
  void setPull(bool drawing) override {
    gm->isPull = drawing;
    if (drawing) gm->events.draw();  // a draw starts: the machine's sound
  }
};

constexpr Vec2 kBox{690, 1180};
constexpr float kPageTop = 420;  // canvas y of the pages' top edge
// Five slots take 4 * 124 + 116 = 612 across, which leaves 19 free on either side of the 650.
constexpr Vec2 kPage{650, 860};
constexpr float kCell = 116;     // a slot's frame
constexpr float kColumn = 124;   // slot pitch across
// The button under a slot ends 104 below the slot's centre, so frame and button take 58 + 104 =
// 162 of this pitch and 14 stay free.
constexpr float kRow = 176;      // slot pitch down: the frame and the button under it
constexpr float kCaption = 34;   // a grade caption above a row of helmets
constexpr Color kLockedCover{0.06f, 0.04f, 0.1f, 0.74f};

// Takes a sprite where the boss stage's buttons pass an art name. The caption's node must keep the
// name "Text": buildEquipmentPanel finds the tab captions by it and uses the result unchecked.
Button& button(Node& parent, const std::string& name, SpriteRef sprite, Vec3 at, Vec2 size,
               const std::string& caption, int fontSize) {
  ImageView& img = image(parent, name, std::move(sprite), at, size, {1, 1, 1, 1}, true);
  auto& b = img.node().add<Button>();
  label(img.node(), "Text", caption, fontSize, {0, 2, 0}, size, {1, 1, 1, 1}, TextAlign::Center,
        true);
  return b;
}

// Appends, so a second call on the same button adds a handler and does not replace the first. The
// handlers in this panel capture references, so what they point to must live as long as the
// button.
template <class F>
void onClick(Button& b, F f) {
  b.onClick.push_back(f);
}

// Null when there is no manager yet. The callers then build helmets without pictures and fall back
// to fixed numbers of weapons and capes.
const CsSpriteManager* holder() { return Manager::instance ? Manager::instance->csSprite : nullptr; }

// One slot: highlight, availability glow, picture, locked cover, frame, worn markers and the
// two buttons under it. `need` is what the locked cover says is missing.
template <class View>
View& slot(Node& form, const std::string& name, Vec3 at, CsItemPanel& panel, SpriteRef picture,
           const std::string& need) {
  // Fully transparent: it draws nothing itself and only gives the tap button its area. What the
  // player sees are the children added below.
  ImageView& cell = image(form, name, nullptr, at, {kCell, kCell}, {1, 1, 1, 0}, true);
  Node& n = cell.node();
  auto& tap = n.add<Button>();
  tap.pressedTint = {0.85f, 0.85f, 0.85f, 1};
  View& v = n.add<View>();
  v.csItem = &panel;
  v.selectImage = &image(n, "Select", art::ui("slot_back"), {}, {kCell - 8, kCell - 8});
  Node& owned = image(n, "Owned", art::ui("slot_glow"), {}, {kCell - 12, kCell - 12}).node();
  ImageView& pic = image(n, "Picture", std::move(picture), {0, 2, 0}, {92, 92});
  // The lock and the missing requirement hang under the cover, so switching this one node shows or
  // hides all of them.
  ImageView& cover =
      image(n, "Locked", nullptr, {}, {kCell - 12, kCell - 12}, kLockedCover);
  cover.cornerRadius = 10;
  image(cover.node(), "Lock", art::ui("icon_lock"), {0, 10, 0}, {44, 44});
  if (!need.empty())
    label(cover.node(), "Need", need, 18, {0, -34, 0}, {kCell - 16, 26}, {1, 1, 1, 1},
          TextAlign::Center, true);
  // The panel gives helmets and weapons their band's frame; capes keep this one.
  v.line = &image(n, "Frame", art::ui("line_2"), {}, {kCell, kCell});
  Node& worn0 = image(n, "Worn", art::ui("slot_worn"), {}, {kCell + 8, kCell + 8}).node();
  ImageView& badge = image(n, "WornBadge", art::ui("badge"), {-22, 46, 0}, {76, 30});
  label(badge.node(), "Text", "착용중", 17, {0, 1, 0}, {76, 30}, {1, 1, 1, 1}, TextAlign::Center,
        true);
  // Wear and TakeOff share one place, centred at -58 - 24 = -82, two units below the frame. At
  // most one of them may be active at a time, or they overlap.
  Button& wear = button(n, "Wear", art::ui("button_gold"), {0, -kCell / 2 - 24, 0}, {108, 44},
                        "착용", 22);
  Button& off =
      button(n, "TakeOff", art::ui("button"), {0, -kCell / 2 - 24, 0}, {108, 44}, "해제", 22);
  // The order inside these lists matters to code that indexes them: the worn frame before its
  // badge, Wear before TakeOff.
  v.putItems = {&worn0, &badge.node()};
  v.Buttons = {&wear.node(), &off.node()};
  // The view sits on the same node as the tap button and above the other two, so the captured
  // reference lasts as long as the buttons do.
  onClick(tap, [&v] { v.wearItem(); });
  onClick(wear, [&v] { v.wearIn(); });
  onClick(off, [&v] { v.wearOut(); });
  (void)pic;
  (void)owned;
  // A new slot shows neither worn markers nor buttons until its state has been worked out.
  for (Node* hidden : {&worn0, &badge.node(), &wear.node(), &off.node()}) hidden->setActive(false);
  return v;
}

// Centres five columns on x = 0: columns 0 to 4 give -248, -124, 0, 124 and 248. A sixth would run
// off the page.
float columnX(int c) { return (float(c) - 2) * kColumn; }

// A page that scrolls: the view's rectangle clips a content node of `contentH`.
ScrollView& scrollPage(Node& p, const std::string& name, const std::string& formName,
                       float contentH, Node*& form) {
  // The page's centre is 420 - 430 = -10, so it spans 420 down to -440. The content node is
  // returned through `form` with its origin in the middle, which is why the page builders count
  // rows down from contentH / 2.
  ImageView& area = image(p, name, art::ui("page_back"), {0, kPageTop - kPage.y / 2, 0}, kPage,
                          {1, 1, 1, 1}, true);
  ScrollView& sv = area.node().add<ScrollView>();
  form = &child(area.node(), formName, {}, {kPage.x, contentH});
  sv.content = form;
  sv.setVerticalPosition(1);
  return sv;
}

void buildHelmetPage(Node& p, CsItemPanel& panel) {
  using equipment::kGrades;
  const float pitch = kRow + kCaption;
  // The 16 is a margin of 8 above the first row and 8 below the last. Five grades give 210 * 5 +
  // 16 = 1066, more than the page's 860, so the page scrolls.
  const float contentH = pitch * float(kGrades.size()) + 16;
  Node* form = nullptr;
  panel.ScrollRects[0] = &scrollPage(p, "HelmetPage", "HelmetForm", contentH, form);
  panel.HelmetForm = form;
  const CsSpriteManager* s = holder();
  // Rows from the lowest grade up, as the numbers run.
  for (int row = 0; row < int(kGrades.size()); ++row) {
    // Reads the grade table backwards, from its last entry to its first, so row 0 is the last
    // entry.
    const auto& g = kGrades[kGrades.size() - 1 - size_t(row)];
    const float top = contentH / 2 - 8 - float(row) * pitch;
    label(*form, std::string("Grade") + std::to_string(row), std::string(g.title), 22,
          {-300 + 80, top - kCaption / 2, 0}, {160, kCaption}, kGoldText, TextAlign::Left, true);
    for (int c = 0; c < equipment::kPerGrade; ++c) {
      const int32_t n = g.first + c;
      // The helmet number indexes the sprite list directly. A missing holder or a list that is too
      // short gives an empty picture, not a read past the end.
      SpriteRef pic = s && size_t(n) < s->helmet.size() ? s->helmet[size_t(n)] : nullptr;
      auto& v = slot<CsItemHelmet>(*form, "Helmet" + std::to_string(n),
                                   {columnX(c), top - kCaption - 8 - kCell / 2, 0}, panel, pic, "");
      // Looked up by the names slot() gives its children, the glow first and the cover second.
      // Renaming either there breaks the lookup here and on the weapon and cape pages.
      v.Helmets = {v.node().child("Owned"), v.node().child("Locked")};
    }
  }
}

void buildWeaponPage(Node& p, CsItemPanel& panel, int count) {
  // Rounds up to whole rows: 50 weapons give 54 / 5 = 10 rows, 51 give 11.
  const int rows = (count + 4) / 5;
  const float contentH = kRow * float(rows) + 24;
  Node* form = nullptr;
  panel.ScrollRects[1] = &scrollPage(p, "WeaponPage", "WeaponForm", contentH, form);
  panel.WeaponForm = form;
  for (int i = 0; i < count; ++i) {
    // Slots fill left to right, then down: i = 7 lands in row 1, column 2.
    const float top = contentH / 2 - 16 - float(i / 5) * kRow;
    // Weapon n comes with player level n + 1 (the record counts levels from 0).
    auto& v = slot<CsItemWeapon>(*form, "Weapon" + std::to_string(i + 1),
                                 {columnX(i % 5), top - kCell / 2, 0}, panel, nullptr,
                                 "Lv." + std::to_string(i + 2));
    v.Weapons = {v.node().child("Owned"), v.node().child("Locked")};
    // slot() got no sprite for this picture, so the view keeps a handle through which it can be
    // filled later.
    v.Weaponimage = v.node().child("Picture")->get<ImageView>();
  }
}

// Unlike helmets and weapons, this page does not scroll, so its rows must fit above the hint. With
// a pitch of 186, row r ends at 228 - 186 * r: ten capes end at 42, a fourth row at -330, and a
// fifth would fall off the page.
void buildCapePage(Node& p, CsItemPanel& panel, int count) {
  Node& page = child(p, "CapePage", {0, kPageTop - kPage.y / 2, 0}, kPage);
  image(page, "Back", art::ui("page_back"), {}, kPage);
  Node& form = child(page, "CapeForm", {}, kPage);
  panel.capeTap = &page;
  panel.CapeForm = &form;
  for (int i = 0; i < count; ++i) {
    const float top = kPage.y / 2 - 40 - float(i / 5) * (kRow + 10);
    auto& v = slot<CsItemCape>(form, "Cape" + std::to_string(i + 1),
                               {columnX(i % 5), top - kCell / 2, 0}, panel, nullptr,
                               "기계보스 " + std::to_string(i + 1));
    v.Weapons = {v.node().child("Owned"), v.node().child("Locked")};
    v.Weaponimage = v.node().child("Picture")->get<ImageView>();
  }
  label(page, "Hint", "기계보스를 처치할 때마다 망토가 하나씩 열립니다.", 22,
        {0, -kPage.y / 2 + 60, 0}, {600, 32}, kSoft);
}

void buildDrawPage(Node& p, CsItemPanel& panel) {
  Node& page = child(p, "DrawPage", {0, kPageTop - kPage.y / 2, 0}, kPage);
  image(page, "Back", art::ui("page_back"), {}, kPage);
  panel.skinTab = &page;
  Node& machine = child(page, "Machine", {0, -170, 0});
  auto& skel = machine.add<SkeletonView>();
  skel.setSkeleton(art::drawMachine());
  panel.skeletonAnimation = &skel;

  // Tickets, draw button and notes share one node apart from the machine, so they can be hidden
  // while the machine stays in view.
  Node& controls = child(page, "Controls");
  panel.e = &controls;
  image(controls, "TicketIcon", art::ui("icon_ticket"), {-70, -216, 0}, {56, 56});
  panel.skinText = &label(controls, "Tickets", "X 0", 36, {30, -216, 0}, {160, 50}, kGoldText,
                          TextAlign::Left, true);
  Button& draw = button(controls, "Draw", art::ui("button_red"), {0, -296, 0}, {260, 88},
                        "투구 뽑기", 32);
  onClick(draw, [&panel] { panel.skinPull(); });
  panel.skinButtons = {&draw};
  // Shares out of 101, not percentages: 76 + 15 + 6 + 3 + 1 = 101. The text is fixed and reads no
  // rule, so a change to the odds must be repeated here.
  label(controls, "Odds", "매직 76 · 레어 15 · 유니크 6 · 레전드 3 · 아티팩트 1 (101회 중)", 19,
        {0, -362, 0}, {620, 28}, kSoft);
  label(controls, "Hint", "가진 투구가 나오면 등급에 따라 골드를 드립니다.", 19, {0, -394, 0},
        {620, 28}, kSoft);
}

// The fifth page: what helmets pay, as the gold bonus rule counts it.
void buildSetPage(Node& p, CsItemPanel& panel) {
  Node& page = child(p, "SetPage", {0, kPageTop - kPage.y / 2, 0}, kPage);
  image(page, "Back", art::ui("page_back"), {}, kPage);
  panel.qTab = &page;
  label(page, "Title", "투구 골드 보너스", 32, {0, 370, 0}, {600, 44}, kGoldText,
        TextAlign::Center, true);
  label(page, "Worn", "착용한 투구의 등급", 24, {-150, 310, 0}, {280, 34}, kSoft);
  label(page, "Sets", "한 등급 5개를 모두 모으면", 24, {150, 310, 0}, {300, 34}, kSoft);
  // Fixed text as well, lowest grade first: these lists must stay in step with the gold bonus rule
  // and with the reversed grade order used in the loop.
  const char* worn[] = {"+100%", "+200%", "+300%", "+400%", "+500%"};
  const char* sets[] = {"+500%", "+1,000%", "+1,500%", "+2,000%", "+2,500%"};
  for (int i = 0; i < 5; ++i) {
    // Counts down from index 4, so the table must hold at least five grades. The row number also
    // picks the line art, the same numbering lineSprites uses.
    const auto& g = equipment::kGrades[4 - size_t(i)];
    const float y = 240 - float(i) * 90;
    const std::string n = std::to_string(i);
    image(page, "Row" + n, art::ui("line_" + n), {0, y, 0}, {600, 76});
    label(page, "Grade" + n, g.title, 26, {-220, y, 0}, {140, 36}, {1, 1, 1, 1},
          TextAlign::Center, true);
    label(page, "WornBonus" + n, worn[i], 26, {-60, y, 0}, {140, 36}, kGoldText,
          TextAlign::Center, true);
    label(page, "SetBonus" + n, sets[i], 26, {170, y, 0}, {180, 36}, kGoldText,
          TextAlign::Center, true);
  }
  label(page, "Note1", "세트 보너스는 가장 높은 등급 하나만 더해집니다.", 22, {0, -230, 0},
        {600, 32}, kSoft);
  label(page, "Note2", "보너스는 몬스터가 주는 골드에 붙습니다.", 22, {0, -266, 0}, {600, 32},
        kSoft);
}

// Over everything while a draw runs: takes every touch, shows the machine through, and
// holds the result (beam, picture, name, compensation, the closing button).
void buildPull(Node& p, CsItemPanel& panel) {
  ImageView& cover = image(p, "Pull", nullptr, {}, {720, 1280}, {0, 0, 0, 0.25f}, true);
  Node& pull = cover.node();
  panel.pull = &pull;
  // Comes to y = 130. The machine stands at -10 - 170 = -180 on the draw page, so this point is
  // 310 above its origin. Nothing links the two: moving the machine means moving this too.
  const Vec3 at{0, kPageTop - kPage.y / 2 + 140, 0};  // the globe's middle
  Node& beam = image(pull, "Beam", art::ui("beam"), at, {640, 640}).node();
  panel.t = &beam;
  // A child of the overlay and not of Result, so the picture can appear before the name and the
  // closing button.
  panel.skinPullimage = &image(pull, "Helmet", nullptr, at, {220, 220});
  Node& result = child(pull, "Result");
  panel.b = &result;
  ImageView& plate = image(result, "Plate", art::ui("panel"), {0, -236, 0}, {560, 300});
  panel.resultName = &label(plate.node(), "Name", "", 32, {0, 96, 0}, {520, 44}, kGoldText,
                            TextAlign::Center, true);
  Button& ok = button(result, "Ok", art::ui("button_gold"), {0, -330, 0}, {220, 80}, "확인", 32);
  onClick(ok, [&panel] { panel.pullOk(); });
  // The duplicate's compensation has a node of its own, so a result can be shown without it.
  Node& gold = child(result, "Gold", {0, -206, 0});
  panel.gold = &gold;
  label(gold, "Caption", "중복 보상", 22, {0, 26, 0}, {300, 30}, kSoft);
  image(gold, "Icon", art::ui("icon_gold"), {-120, -14, 0}, {40, 40});
  panel.goldtext = &label(gold, "Amount", "", 32, {20, -14, 0}, {240, 44}, kGoldText,
                          TextAlign::Center, true);
  // Each part starts hidden on its own switch: activating the overlay alone shows just the dimmed
  // cover, and the parts follow one by one.
  for (Node* n : {&beam, &panel.skinPullimage->node(), &result, &gold, &pull}) n->setActive(false);
}

}  // namespace

// Builds the whole panel under one dimmed full-screen node and returns it hidden. The pages are
// built before the bottom buttons, and the draw overlay comes last so that it lies over both.
Node& buildEquipmentPanel(Node& canvas, CsGameManager& gm) {
  ImageView& back = image(canvas, "EquipmentPanel", nullptr, {}, {720, 1280}, kDim, true);
  Node& p = back.node();
  image(p, "Box", art::ui("panel"), {}, kBox);
  label(p, "Title", "장비", 40, {0, kBox.y / 2 - 48, 0}, {400, 56}, kGoldText, TextAlign::Center,
        true);
  // The adapter lives on the same node as the item panel that points to it, so neither outlasts
  // the other.
  auto& stage = p.add<FieldItemStage>();
  stage.gm = &gm;
  CsItemPanel& panel = p.add<CsItemPanel>();
  panel.csGame = &stage;
  for (int b = 0; b < 5; ++b) panel.lineSprites[size_t(b)] = art::ui("line_" + std::to_string(b));
  // Index 0 is the selected look, index 1 the unselected one.
  panel.buttonSprites = {art::ui("tab_on"), art::ui("tab_off")};

  // Centred at 464 with tabs 72 high, so their lower edge is at 428, 8 above the pages.
  Node& tabs = child(p, "Tabs", {0, kPageTop + 44, 0});
  const char* names[] = {"HelmetTab", "WeaponTab", "CapeTab", "DrawTab"};
  const char* captions[] = {"투구", "무기", "망토", "뽑기"};
  for (size_t i = 0; i < 4; ++i) {
    // Centres at -243, -81, 81 and 243; a width of 154 in a pitch of 162 leaves gaps of 8.
    Button& tab = button(tabs, names[i], art::ui("tab_off"), {-243 + float(i) * 162, 0, 0},
                         {154, 72}, captions[i], 30);
    panel.buttons[i] = &tab;
    panel.texts[i] = tab.node().child("Text")->get<TextLabel>();
  }
  // The handlers follow the order of the names and captions above; reordering one list means
  // reordering them all.
  onClick(*panel.buttons[0], [&panel] { panel.SelectTabH(); });
  onClick(*panel.buttons[1], [&panel] { panel.SelectTabW(); });
  onClick(*panel.buttons[2], [&panel] { panel.SelectTabC(); });
  onClick(*panel.buttons[3], [&panel] { panel.SelectTabT(); });

  const CsSpriteManager* s = holder();
  // Entry 0 of the sprite list is not counted as a weapon, so 51 sprites give 50 slots. Without a
  // holder, or with no more than that entry, 50 are built; capes work the same way with 10.
  const int weapons = s && s->weapon.size() > 1 ? int(s->weapon.size()) - 1 : 50;
  const int capes = s && s->cape.size() > 1 ? int(s->cape.size()) - 1 : 10;
  buildHelmetPage(p, panel);
  buildWeaponPage(p, panel, weapons);
  buildCapePage(p, panel, capes);
  buildDrawPage(p, panel);
  buildSetPage(p, panel);

  Button& sets = button(p, "SetButton", art::ui("button"), {-150, -kBox.y / 2 + 58, 0},
                        {220, 72}, "세트 효과", 28);
  onClick(sets, [&panel] { panel.SelectTabQ(); });
  Button& close = button(p, "Close", art::ui("button"), {150, -kBox.y / 2 + 58, 0}, {220, 72},
                         "닫기", 28);
  // Closes through the controller and does not just hide the node, so the controller knows the
  // panel is gone.
  onClick(close, [&gm] { gm.closePanel(); });
  // The buttons outside the pages: four tabs, the set button and Close. The draw button is kept
  // apart in skinButtons.
  panel.coveredButtons = {panel.buttons[0], panel.buttons[1], panel.buttons[2], panel.buttons[3],
                          &sets, &close};

  buildPull(p, panel);
  p.setActive(false);
  return p;
}

}  // namespace gi
