#pragma once
// The services the game reaches, handed to the game manager at start-up.
#include "services/clipboard.h"
#include "services/clock.h"
#include "services/game_service.h"
#include "services/os_bridge.h"
#include "services/rewarded_video.h"

namespace gi {

struct Services {
  GameService* game = nullptr;
  OsBridge* os = nullptr;
  GameServiceIds ids;
  RewardedVideo* video = nullptr;
  RewardedVideoIds videoIds;
  const Clock* clock = nullptr;  // none: saved games carry no time
  Clipboard* clipboard = nullptr;  // none: the record cannot be copied or pasted as text
};

}  // namespace gi
