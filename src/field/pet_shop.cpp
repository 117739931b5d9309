/*
 * Sells pet levels for goldiron and draws the pet panel from the record. Each frame step()
 * advances the three holds, and a hold that comes due makes one buy() attempt. A purchase changes
 * the record, saves it and then calls the stage's bought_ callback, which is how the panel gets
 * redrawn. The pictures and the labels have separate refresh methods.
 */
#include "field/pet_shop.h"

#include "engine/widgets.h"
#include "rules/amount_text.h"
#include "rules/number_format.h"
#include "stage/pet_companions.h"
#include "stage/widget_look.h"
#include "state/manager.h"
#include "state/saturating.h"

namespace gi {

using namespace stage;

namespace {

// Every index above 1 maps to _pat3, so callers must keep k within 0 to 2.
int32_t userInfo::*levelOf(size_t k) {
  return k == 0 ? &userInfo::_pat1 : k == 1 ? &userInfo::_pat2 : &userInfo::_pat3;
}

}  // namespace

void PetShop::step(float dt) {
  for (size_t k = 0; k < hold_.size(); ++k)
    if (hold_[k].advance(dt)) buy(k);
}

void PetShop::buy(size_t k) {
  hold_[k].reset();
  Manager& m = *Manager::instance;
  int32_t& level = m.user.*levelOf(k);
  const auto& rows = m.userpat.r;
  if (int64_t(level) >= int64_t(rows.size()) - 1) return;
  // The price sits in the row of the current level: going from level 4 to 5 costs row 4's
  // goldiron. PatSetup() shows the same row, so label and charge agree.
  const int64_t price = tableRow(rows, level).goldiron;
  if (m.user.goldiron < price) return;
  m.user.goldiron = subSat(m.user.goldiron, price);
  // level is a reference into the record, so this raises the stored value that the save below
  // writes.
  level += 1;
  m.SaveUserInfo();
  if (bought_) bought_();
}

void PetShop::showPictures() const {
  for (size_t k = 0; k < 3; ++k) {
    ImageView* image = panel_.picture[k];
    if (!image) continue;
    const SpriteRef& spr = pets_.picture(k);
    image->sprite = spr;
    if (spr) image->setNativeSize();
  }
}

void PetShop::PatSetup() const {
  const Manager& m = *Manager::instance;
  const userInfo& u = m.user;
  const auto& rows = m.userpat.r;
  // With no rows there is nothing to look up, and the labels keep their earlier text.
  if (rows.empty()) return;
  const int64_t top = int64_t(rows.size()) - 1;
  for (size_t k = 0; k < 3; ++k) {
    const int32_t level = u.*levelOf(k);
    const user_pat& row = tableRow(rows, level);
    setText(panel_.level[k], "Lv." + formatGrouped(int64_t(level)));
    setText(panel_.price[k], amountText(panel_.price[k], row.goldiron));
    if (k == 0)
      setText(panel_.ability[k], "공격력 " + amountText(panel_.ability[k], row.pat1) + "% 증가");
    else if (k == 1)
      setText(panel_.ability[k], "승급포인트 " + amountText(panel_.ability[k], row.pat2) + "% 증가");
    else
      setText(panel_.ability[k], "1초당 골드 " + amountText(panel_.ability[k], row.pat3) + " 획득");
    if (level < top) {
      const bool afford = u.goldiron >= row.goldiron;
      setButtonLook(panel_.buy[k], afford, afford ? kWhite : kGrey70);
    } else {
      // Replaces the level and price written above; the ability text keeps the top row's value.
      setText(panel_.level[k], "Lv.MAX");
      setText(panel_.price[k], "MAX");
      setButtonLook(panel_.buy[k], false, kGrey70);
    }
  }
}

}  // namespace gi
