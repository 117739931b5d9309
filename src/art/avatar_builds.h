#pragma once
// The uncached drawing behind the cached functions of art.h (avatar(), effect(), the
// equipment icons): every call draws afresh, for benchmarks and determinism checks.
#include <vector>

#include "engine/image.h"
#include "engine/skeleton.h"

namespace gi::art {

SkeletonRef buildAvatar();
// The hit effects in this order (each skeleton's one animation has the effect's name).
inline constexpr const char* kEffectNames[] = {"attack_1", "attack_2",   "attack_3",  "attack_4",
                                               "attack_5", "critical_1", "critical_2"};
std::vector<SkeletonRef> buildEffects();
// Every icon of a kind, by number.
std::vector<SpriteRef> drawWeaponIcons();
std::vector<SpriteRef> drawHelmetIcons();
std::vector<SpriteRef> drawCapeIcons();

}  // namespace gi::art
