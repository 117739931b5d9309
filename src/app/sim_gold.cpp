#include "app/sim_gold.h"

#include "app/sim_world.h"
#include "engine/widgets.h"
#include "equipment/cs_sprite_manager.h"
#include "equipment/equipment_rules.h"
#include "field/cs_game_manager.h"
#include "state/manager.h"
#include "state/saturating.h"
#include "state/tables.h"

namespace gi {

namespace {

// The picture a draw's result shows (the automation's `E/Pull/Helmet`).
constexpr const char* kDrawnPicture = "Canvas/EquipmentPanel/Pull/Helmet";

int64_t userInfo::*track(size_t k) {
  return k == 0 ? &userInfo::_inc : k == 1 ? &userInfo::_pro : &userInfo::_per;
}

// The helmet number whose sprite the draw's result shows, or 0.
int32_t drawnHelmet(SimWorld& w) {
  const CsSpriteManager* sprites = w.manager().csSprite;
  Node* n = w.engine().find(kDrawnPicture);
  const ImageView* picture = n ? n->get<ImageView>() : nullptr;
  if (!sprites || !picture || !picture->sprite) return 0;
  for (size_t h = 1; h < sprites->helmet.size(); ++h)
    if (sprites->helmet[h] == picture->sprite) return int32_t(h);
  return 0;
}

}  // namespace

void SimGoldLedger::frame(SimWorld& w) {
  const Manager& m = w.manager();
  const userInfo& u = m.user;
  if (started_) {
    int64_t spent = 0;
    for (size_t k = 0; k < tracks_.size(); ++k)
      for (int64_t level = tracks_[k] + 1; level <= u.*track(k); ++level)
        spent = addSat(spent, tableRow(m.userreinforce.r, level).gold);
    // Ranks are bought on the field stage only, at its one price.
    if (u.promotionLv > rank_ && m.csGame)
      spent = addSat(spent, mulSat<int64_t>(m.csGame->promotionGold, u.promotionLv - rank_));
    earned_ = addSat(earned_, addSat(subSat(u.gold, gold_), spent));
    // A draw spends a ticket; one that made no helmet new paid its grade's amount.
    if (u.ticket < tickets_ && u.Helmet == helmets_)
      if (const int32_t h = drawnHelmet(w); h > 0)
        duplicates_ = addSat(duplicates_, equipment::gradeOfHelmet(h).compensation);
  }
  started_ = true;
  gold_ = u.gold;
  for (size_t k = 0; k < tracks_.size(); ++k) tracks_[k] = u.*track(k);
  rank_ = u.promotionLv;
  tickets_ = u.ticket;
  helmets_ = u.Helmet;
}

}  // namespace gi
