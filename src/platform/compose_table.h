#pragma once
// Xlib's input method reads the locale's whole Compose file when SDL's X11 video starts
// (a third of the work before the first frame went there), to turn dead-key sequences into
// typed text. The game takes keys, never typed text, so SDL starts with an empty table:
// while one of these lives, XCOMPOSEFILE names an empty file. What the environment said
// before is put back afterwards, so that what the game starts later (a browser) keeps the
// player's compose keys. Environment changes race with threads that read it: make one
// before such threads start and let it go once they are done.
#include <optional>
#include <string>

namespace gi {

class EmptyComposeTable {
 public:
  EmptyComposeTable();
  ~EmptyComposeTable();
  EmptyComposeTable(const EmptyComposeTable&) = delete;
  EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

 private:
  std::optional<std::string> before_;
};

}  // namespace gi
