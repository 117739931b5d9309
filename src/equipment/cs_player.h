#pragma once
// The avatar: shows the worn helmet, weapon and cape, swings in a fixed
// rotation of three attack animations and returns to standing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/skeleton.h"

namespace gi {

class CsPlayer : public Component {
 public:
  int32_t index = 0;
  SkeletonView* skeletonAnimation = nullptr;        // scene
  std::vector<std::string> animationReferenceAssets;  // scene: "attack 1", "attack 2", "attack 3"
  float AnimationTime = 1;
  SkeletonView* skeleton = nullptr;  // taken at start-up
  std::vector<std::string> weaponName;  // scene
  std::vector<std::string> helmetName;  // scene
  std::vector<std::string> capeName;    // scene

  void SelectCape();
  void HelmetSprite();
  void SelectWeapon();
  void WeaponSprite();
  void animatorPlay();

 protected:
  void onFirstFrame() override;
  void onStep(float dt) override;
};

}  // namespace gi
