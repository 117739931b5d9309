#pragma once
// The reinforcement panel: three kinds bought with gold (damage, critical damage,
// critical chance), each on a held button, and the panel's gain and price labels.
// Bound to the field controller's scene fields.
#include <array>
#include <cstdint>
#include <functional>

#include "stage/held_repeat.h"

namespace gi {

class Button;
class TextLabel;

class ReinforcementShop {
 public:
  enum Kind : size_t { Damage, CritDamage, CritChance };

  // `bought` refreshes the stage's status labels after a purchase.
  ReinforcementShop(std::array<TextLabel*, 6>& texts, std::array<Button*, 3>& buttons,
                    std::function<void()> bought)
      : texts_(texts), buttons_(buttons), bought_(std::move(bought)) {}

  void press(Kind k) { hold_[k].press(); }
  // True when the press was let go before it bought anything: a tap too short.
  bool release(Kind k) { return hold_[k].release(); }
  // The held buttons in order, one attempt each at most.
  void step(float dt);
  // One attempt: the hold time restarts whatever the outcome.
  void buy(Kind k);
  // The panel's labels and buttons for the levels now.
  void showPanel() const;

 private:
  std::array<TextLabel*, 6>& texts_;
  std::array<Button*, 3>& buttons_;
  std::function<void()> bought_;
  std::array<HeldRepeat, 3> hold_;
};

}  // namespace gi
