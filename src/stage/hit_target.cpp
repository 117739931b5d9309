/*
 * Holds the bar fraction and the shake routine that targets share.
 */
#include "stage/hit_target.h"

#include <algorithm>
#include <cmath>

#include "engine/accessibility.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/widgets.h"

namespace gi {

float hitBarFill(int64_t hp, int64_t hpmax) {
  const float f = static_cast<float>(hp) / static_cast<float>(hpmax);
  // 0 / 0 gives NaN, which `std::clamp` would pass through unchanged.
  if (std::isnan(f)) return 0;
  return std::clamp(f, 0.0f, 1.0f);
}

Routine shakeTarget(Engine& engine, SpriteView* const& spr, const Vec3& origin, float& intensity,
                    const float& decay) {
  while (intensity > 0) {
    const Vec3 offset = engine.rng().insideUnitSphere() * intensity;
    if (spr && !engine.access().reducedMotion) spr->node().position = origin + offset;
    intensity -= decay;
    co_await NextFrame{};
  }
  // Removes the last random offset; otherwise the picture would rest slightly off its place.
  if (spr) spr->node().position = origin;
}

}  // namespace gi
