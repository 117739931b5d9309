#pragma once
// What a held attack strikes: the field's monster or the stage's boss. Both take a hit the
// same way (hit points down, a shake, the bar), so the shake and the bar live here once.
#include <cstdint>

#include "engine/math.h"
#include "engine/routine.h"

namespace gi {

class Engine;
class SpriteView;

class HitTarget {
 public:
  virtual ~HitTarget() = default;
  // Down between its death and the next one: hits land on nothing.
  virtual bool down() const = 0;
  // Takes a hit of `d` damage, with its shake and bar.
  virtual void takeHit(int64_t d) = 0;
};

// The hit-point bar's fill: the fraction in single precision, kept within 0..1 (an overkill
// leaves hp negative; a broken row with hpmax 0 shows empty).
float hitBarFill(int64_t hp, int64_t hpmax);

// A target's shake: its picture jumps around `origin` by `intensity`, which shrinks by
// `decay` a frame; several shakes at once drain the one intensity. The random offsets are
// drawn with reduced motion too, so that every player's draws stay the same. The arguments
// are the owner's fields: the routine runs on the owner and dies with it.
Routine shakeTarget(Engine& engine, SpriteView* const& spr, const Vec3& origin, float& intensity,
                    const float& decay);

}  // namespace gi
