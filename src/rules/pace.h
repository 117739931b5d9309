#pragma once
// What holding the attack earns and what it can beat, for the player as the record stands:
// the expected hit, what a minute on one monster level pays, the level that pays most, and
// the next boss against the damage expected in its fight. The field stage's hints and the
// balance simulator's players read the same numbers, so a hint says what the simulator
// measured.
//
// Expected, not rolled: a hit deals the normal and the critical damage weighed by the
// share of rolls that are critical; a kill takes the whole hits that expected hit needs
// (at least one), then the respawn, while the held attack goes on hitting at its pace.
#include <cstdint>

#include "state/tables.h"
#include "state/user_info.h"

namespace gi {

// The tables the pace reads, as the game manager holds them.
struct PaceTables {
  const userReinforce& reinforce;
  const userPat& pat;
  const userMonster& monsters;   // normal dungeon
  const userMonster& monsters2;  // machine dungeon
  const userBoss& bosses;        // normal bosses
  const userBoss& bosses2;       // machine bosses
  const userMaxExp& ranks;       // promotion points a rank needs; no points past its top
};

enum class Dungeon { Normal = 0, Machine = 1 };

// The share of hits that are critical at critical chance `percent` (the rolls 1..100 the
// hit's test lets through: p % gives ceil(p) - 1 %, 100 gives all).
double criticalShare(float percent);
// Expected damage of one hit.
double expectedHit(const userInfo& u, const userReinforce& rein, const userPat& pat);

// A minute of holding the attack on one monster level.
struct MonsterPace {
  int32_t level = 0;             // row of the dungeon's table
  int64_t hits = 0;              // hits a kill takes at the expected hit
  double secondsPerKill = 0;     // those hits and the respawn
  double goldPerMinute = 0;      // normal dungeon: gold with the helmet bonus and the boost
  double expPerMinute = 0;       // normal dungeon, below the top level: experience
  double pointsPerMinute = 0;    // machine dungeon, at the top level below the top rank
  double goldironPerMinute = 0;  // machine dungeon: the kills' goldiron chance
};

MonsterPace monsterPace(const userInfo& u, const PaceTables& t, Dungeon d, int32_t level);

// The monster level that pays most a minute. Normal dungeon: gold, then experience (the
// tables grow both alike, so they pick the same level). Machine dungeon: promotion points
// while the record gains them (the top level reached, the top rank not), else goldiron,
// which comes with every kill alike, so the fastest kill. Among levels that pay the same
// the lowest wins: a higher level is marked best only when it pays strictly more.
int32_t bestMonsterLevel(const userInfo& u, const PaceTables& t, Dungeon d);

// The next boss of a kind against the player's expected damage in one fight.
struct BossOutlook {
  bool remaining = false;  // false once every boss of the kind is beaten
  int32_t index = 0;       // the boss fought next: the record's BossLv or BossLv2
  int64_t hp = 0;
  double fightDamage = 0;  // expected damage in the whole fight at the held pace
  bool beatable() const { return remaining && fightDamage >= double(hp); }
};

BossOutlook nextBoss(const userInfo& u, const PaceTables& t, Dungeon d);

}  // namespace gi
