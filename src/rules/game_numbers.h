#pragma once
// The game's fixed numbers: the rules the balance tables do not hold. Each has its home
// here; the stages, the scene builders and the simulator read them, and the table
// generator (data/tables/generate.py) parses this file, so the tables are paced by the
// same numbers the game plays by. Keep one `inline constexpr TYPE kName = VALUE;` a line:
// that is the form the generator reads.
#include <cstdint>

namespace gi {

// A held attack strikes once this much held time has gathered: ten hits a second.
inline constexpr float kHitSeconds = 0.1f;
// A killed monster is replaced this long after: a short beat that lets the kill show.
inline constexpr float kRespawnSeconds = 0.5f;
// A boss fight's length: the tables give each boss hit points to be beaten in it.
inline constexpr float kFightSeconds = 40;
// After a boss fight, a dungeon switch or the ad gate, the same way is locked this long,
// so neither bosses nor the machine dungeon's points can be farmed back to back.
inline constexpr float kCoolDownSeconds = 60;
// The gold one promotion rank costs: the field stage's price, the same for every rank.
inline constexpr int64_t kPromotionGold = 50'000'000;
// Base damage each promotion rank adds: what makes the ranks worth their price.
inline constexpr int32_t kRankDamage = 10'000;
// Chance in percent that a machine-dungeon kill pays one goldiron (a roll 0..99 <= 30).
inline constexpr int32_t kGoldironChance = 31;
// The top player level (shown as LV.MAX): experience stops, promotion points start.
inline constexpr int32_t kTopLevel = 50;
// The damage, gold and experience boosts, always in force (their offers only time them).
inline constexpr int64_t kDamageBoost = 7;
inline constexpr int64_t kGoldBoost = 7;
inline constexpr int64_t kExpBoost = 7;

}  // namespace gi
