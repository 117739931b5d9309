#pragma once
// A message box for a window start that fails: a player who starts the game from a
// menu sees no terminal, so the reason is shown where they look. Without a display the
// box cannot open and the log line is all there is.
#include <string>

namespace gi {

// Shows `detail` under a short lead in a modal box and waits until it is closed.
// False with `why` when no box could be shown; without a display none is tried and `why`
// is empty (the log line says it all). May be called before SDL starts.
bool showStartErrorBox(const std::string& detail, std::string* why = nullptr);

}  // namespace gi
