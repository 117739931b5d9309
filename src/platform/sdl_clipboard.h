#pragma once
// SDL's clipboard, which needs SDL's video running (the window backend starts it).
#include <cstddef>
#include <optional>
#include <string>

namespace gi {

bool setSdlClipboard(const std::string& text);
// At most maxBytes + 1 bytes of the clipboard's text (more is of no use to the game, and
// the extra byte tells it the text was longer); none when it holds no text.
std::optional<std::string> sdlClipboardText(std::size_t maxBytes);

}  // namespace gi
