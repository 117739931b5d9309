/*
 * Checks that an address is a web address before handing it to the launcher as an argument of its
 * own, not as part of a shell line.
 */
#include "services/local/desktop_os.h"

#include <cctype>
#include <cstring>

namespace gi {

bool isWebAddress(const std::string& url) {
  auto startsWith = [&](const char* prefix) {
    size_t n = std::strlen(prefix);
    if (url.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  size_t hostAt = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
  if (hostAt == 0 || hostAt == url.size() || url[hostAt] == '/') return false;
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

bool DesktopOs::openUrl(const std::string& url) {
  if (!isWebAddress(url) || !launch) return false;
  return launch({"xdg-open", url});
}

}  // namespace gi
