#pragma once
// The avatar's skeleton layout, shared by its assembly and its animations.
// Skeleton pixels, y up, facing right (+x, towards the monster).
#include "engine/skeleton.h"

namespace gi::art {

enum AvatarBone {
  kRoot,
  kBody,
  kHead,
  kLegBack,
  kLegFront,
  kArmBack,
  kArmFront,
  kHand,
  kWeapon,
  kCapeBone,
  kBoneCount
};

// The animations "attack 1" (overhead chop), "attack 2" (horizontal sweep), "attack 3"
// (thrust) and "standing" (breathing loop). Each swing lands within its first 0.1 s, the
// time between two hits of a held attack, so a restarted swing still shows a whole blow.
void addAvatarAnimations(SkeletonData& s);

}  // namespace gi::art
