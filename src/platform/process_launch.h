#pragma once
// Starting another program (a web browser, a file manager) without a shell, so
// nothing in an argument can change what runs, and without waiting for it.
#include <string>
#include <vector>

namespace gi {

// Starts argv[0] (looked up on PATH) with these arguments, detached, without a shell.
// True once the program is running; false when it could not be started.
bool launchDetached(const std::vector<std::string>& argv);

}  // namespace gi
