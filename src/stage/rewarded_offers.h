#pragma once
// The four rewarded offers: the cool-down each keeps in the record, the label its button
// shows while it is available, and what a finished view pays. The boosts offers 2 and 3
// stand for are always in force, so their whole reward is the cool-down itself.
#include <array>
#include <cstdint>

#include "state/user_info.h"

namespace gi {

inline constexpr float kOfferCoolDown = 300;

struct OfferSpec {
  float userInfo::*coolDown;
  const char* label;        // shown while available
  bool labelBeforeCount;    // the running label shows the time before this frame's subtraction
};

inline constexpr std::array<OfferSpec, 4> kOffers = {{
    {&userInfo::GoldironTime, "100개", false},
    {&userInfo::ticketTime, "1 회", false},
    {&userInfo::Ads1Time, "터치 프레스\n(5분)", false},
    {&userInfo::Ads2Time, "3종버프\n(5분)", true},
}};

// A finished view of offer `adsType`: its reward and its cool-down. An offer outside
// 0 to 3 grants nothing and returns false.
bool grantOffer(userInfo& u, int32_t adsType);

}  // namespace gi
