/*
 * Moves text to and from SDL's clipboard, copying what it reads so SDL's buffer can be freed at
 * once.
 */
#include "platform/sdl_clipboard.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace gi {

bool setSdlClipboard(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

std::optional<std::string> sdlClipboardText(std::size_t maxBytes) {
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* raw = SDL_GetClipboardText();
  if (!raw) return std::nullopt;
  // With maxBytes 10, a text of 50 bytes comes back as 11.
  std::string text(raw, std::min(std::strlen(raw), maxBytes + 1));
  SDL_free(raw);
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace gi
