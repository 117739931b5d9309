#pragma once
// The equipment panel of the field stage: three pages of slot views (helmets, weapons,
// capes), the helmet draw page with its machine and result display, and a fifth page
// without a tab button of its own.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/skeleton.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "equipment/cs_item_view.h"
#include "equipment/item_stage.h"

namespace gi {

class CsItemPanel : public Component {
 public:
  ItemStage* csGame = nullptr;  // scene
  Node* HelmetForm = nullptr;   // scene: the helmet slot views are its children
  Node* WeaponForm = nullptr;   // scene
  Node* CapeForm = nullptr;     // scene
  int32_t selectH = 0, selectW = 0, selectC = 0;
  std::array<SpriteRef, 5> lineSprites;  // scene: slot frames by band
  std::vector<CsItemHelmet*> csItemHelmets;
  std::vector<CsItemWeapon*> csItemWeapons;
  std::vector<CsItemCape*> csItemCapes;
  SkeletonView* skeletonAnimation = nullptr;  // scene: the draw machine
  std::array<Button*, 4> buttons{};           // scene: tabs helmets, weapons, capes, draw
  std::array<SpriteRef, 2> buttonSprites;     // scene: 0 selected tab, 1 the others
  std::array<TextLabel*, 4> texts{};          // scene: the tabs' captions
  std::array<ScrollView*, 2> ScrollRects{};   // scene: 0 helmet page, 1 weapon page
  Node* capeTap = nullptr;                    // scene: cape page
  Node* skinTab = nullptr;                    // scene: draw page
  Node* qTab = nullptr;                       // scene: fifth page
  TextLabel* skinText = nullptr;              // scene: tickets on the draw page
  std::vector<Button*> skinButtons;           // scene: 0 the draw button
  Node* pull = nullptr;                       // scene: overlay while a draw runs
  Node* t = nullptr;                          // scene: the light beam behind the result
  Node* e = nullptr;                          // scene: shown except while a draw runs
  Node* gold = nullptr;                       // scene: the duplicate compensation group
  Node* b = nullptr;                          // scene: shown with the result
  TextLabel* goldtext = nullptr;              // scene
  ImageView* skinPullimage = nullptr;         // scene
  TextLabel* resultName = nullptr;            // scene, may be absent: the drawn helmet's name
  // scene: the panel's own controls around the pages (tabs, the set page's, closing), which
  // the draw's cover takes the touches of: shown disabled until its result is closed.
  std::vector<Button*> coveredButtons;

  void SelectTabH();
  void SelectTabW();
  void SelectTabC();
  void SelectTabT();
  void SelectTabQ();
  void skinPull();
  void pullOk();

  void SelectH();
  void SelectW();
  void SelectC();
  void wearHelmetItem();
  void wearWeaponitem();
  void wearCapeitem();

  // True from the draw until its result is closed.
  bool drawing() const { return drawing_; }

 protected:
  void onEnabled() override;

 private:
  void startUp();
  void HelmetsSetting();
  void WeaponsSetting();
  void CapeSetting();
  // Tab k highlighted (-1: none), the pages shown by `page` (0 helmets .. 4 the fifth).
  void selectTab(int k, int page);
  void skininitialization();
  void Pulling();
  void artifacts();
  void legend();
  void unique();
  void rare();
  void magic();
  void pullGrade(int grade);
  void coverButtons(bool covered);
  Routine bgBeam();
  float GoldPer() const;

  bool started_ = false;
  bool drawing_ = false;
  TweenId beamTurn_ = 0;
};

}  // namespace gi
