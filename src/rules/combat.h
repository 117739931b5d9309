#pragma once
// Hit arithmetic shared by both stages, as pure functions of the record and tables.
#include <cstdint>

#include "rules/game_numbers.h"
#include "state/tables.h"
#include "state/user_info.h"

namespace gi {

// pct * 0.01 * amount in single precision, in that order.
float percentOf(float pct, float amount);
// Rounding used by the rules: to nearest with ties to even, and upward (kill gold, clamped to int32).
int64_t roundHalfEven(float v);
int32_t roundUpInt32(float v);

// Base damage the promotion ranks add (kRankDamage a rank).
int32_t rankBonus(int32_t promotionLv);
// Critical damage in percentage points the machine bosses beaten add (100 a boss).
int32_t machineBossPoints(int32_t bossLv2);

// Damage of a normal hit (boost included). A level past a table's end reads its
// top row; the 64-bit sums and the boost saturate instead of wrapping.
int64_t normalDamage(const userInfo& u, const userReinforce& rein, const userPat& pat);
// Damage of a critical hit, computed on the boosted normal damage.
int64_t criticalDamage(const userInfo& u, const userReinforce& rein, const userPat& pat);
// A roll r in 1..100 against the critical chance p: p == 100 exactly, or p > r.
bool isCritical(float percent, int roll);

// Helmet gold bonus in percent from the worn helmet and the complete sets.
float helmetGoldPercent(const userInfo& u);
// What a normal-dungeon kill pays: the row's gold with the helmets' bonus (rounded up) and
// its experience, both boosted. A machine-dungeon kill pays its experience as promotion
// points instead, unboosted.
struct KillReward {
  int64_t gold = 0;
  int64_t exp = 0;
};
KillReward normalKillReward(const userInfo& u, int64_t gold, int64_t exp);
// Whether a machine-dungeon kill pays a goldiron, from a roll 0..99.
bool paysGoldiron(int roll);

// Weapon tier 0..4 of the worn weapon number (99 and out-of-range numbers give 0).
int weaponTier(int32_t wearWeapon);

}  // namespace gi
