#include "app/sim_report.h"

#include <cstdio>

#include "rules/combat.h"
#include "rules/number_format.h"
#include "state/manager.h"

namespace gi {

SimRow sampleRow(const Manager& m, double hour, const SimRow* previous) {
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
    std::snprintf(line, sizeof line, "%5g %5d %4d %6d %22s %12s %18s %9.1f\n", r.hour, r.level,
                  r.rank, r.bosses, formatGrouped(r.gold).c_str(),
                  formatGrouped(r.goldiron).c_str(), formatGrouped(r.damage).c_str(),
                  r.killsPerMinute);
    out += line;
  }
  return out;
}

std::string formatCsv(const std::vector<SimRow>& rows) {
  std::string out = "hour,level,rank,bosses,gold,goldiron,damage_per_hit,kills_per_minute\n";
  char line[256];
  for (const SimRow& r : rows) {
    std::snprintf(line, sizeof line, "%g,%d,%d,%d,%lld,%lld,%lld,%.1f\n", r.hour, r.level, r.rank,
                  r.bosses, static_cast<long long>(r.gold), static_cast<long long>(r.goldiron),
                  static_cast<long long>(r.damage), r.killsPerMinute);
    out += line;
  }
  return out;
}

}  // namespace gi
