/*
 * Draws one equipment slot from the record and carries out its tap, wear and take-off actions. An
 * ItemKind supplies the ownership test, the worn field and the panel methods, so the shared code
 * has no branch per kind. wearIn and wearOut change the record first, then call the panel, which
 * redraws the kind's views through initialization.
 */
#include "equipment/cs_item_view.h"

#include "engine/node.h"
#include "equipment/cs_item_panel.h"
#include "equipment/equipment_rules.h"
#include "state/manager.h"

namespace gi {
namespace {

userInfo& record() { return Manager::instance->user; }

void setShown(Node* n, bool on) {
  if (n) n->setActive(on);
}

const ItemKind kHelmet{equipment::helmetOwned, &userInfo::wearHelmet, &CsItemPanel::selectH,
                       &CsItemPanel::SelectH, &CsItemPanel::wearHelmetItem};
const ItemKind kWeapon{equipment::weaponAvailable, &userInfo::wearWeapon, &CsItemPanel::selectW,
                       &CsItemPanel::SelectW, &CsItemPanel::wearWeaponitem};
const ItemKind kCape{equipment::capeAvailable, &userInfo::wearCape, &CsItemPanel::selectC,
                     &CsItemPanel::SelectC, &CsItemPanel::wearCapeitem};

}  // namespace

CsItemHelmet::CsItemHelmet() : CsItemView(kHelmet) {}
CsItemWeapon::CsItemWeapon() : CsItemView(kWeapon) {}
CsItemCape::CsItemCape() : CsItemView(kCape) {}

bool CsItemView::owned() const { return kind_.owned(record(), index); }
bool CsItemView::worn() const { return record().*kind_.worn == index; }

void CsItemView::initialization() {
  for (Node* n : putItems) setShown(n, false);
  for (Node* n : Buttons) setShown(n, false);
  if (owned()) {
    setShown(looks_[0], true);
    setShown(looks_[1], false);
    if (worn()) {
      for (Node* n : putItems) setShown(n, true);
      setShown(Buttons[1], true);
    }
  } else {
    setShown(looks_[0], false);
    setShown(looks_[1], true);
  }
  if (selectImage) selectImage->setColor({1, 1, 1, 0.5f});
}

void CsItemView::wearItem() {
  if (!owned() || worn()) return;
  if (selectImage) selectImage->setColor({1, 1, 1, 1});
  setShown(Buttons[0], true);
  if (!csItem) return;
  // Stored before select runs: that call redraws the views except this number, and would otherwise
  // wipe the highlight and wear button just set.
  csItem->*kind_.selected = index;
  (csItem->*kind_.select)();
}

void CsItemView::wearIn() {
  record().*kind_.worn = index;
  if (csItem) (csItem->*kind_.wear)();
}

void CsItemView::wearOut() {
  // The panel numbers slots from 1, so 0 matches none of them and each redraws as not worn.
  record().*kind_.worn = 0;
  if (csItem) (csItem->*kind_.wear)();
}

}  // namespace gi
