#pragma once
// Weapon, helmet and cape sprite lists shared by both stages; lives on the game manager's node.
#include <vector>

#include "engine/component.h"
#include "engine/image.h"

namespace gi {

class CsSpriteManager : public Component {
 public:
  std::vector<SpriteRef> weapon;  // by weapon number
  std::vector<SpriteRef> helmet;  // by helmet number, 0 to 25
  std::vector<SpriteRef> cape;    // by cape number
};

}  // namespace gi
