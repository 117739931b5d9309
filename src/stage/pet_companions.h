#pragma once
// The pets as both stages show them: a figure per pet by its level band, the endless
// idle float, and pet 3's gold every second with its floating label. Bound to the
// controller's scene fields; the routines run on the controller.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/image.h"
#include "engine/routine.h"

namespace gi {

class Component;
class SpriteView;
class TextLabel;

class PetCompanions {
 public:
  using Bands = std::array<SpriteRef, 6>;

  PetCompanions(Component& owner, std::array<SpriteView*, 3>& figures, std::array<Bands*, 3> bands,
                std::vector<TextLabel*>& labels)
      : owner_(owner), figures_(figures), bands_(bands), labels_(labels) {}

  // Picture index of a level's band.
  static int bandOf(int32_t level);
  // The picture of pet k (0..2) at its level in the record.
  const SpriteRef& picture(size_t k) const;

  // Each figure shows its pet's picture, and only while the pet is owned.
  void showFigures() const;
  // Every figure bobs to local y -1.7 and back over 2.5 s, without end.
  void startFloat() const;
  // This frame's time toward the next income step: true when one second has gathered.
  bool incomeDue(float dt) {
    pat3delay += dt;
    return pat3delay >= 1.0f;
  }
  // Pet 3's income step: restarts the second, pays, floats the amount and calls
  // `paid` (the stage's label refresh) before the record is saved. Nothing at level 0.
  void Pat3Add(const std::function<void()>& paid);

  float pat3delay = 0;

 private:
  Routine PatMoves(int64_t gold);

  Component& owner_;
  std::array<SpriteView*, 3>& figures_;
  std::array<Bands*, 3> bands_;
  std::vector<TextLabel*>& labels_;
};

}  // namespace gi
