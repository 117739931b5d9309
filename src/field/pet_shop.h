#pragma once
// The pet panel: levels bought with goldiron on three held buttons, the panel's level,
// price and effect labels, and the panel pictures. Bound to the field controller's
// scene fields.
#include <array>
#include <functional>

#include "stage/held_repeat.h"

namespace gi {

class Button;
class ImageView;
class PetCompanions;
class TextLabel;

class PetShop {
 public:
  struct Panel {
    std::array<TextLabel*, 3>& level;
    std::array<TextLabel*, 3>& price;
    std::array<TextLabel*, 3>& ability;
    std::array<ImageView*, 3>& picture;
    std::array<Button*, 3>& buy;
  };

  // `bought` is the stage's refresh after a purchase (pictures, panel, labels).
  PetShop(Panel panel, const PetCompanions& pets, std::function<void()> bought)
      : panel_(panel), pets_(pets), bought_(std::move(bought)) {}

  void press(size_t k) { hold_[k].press(); }
  // True when the press was let go before it bought anything: a tap too short.
  bool release(size_t k) { return hold_[k].release(); }
  // Pets 1, 2, 3 in order, one attempt each at most.
  void step(float dt);
  // One attempt for pet k: the hold time restarts whatever the outcome.
  void buy(size_t k);
  // The panel pictures, each at its sprite's native size.
  void showPictures() const;
  // Labels and buttons for the levels and goldiron now.
  void PatSetup() const;

 private:
  Panel panel_;
  const PetCompanions& pets_;
  std::function<void()> bought_;
  std::array<HeldRepeat, 3> hold_;
};

}  // namespace gi
