#pragma once
// The services the game reaches, handed to the game manager at start-up.
#include "services/game_service.h"
#include "services/os_bridge.h"

namespace gi {

struct Services {
  GameService* game = nullptr;
  OsBridge* os = nullptr;
  GameServiceIds ids;
};

}  // namespace gi
