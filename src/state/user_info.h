#pragma once
// The player record: the whole saved state of one player. Field order is the
// order of the JSON keys and of the cloud encoding's members; keep it.
#include <array>
#include <cstdint>
#include <string>

namespace gi {

struct userInfo {
  std::string Id;
  std::string userName;
  int32_t stagetype = 0;
  int32_t userLv = 0;
  int32_t promotionLv = 0;
  int32_t monsterLv = 0;
  int32_t BossLv = 0;
  int32_t monsterLv2 = 0;
  int32_t BossLv2 = 0;
  int64_t tMonster = 0;
  int64_t gold = 0;
  int64_t exp = 0;
  int64_t goldiron = 0;
  int64_t promotionexp = 0;
  int64_t _inc = 0;
  int64_t _pro = 0;
  int64_t _per = 0;
  int32_t ticket = 0;
  int32_t bgm = 0;
  int32_t sft = 0;
  float Ads1Time = 0;
  float Ads2Time = 0;
  float ticketTime = 0;
  float GoldironTime = 0;
  float adTime = 0;
  float Boss1Time = 0;
  float Boss2Time = 0;
  float d1Time = 0;
  float d2Time = 0;
  int32_t wearHelmet = 0;
  int32_t wearWeapon = 99;  // 99: none chosen, the weapon follows the level
  int32_t wearCape = 0;
  int32_t tutorial = 0;
  float gold_per = 0;
  int32_t _pat1 = 0;
  int32_t _pat2 = 0;
  int32_t _pat3 = 0;
  std::array<int32_t, 26> Helmet{};

  friend bool operator==(const userInfo&, const userInfo&) = default;
};

}  // namespace gi
