// The equipment panel: start-up, the enable sequence, tabs and the wear operations.
#include "equipment/cs_item_panel.h"

#include "engine/node.h"
#include "equipment/cs_sprite_manager.h"
#include "equipment/equipment_rules.h"
#include "rules/combat.h"
#include "state/manager.h"

namespace gi {
namespace {

constexpr Color kSelectedCaption{85.f / 255, 1.f / 255, 1.f / 255, 1};
constexpr Color kOtherCaption{1, 1, 1, 1};

template <class View>
void gather(Node* form, std::vector<View*>& out) {
  // Child order decides item numbers, since the Setting methods number a view by its place in the
  // list; children without a View component are skipped and take no number.
  if (!form) return;
  for (auto& child : form->children())
    if (auto* v = child->get<View>()) out.push_back(v);
}

// Entry n of a sprite list, or null past its end (the view then shows no picture).
SpriteRef spriteAt(const std::vector<SpriteRef>* list, int32_t n) {
  if (!list || n < 0 || size_t(n) >= list->size()) return nullptr;
  return (*list)[size_t(n)];
}

const CsSpriteManager* sprites() { return Manager::instance->csSprite; }

template <class View>
void redrawAll(const std::vector<View*>& views) {
  for (View* v : views) v->initialization();
}

template <class View>
void redrawAllBut(const std::vector<View*>& views, int32_t selected) {
  // The view at position p carries number p + 1, so a selection of 0 leaves none out. The selected
  // view is skipped because initialization would dim its highlight and hide its wear button.
  for (size_t p = 0; p < views.size(); ++p)
    if (int32_t(p) + 1 != selected) views[p]->initialization();
}

}  // namespace

void CsItemPanel::onEnabled() {
  // On later enablings these calls redraw the gathered views from the record; on the first one
  // they only refresh gold_per, the stage and the tab, and startUp draws the views.
  wearHelmetItem();
  wearWeaponitem();
  SelectTabH();
  // The first enabling comes before the start-up: the lists are still empty then.
  if (!started_) {
    started_ = true;
    startUp();
  }
}

void CsItemPanel::startUp() {
  gather(HelmetForm, csItemHelmets);
  gather(WeaponForm, csItemWeapons);
  gather(CapeForm, csItemCapes);
  HelmetsSetting();
  WeaponsSetting();
  CapeSetting();
}

void CsItemPanel::HelmetsSetting() {
  for (size_t p = 0; p < csItemHelmets.size(); ++p) {
    CsItemHelmet& v = *csItemHelmets[p];
    // Set before initialization, which compares the number with the record to tell owned and worn.
    v.index = int32_t(p) + 1;
    v.initialization();
    // Five slots share a frame: position 7 gives 7 / 5 = band 1, and positions from 20 up stay at
    // band 4, the last of the five sprites.
    if (v.line) v.line->sprite = lineSprites[size_t(equipment::bandOfPosition(int(p), 5))];
  }
}

void CsItemPanel::WeaponsSetting() {
  const CsSpriteManager* s = sprites();
  for (size_t p = 0; p < csItemWeapons.size(); ++p) {
    CsItemWeapon& v = *csItemWeapons[p];
    v.index = int32_t(p) + 1;
    // Indexed by item number, not by list position: the first slot shows entry 1.
    if (v.Weaponimage) v.Weaponimage->sprite = spriteAt(s ? &s->weapon : nullptr, v.index);
    v.initialization();
    // Ten slots to a band here, so position 57 gives 5, capped to 4.
    if (v.line) v.line->sprite = lineSprites[size_t(equipment::bandOfPosition(int(p), 10))];
  }
}

void CsItemPanel::CapeSetting() {
  const CsSpriteManager* s = sprites();
  for (size_t p = 0; p < csItemCapes.size(); ++p) {
    CsItemCape& v = *csItemCapes[p];
    v.index = int32_t(p) + 1;
    if (v.Weaponimage) v.Weaponimage->sprite = spriteAt(s ? &s->cape : nullptr, v.index);
    v.initialization();
  }
}

void CsItemPanel::selectTab(int k, int page) {
  // With k = -1 no tab matches, so all four get the unselected sprite and caption colour.
  for (int i = 0; i < 4; ++i) {
    const bool on = i == k;
    if (buttons[size_t(i)])
      if (auto* img = buttons[size_t(i)]->node().get<ImageView>())
        img->sprite = buttonSprites[on ? 0 : 1];
    if (texts[size_t(i)]) texts[size_t(i)]->setColor(on ? kSelectedCaption : kOtherCaption);
  }
  // Both scroll pages return to the top on a tab change, including the page being left.
  for (ScrollView* s : ScrollRects)
    if (s) s->setVerticalPosition(1);
  // The order must match the page numbers the SelectTab methods pass.
  Node* pages[] = {ScrollRects[0] ? &ScrollRects[0]->node() : nullptr,
                   ScrollRects[1] ? &ScrollRects[1]->node() : nullptr, capeTap, skinTab, qTab};
  for (int i = 0; i < 5; ++i)
    if (pages[i]) pages[i]->setActive(i == page);
}

void CsItemPanel::SelectTabH() {
  selectTab(0, 0);
  SelectH();
}

void CsItemPanel::SelectTabW() {
  selectTab(1, 1);
  SelectW();
}

void CsItemPanel::SelectTabC() {
  selectTab(2, 2);
  SelectC();
}

void CsItemPanel::SelectTabT() {
  selectTab(3, 3);
  skininitialization();
}

void CsItemPanel::SelectTabQ() { selectTab(-1, 4); }

void CsItemPanel::SelectH() { redrawAllBut(csItemHelmets, selectH); }
void CsItemPanel::SelectW() { redrawAllBut(csItemWeapons, selectW); }
void CsItemPanel::SelectC() { redrawAllBut(csItemCapes, selectC); }

void CsItemPanel::wearHelmetItem() {
  redrawAll(csItemHelmets);
  // Refreshed ahead of the stage calls, so they run with the new percentage already in the record.
  Manager::instance->user.gold_per = GoldPer();
  if (csGame) {
    csGame->helmetUIPick();
    csGame->userStatus();
  }
}

void CsItemPanel::wearWeaponitem() {
  redrawAll(csItemWeapons);
  if (csGame) csGame->WeaponUI();
}

void CsItemPanel::wearCapeitem() {
  redrawAll(csItemCapes);
  if (csGame) csGame->CapeUI();
}

float CsItemPanel::GoldPer() const { return helmetGoldPercent(Manager::instance->user); }

}  // namespace gi
