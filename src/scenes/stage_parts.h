#pragma once
// The parts both stage scenes build alike around their own target: the avatar, the hit
// effects and numbers, the pets, the attack area, the pets' gold, the boosts, a kill's
// gains and the fanfare's flash and banner. Each
// scene places them (world units for what stands in the world, canvas pixels for the
// rest) and binds them to its controller's fields.
#include <array>
#include <functional>
#include <vector>

#include "engine/image.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "stage/event_feedback.h"
#include "stage/hit_feedback.h"

namespace gi {

class CsPlayer;

// The knight, standing, with every weapon, helmet and cape it can wear.
CsPlayer& buildAvatar(Node& world, Vec3 at);
// The seven effect pools, instance i of a pool set off by jitter[i], bound to `feedback`.
void buildHitEffects(Node& world, Vec3 at, const std::array<Vec3, 7>& jitter, HitFeedback& feedback);
// The pool of floating damage numbers (boxes `width` wide), under a node named HUDform.
Node& buildHitNumbers(Node& parent, Vec3 at, float width, HitFeedback& feedback);
// The three pets' figures, hidden until owned, and each pet's pictures by level band.
void buildPets(Node& world, const std::array<Vec3, 3>& at, std::array<SpriteView*, 3>& figures,
               const std::array<std::array<SpriteRef, 6>*, 3>& bands);
// The area a held touch attacks through; built first, so every other control lies above it.
void buildAttackArea(Node& canvas, std::function<void()> press, std::function<void()> release);
// Pet 3's gold, rising from over the avatar.
void buildPetGold(Node& canvas, Vec3 at, std::vector<TextLabel*>& texts);
// The boosts, always in force, and these four icons say so.
void buildBoosts(Node& canvas, Vec3 at, std::array<Node*, 4>& icons);
// The pool of a kill's gains, rising from `at` (over the target's body), bound to `events`.
void buildKillGains(Node& parent, Vec3 at, EventFeedback& events);
// The fanfare over everything but the loading screen: a flash of the whole canvas and a
// banner (its title and detail) at `bannerAt`. Neither takes touches.
void buildFanfare(Node& canvas, Vec3 bannerAt, EventFeedback& events);

}  // namespace gi
