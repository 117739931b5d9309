#pragma once
// The identifiers of the game's entries in the online game service and in the
// rewarded-video network. They are settings: the defaults live here, in one place,
// and DATA/service_ids.json may override any of them.
#include <functional>
#include <string>

#include "services/game_service.h"
#include "services/rewarded_video.h"

namespace gi {

// "achievement_level_02" ... "achievement_level_51", "leaderboard_level", "leaderboard_promotion".
GameServiceIds defaultServiceIds();

// Defaults overridden by <dataDir>/service_ids.json, of the form
//   {"achievements": {"2": "...", "51": "..."}, "levelBoard": "...", "promotionBoard": "..."}
// (every key optional). A file that cannot be used is reported through `log` and ignored whole.
GameServiceIds loadServiceIds(const std::string& dataDir,
                              const std::function<void(const std::string&)>& log = {});

// The rewarded-video entry: game identifier "goldiron", placement "rewardedVideo".
RewardedVideoIds defaultVideoIds();

// Defaults overridden by the "rewardedVideo" object of <dataDir>/service_ids.json:
//   {"rewardedVideo": {"gameId": "...", "placement": "..."}} (both keys optional).
// An unusable object is reported through `log` and ignored whole.
RewardedVideoIds loadVideoIds(const std::string& dataDir,
                              const std::function<void(const std::string&)>& log = {});

}  // namespace gi
