#pragma once
// The equipment panel's slot views: one per helmet, weapon or cape. The three kinds
// behave alike and differ only in how ownership is decided, which record field holds
// the worn number and which panel operations they call, so one view takes its kind
// as data and the three classes are faces over it.
#include <array>
#include <cstdint>

#include "engine/component.h"
#include "engine/widgets.h"
#include "state/user_info.h"

namespace gi {

class CsItemPanel;

struct ItemKind {
  bool (*owned)(const userInfo&, int32_t index);
  int32_t userInfo::*worn;          // the record's worn number of this kind
  int32_t CsItemPanel::*selected;   // the panel's highlight number of this kind
  void (CsItemPanel::*select)();    // redraws the kind's views but the highlighted one
  void (CsItemPanel::*wear)();      // redraws the kind's views and brings the stage up to date
};

class CsItemView : public Component {
 public:
  int32_t index = 0;                 // item number, 1 and up; set by the panel
  CsItemPanel* csItem = nullptr;     // scene
  std::array<Node*, 2> Buttons{};    // scene: 0 wear, 1 take off
  std::array<Node*, 2> putItems{};   // scene: worn markers
  ImageView* selectImage = nullptr;  // scene: the highlight
  ImageView* line = nullptr;         // scene: the frame; its sprite is set by the panel

  void initialization();  // redraws the view from the record
  void wearItem();        // a tap: highlights an owned, not worn item and offers the wear button
  void wearIn();          // the wear button
  void wearOut();         // the take-off button

  bool owned() const;
  bool worn() const;

 protected:
  explicit CsItemView(const ItemKind& kind) : kind_(kind) {}
  std::array<Node*, 2> looks_{};  // 0 owned or available, 1 not owned or locked

 private:
  const ItemKind& kind_;
};

class CsItemHelmet : public CsItemView {
 public:
  CsItemHelmet();
  std::array<Node*, 2>& Helmets = looks_;  // scene
};

// Weapons and capes carry their picture, set by the panel.
class CsItemWeapon : public CsItemView {
 public:
  CsItemWeapon();
  std::array<Node*, 2>& Weapons = looks_;  // scene
  ImageView* Weaponimage = nullptr;        // scene
};

class CsItemCape : public CsItemView {
 public:
  CsItemCape();
  std::array<Node*, 2>& Weapons = looks_;  // scene
  ImageView* Weaponimage = nullptr;        // scene
};

}  // namespace gi
