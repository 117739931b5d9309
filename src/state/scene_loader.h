#pragma once
// The held-activation scene loader shared by every scene change: wait, load
// the target in the background with activation held, allow activation once
// progress reaches 0.9, end when the load is done.
#include <string>

#include "engine/routine.h"

namespace gi {

class Engine;

// firstWaitSeconds <= 0 waits one frame instead.
Routine loadSceneHeld(Engine& engine, std::string scene, float firstWaitSeconds);

}  // namespace gi
