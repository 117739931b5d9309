#include "rules/combat.h"

#include <cmath>
#include <limits>
#include <vector>

#include "state/saturating.h"

namespace gi {

// Both are 32-bit products: they wrap like the 32-bit arithmetic they model.
int32_t rankBonus(int32_t promotionLv) {
  return static_cast<int32_t>(static_cast<uint32_t>(promotionLv) * static_cast<uint32_t>(kRankDamage));
}

int32_t machineBossPoints(int32_t bossLv2) {
  return static_cast<int32_t>(static_cast<uint32_t>(bossLv2) * 100u);
}

float percentOf(float pct, float amount) {
  // Two single-precision products, each rounded to float. The volatile store
  // forces the first rounding even where the compiler would keep intermediates
  // wider (x87, excess precision): 5 % of 30 must be 1.4999999, not 1.5.
  volatile float fraction = pct * 0.01f;
  const float result = fraction * amount;
  return result;
}

int64_t roundHalfEven(float v) {
  if (std::isnan(v)) return 0;
  const float r = std::nearbyint(v);  // default rounding mode: nearest, ties to even
  // 2^63 is exact in float; anything at or past it saturates.
  constexpr float kLimit = 9223372036854775808.0f;
  if (r >= kLimit) return std::numeric_limits<int64_t>::max();
  if (r < -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}

int32_t roundUpInt32(float v) {
  if (std::isnan(v)) return 0;
  const float r = std::ceil(v);
  // 2^31 is exact in float; the largest int32 itself is not representable.
  constexpr float kLimit = 2147483648.0f;
  if (r >= kLimit) return std::numeric_limits<int32_t>::max();
  if (r < -kLimit) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

int64_t normalDamage(const userInfo& u, const userReinforce& rein, const userPat& pat) {
  const int64_t base = addSat<int64_t>(tableRow(rein.r, u._inc).increase, rankBonus(u.promotionLv));
  const float petPct = static_cast<float>(tableRow(pat.r, u._pat1).pat1);
  const int64_t pet = roundHalfEven(percentOf(petPct, static_cast<float>(base)));
  return mulSat<int64_t>(addSat<int64_t>(base, pet), kDamageBoost);
}

int64_t criticalDamage(const userInfo& u, const userReinforce& rein, const userPat& pat) {
  const int64_t d = normalDamage(u, rein, pat);
  const float bonusPct =
      tableRow(rein.r, u._pro).probability + static_cast<float>(machineBossPoints(u.BossLv2));
  return addSat<int64_t>(d, roundHalfEven(percentOf(bonusPct, static_cast<float>(d))));
}

bool isCritical(float percent, int roll) {
  return percent == 100.0f || percent > static_cast<float>(roll);
}

float helmetGoldPercent(const userInfo& u) {
  const int32_t h = u.wearHelmet;
  int base = 0;
  if (h >= 21)
    base = 500;
  else if (h >= 16)
    base = 400;
  else if (h >= 11)
    base = 300;
  else if (h >= 6)
    base = 200;
  else if (h >= 1)
    base = 100;

  auto complete = [&](int first) {
    for (int i = first; i < first + 5; ++i)
      if (u.Helmet[static_cast<size_t>(i)] != 1) return false;
    return true;
  };
  // Only the highest complete set counts.
  int set = 0;
  if (complete(21))
    set = 2500;
  else if (complete(16))
    set = 2000;
  else if (complete(11))
    set = 1500;
  else if (complete(6))
    set = 1000;
  else if (complete(1))
    set = 500;
  return static_cast<float>(base + set);
}

KillReward normalKillReward(const userInfo& u, int64_t gold, int64_t exp) {
  const int32_t bonus = roundUpInt32(percentOf(helmetGoldPercent(u), static_cast<float>(gold)));
  return {mulSat<int64_t>(addSat<int64_t>(gold, bonus), kGoldBoost), mulSat<int64_t>(exp, kExpBoost)};
}

bool paysGoldiron(int roll) { return roll < kGoldironChance; }

int weaponTier(int32_t wearWeapon) {
  if (wearWeapon <= 10 || wearWeapon == 99) return 0;
  if (wearWeapon <= 20) return 1;
  if (wearWeapon <= 30) return 2;
  if (wearWeapon <= 40) return 3;
  if (wearWeapon <= 50) return 4;
  return 0;
}

}  // namespace gi
