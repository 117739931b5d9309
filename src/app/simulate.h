#pragma once
// goldiron simulate: plays the game headless at full speed as a player following a policy
// would (sim_policies.h) and reports the progression by hour of game time.
#include <string>
#include <vector>

namespace gi {

// The arguments after "simulate". Returns the exit code: 0 done, 1 the game could not
// start, 2 bad arguments or the output could not be written.
int runSimulate(const std::vector<std::string>& args);
std::string simulateUsage();

}  // namespace gi
