#pragma once
// The information panel: the player's combat and income figures, written each time the
// panel is shown and left alone while it stays open.
#include <array>

#include "engine/component.h"

namespace gi {

class TextLabel;

class CsInformation : public Component {
 public:
  // 0 base damage of the reinforcement, 1 critical damage %, 2 critical chance %,
  // 3 helmet gold bonus %, 4 pet 1 damage %, 5 pet 2 promotion points %, 6 pet 3 gold a
  // second, 7 base damage of the promotion ranks, 8 critical damage % of the machine bosses.
  std::array<TextLabel*, 9> statusTexts{};  // scene

  // Fills the labels from the record, in index order.
  void status();

 protected:
  void onEnabled() override { status(); }
};

}  // namespace gi
