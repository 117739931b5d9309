// The clipboard in a page: a copy goes to the system's clipboard through the browser
// (navigator.clipboard, which lets a page write but reads only asynchronously, after
// asking); the text the game reads back is the last one the page pasted (Ctrl+V, or the
// browser's paste into the page) or copied. The same functions as the desktop's SDL one.
#include <cstdlib>

#include "platform/sdl_clipboard.h"
#include "platform/web/web_page.h"

namespace gi {

bool setSdlClipboard(const std::string& text) { return gi_web_clipboard_write(text.c_str()) != 0; }

std::optional<std::string> sdlClipboardText(std::size_t maxBytes) {
  char* text = gi_web_clipboard_read();
  if (!text) return std::nullopt;
  std::string out(text);
  std::free(text);
  if (out.size() > maxBytes + 1) out.resize(maxBytes + 1);
  return out;
}

}  // namespace gi
