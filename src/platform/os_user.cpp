/*
 * Looks up the process's real user id first and turns to the environment when that gives no name
 * or an empty one.
 */
#include "platform/os_user.h"

#include <cstdlib>

#if defined(__unix__) || defined(__APPLE__)
#include <pwd.h>
#include <unistd.h>
#endif

namespace gi {

std::string osUserName() {
#if defined(__unix__) || defined(__APPLE__)
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name)
    return pw->pw_name;
#endif
  if (const char* u = std::getenv("USER"); u && *u) return u;
  return {};
}

}  // namespace gi
