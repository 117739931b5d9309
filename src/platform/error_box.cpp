#include "platform/error_box.h"

#include <SDL.h>

#include "platform/display_env.h"

namespace gi {
namespace {

constexpr std::size_t kLineBytes = 64;  // the box is as wide as its longest line

// Breaks `text` at spaces into lines of about kLineBytes (a word longer than that, a
// path say, keeps a line of its own).
std::string wrapped(const std::string& text) {
  std::string out, line;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!line.empty() && line.size() + 1 + word.size() > kLineBytes) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  return out + line;
}

}  // namespace

bool showStartErrorBox(const std::string& detail, std::string* why) {
  if (!namesADisplay(DisplayEnvironment::current())) {
    if (why) why->clear();
    return false;
  }
  const std::string text = "게임을 시작할 수 없습니다.\n\n" + wrapped(detail);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "goldiron", text.c_str(), nullptr) == 0)
    return true;
  if (why) *why = SDL_GetError();
  return false;
}

}  // namespace gi
