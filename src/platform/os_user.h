#pragma once
// The name the operating system knows the player by, a last resort for a
// display name.
#include <string>

namespace gi {

// The login name of the process's user (the password database, then $USER); empty if none.
std::string osUserName();

}  // namespace gi
