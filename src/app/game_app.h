#pragma once
// Assembles the game: data folder, preference store, engine, services and
// scenes, then runs it in a window or headless from a script.
#include "app/cli.h"

namespace gi {

// Returns the process exit code: 0 done, 1 could not start, 2 a script command failed.
int runGame(const CliOptions& options);

}  // namespace gi
