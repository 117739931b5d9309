// A page has no login name (emscripten's stand-in, "web_user", is nobody's): the game
// service falls back to its own default name.
#include "platform/os_user.h"

namespace gi {

std::string osUserName() { return {}; }

}  // namespace gi
