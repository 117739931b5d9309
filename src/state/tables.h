#pragma once
// The eight balance tables: containers with one list `r` of rows; row i is level i.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gi {

struct user_reinforce {
  int64_t increase = 0;
  int64_t _increase = 0;
  float probability = 0;
  float percent = 0;
  int64_t gold = 0;
};
struct monster {
  int32_t lv = 0;
  int64_t hp = 0;
  int64_t exp = 0;
  int64_t gold = 0;
};
struct boss {
  int32_t lv = 0;
  int64_t hp = 0;
};
// The bosses of each kind: the caps of the record's BossLv and BossLv2, the rows each boss
// table needs and the boss stage's figures.
inline constexpr int32_t kNormalBosses = 30;
inline constexpr int32_t kMachineBosses = 10;

struct maxExp {
  int64_t exp = 0;
};
struct user_pat {
  int64_t pat1 = 0;
  int64_t pat2 = 0;
  int64_t pat3 = 0;
  int64_t goldiron = 0;
};

struct userReinforce { std::vector<user_reinforce> r; };
struct userMonster { std::vector<monster> r; };
struct userBoss { std::vector<boss> r; };
struct userMaxExp { std::vector<maxExp> r; };
struct userPat { std::vector<user_pat> r; };

// Row `level` of a table. Every lookup by a level goes through here: a level past
// the end (a shorter replacement table, a hand-edited record) reads the top row, a
// negative one row 0, and an empty table a row of zeros. The stored level is left as it is.
template <class Row>
const Row& tableRow(const std::vector<Row>& rows, int64_t level) {
  static const Row kEmpty{};
  if (rows.empty()) return kEmpty;
  if (level < 0) return rows.front();
  if (static_cast<uint64_t>(level) >= rows.size()) return rows.back();
  return rows[static_cast<size_t>(level)];
}

}  // namespace gi
