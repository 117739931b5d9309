// The interface font in the browser: the subset files the page put into the program's
// file system before it started (web/page.js), in place of the desktop's fontconfig.
#include <sys/stat.h>

#include "platform/font_lookup.h"

namespace gi {

std::optional<FontFiles> findInterfaceFont(std::string* error) {
  const FontFiles files{"/fonts/NanumGothic.ttf", "/fonts/NanumGothicBold.ttf", false};
  struct stat st {};
  if (::stat(files.regular.c_str(), &st) != 0) {
    if (error) *error = "the page did not load the interface font (" + files.regular + ")";
    return std::nullopt;
  }
  if (::stat(files.bold.c_str(), &st) != 0) return FontFiles{files.regular, files.regular, true};
  return files;
}

}  // namespace gi
