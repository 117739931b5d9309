#pragma once
// Finds the Korean interface font through fontconfig.
#include <optional>
#include <string>
#include <thread>

namespace gi {

struct FontFiles {
  std::string regular;
  std::string bold;            // == regular when the system has no bold face
  bool syntheticBold = false;  // then SDL_ttf emboldens the regular face
};

// NanumGothic regular and bold. Null + an error naming the Debian package when absent.
std::optional<FontFiles> findInterfaceFont(std::string* error);

// findInterfaceFont on a thread of its own, begun when made: fontconfig's start (reading
// its configuration and caches) then overlaps whatever the caller does meanwhile.
class FontSearch {
 public:
  FontSearch();
  ~FontSearch();  // waits for the search
  FontSearch(const FontSearch&) = delete;
  FontSearch& operator=(const FontSearch&) = delete;
  // What the search found, once it is done (searched here when no thread could be made).
  std::optional<FontFiles> result(std::string* error);

 private:
  std::thread thread_;
  bool done_ = false;
  std::optional<FontFiles> found_;
  std::string error_;
};

}  // namespace gi
