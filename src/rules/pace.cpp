#include "rules/pace.h"

#include <algorithm>
#include <cmath>

#include "rules/combat.h"
#include "rules/game_numbers.h"
#include "state/saturating.h"

namespace gi {

namespace {

// Past this many hits a kill is as good as never.
constexpr double kMostHits = 1e15;

bool atTopLevel(const userInfo& u) { return u.userLv >= kTopLevel; }

// Promotion points a machine-dungeon kill of `exp` adds, with pet 2's bonus.
int64_t promotionPoints(const userInfo& u, const userPat& pat, int64_t exp) {
  const float petPct = static_cast<float>(tableRow(pat.r, u._pat2).pat2);
  return addSat(exp, roundHalfEven(percentOf(petPct, static_cast<float>(exp))));
}

const userMonster& monstersOf(const PaceTables& t, Dungeon d) {
  return d == Dungeon::Machine ? t.monsters2 : t.monsters;
}

// The held pace in whole hits a second (ten); the float interval itself is a little
// over 0.1 s, which a frame's time reaches all the same.
double hitsPerSecond() { return std::round(1.0 / double(kHitSeconds)); }
double hitsPerFight() { return hitsPerSecond() * double(kFightSeconds); }

}  // namespace

double criticalShare(float percent) {
  int critical = 0;
  for (int roll = 1; roll <= 100; ++roll) critical += isCritical(percent, roll) ? 1 : 0;
  return critical / 100.0;
}

double expectedHit(const userInfo& u, const userReinforce& rein, const userPat& pat) {
  const double share = criticalShare(tableRow(rein.r, u._per).percent);
  return (1 - share) * double(normalDamage(u, rein, pat)) +
         share * double(criticalDamage(u, rein, pat));
}

namespace {

// The pace at one level, the expected hit weighed once for all of them.
MonsterPace paceAt(const userInfo& u, const PaceTables& t, Dungeon d, int32_t level, double hit) {
  MonsterPace p;
  p.level = level;
  if (!(hit > 0)) return p;  // a hit that deals nothing kills nothing
  const monster& row = tableRow(monstersOf(t, d).r, level);
  const double hits = std::clamp(std::ceil(double(row.hp) / hit), 1.0, kMostHits);
  p.hits = int64_t(hits);
  p.secondsPerKill = hits / hitsPerSecond() + double(kRespawnSeconds);
  const double killsPerMinute = 60 / p.secondsPerKill;
  if (d == Dungeon::Normal) {
    const KillReward paid = normalKillReward(u, row.gold, row.exp);
    p.goldPerMinute = double(paid.gold) * killsPerMinute;
    if (!atTopLevel(u)) p.expPerMinute = double(paid.exp) * killsPerMinute;
  } else {
    if (atTopLevel(u) && int64_t(u.promotionLv) < int64_t(t.ranks.r.size()))
      p.pointsPerMinute = double(promotionPoints(u, t.pat, row.exp)) * killsPerMinute;
    p.goldironPerMinute = kGoldironChance / 100.0 * killsPerMinute;
  }
  return p;
}

}  // namespace

MonsterPace monsterPace(const userInfo& u, const PaceTables& t, Dungeon d, int32_t level) {
  return paceAt(u, t, d, level, expectedHit(u, t.reinforce, t.pat));
}

int32_t bestMonsterLevel(const userInfo& u, const PaceTables& t, Dungeon d) {
  // What a level pays, most important first.
  auto worth = [&](const MonsterPace& p) {
    if (d == Dungeon::Normal) return std::pair{p.goldPerMinute, p.expPerMinute};
    return std::pair{p.pointsPerMinute, p.goldironPerMinute};
  };
  const int32_t rows = int32_t(std::min<size_t>(monstersOf(t, d).r.size(), INT32_MAX));
  const double hit = expectedHit(u, t.reinforce, t.pat);
  int32_t best = 0;
  auto bestWorth = worth(paceAt(u, t, d, 0, hit));
  for (int32_t level = 1; level < rows; ++level)
    if (const auto w = worth(paceAt(u, t, d, level, hit)); w > bestWorth)
      best = level, bestWorth = w;
  return best;
}

BossOutlook nextBoss(const userInfo& u, const PaceTables& t, Dungeon d) {
  BossOutlook b;
  const bool machine = d == Dungeon::Machine;
  b.index = machine ? u.BossLv2 : u.BossLv;
  b.remaining = b.index >= 0 && b.index < (machine ? kMachineBosses : kNormalBosses);
  b.hp = tableRow((machine ? t.bosses2 : t.bosses).r, b.index).hp;
  b.fightDamage = expectedHit(u, t.reinforce, t.pat) * hitsPerFight();
  return b;
}

}  // namespace gi
