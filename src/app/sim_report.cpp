/*
 * Turns the live player record into report rows, and rows into text. sampleRow copies the figures
 * of one moment and, given the row before, works out what changed since. formatTable lines up a
 * few columns for reading, while formatCsv writes the fuller set. Rows carry the kill count and
 * running gold totals for the next one to subtract, so a series must be sampled in time order,
 * each row against its own predecessor.
 */
#include "app/sim_report.h"

#include <cstdio>

#include "rules/combat.h"
#include "rules/number_format.h"
#include "stage/status_board.h"
#include "state/manager.h"

namespace gi {

SimRow sampleRow(const Manager& m, double hour, const SimRow* previous, SimGoldTotals gold) {
  const userInfo& u = m.user;
  SimRow r;
  r.hour = hour;
  r.level = u.userLv + 1;
  r.rank = u.promotionLv;
  r.bosses = u.BossLv + u.BossLv2;
  r.gold = u.gold;
  r.goldiron = u.goldiron;
  r.damage = normalDamage(u, m.userreinforce, m.userpat);
  r.kills = u.tMonster;
  r.normalBosses = u.BossLv;
  r.machineBosses = u.BossLv2;
  r.dungeon = u.stagetype;
  r.monster = (u.stagetype == 1 ? u.monsterLv2 : u.monsterLv) + 1;
  r.inc = u._inc, r.pro = u._pro, r.per = u._per;
  r.pets[0] = u._pat1, r.pets[1] = u._pat2, r.pets[2] = u._pat3;
  r.points = u.promotionexp;
  r.helmet = u.wearHelmet;
  r.earnedTotal = gold.earned;
  r.duplicatesTotal = gold.fromDuplicates;
  // Without a row before, the gain is the whole running total; after that, totals of 500 and then
  // 800 give 300.
  r.goldEarned = gold.earned - (previous ? previous->earnedTotal : 0);
  r.goldFromDuplicates = gold.fromDuplicates - (previous ? previous->duplicatesTotal : 0);
  // Two rows at the same hour would divide by zero, so the rate then stays 0, as it does in a
  // first row. 90 kills over 0.1 hour are 90 / 6 = 15 a minute.
  if (previous && hour > previous->hour)
    r.killsPerMinute = double(u.tMonster - previous->kills) / ((hour - previous->hour) * 60);
  return r;
}

std::string formatTable(const std::vector<SimRow>& rows) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%5s %5s %4s %6s %22s %12s %18s %9s\n", "hour", "level",
                "rank", "bosses", "gold", "goldiron", "damage/hit", "kills/min");
  out += line;
  for (const SimRow& r : rows) {
    // Past the last level the game shows "LV.MAX".
    const std::string level =
        r.level > StatusBoard::kTopLevel ? "MAX" : std::to_string(r.level);
    // The strings formatGrouped returns live until this whole statement ends, so their c_str()
    // pointers hold during the call.
    std::snprintf(line, sizeof line, "%5g %5s %4d %6d %22s %12s %18s %9.1f\n", r.hour,
                  level.c_str(), r.rank, r.bosses, formatGrouped(r.gold).c_str(),
                  formatGrouped(r.goldiron).c_str(), formatGrouped(r.damage).c_str(),
                  r.killsPerMinute);
    out += line;
  }
  return out;
}

std::string formatCsv(const std::vector<SimRow>& rows) {
  std::string out =
      "hour,level,rank,bosses,gold,goldiron,damage_per_hit,kills_per_minute,"
      "normal_bosses,machine_bosses,dungeon,monster,inc,pro,per,pet1,pet2,pet3,"
      "promotion_points,helmet,gold_earned,gold_from_duplicates\n";
  // snprintf cuts a row that outgrows this, newline included, so new columns may need a larger
  // buffer.
  char line[512];
  for (const SimRow& r : rows) {
    // The values must keep the order of the header line above. The casts make int64_t match %lld
    // on platforms where it is a plain long. The level stays a number here even where the table
    // says MAX.
    std::snprintf(line, sizeof line,
                  "%g,%d,%d,%d,%lld,%lld,%lld,%.1f,%d,%d,%s,%d,%lld,%lld,%lld,%d,%d,%d,%lld,%d,%lld,%lld\n",
                  r.hour, r.level, r.rank, r.bosses, static_cast<long long>(r.gold),
                  static_cast<long long>(r.goldiron), static_cast<long long>(r.damage),
                  r.killsPerMinute, r.normalBosses, r.machineBosses,
                  r.dungeon == 1 ? "machine" : "normal", r.monster,
                  static_cast<long long>(r.inc), static_cast<long long>(r.pro),
                  static_cast<long long>(r.per), r.pets[0], r.pets[1], r.pets[2],
                  static_cast<long long>(r.points), r.helmet,
                  static_cast<long long>(r.goldEarned),
                  static_cast<long long>(r.goldFromDuplicates));
    out += line;
  }
  return out;
}

}  // namespace gi
