#pragma once
// Finds the Korean interface font through fontconfig.
#include <optional>
#include <string>

namespace gi {

struct FontFiles {
  std::string regular;
  std::string bold;            // == regular when the system has no bold face
  bool syntheticBold = false;  // then SDL_ttf emboldens the regular face
};

// NanumGothic regular and bold. Null + an error naming the Debian package when absent.
std::optional<FontFiles> findInterfaceFont(std::string* error);

}  // namespace gi
