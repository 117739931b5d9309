/*
 * Passes clipboard calls to SDL or to one string held in memory, depending on the kind chosen at
 * construction.
 */
#include "services/local/desktop_clipboard.h"

#include "platform/sdl_clipboard.h"

namespace gi {

bool DesktopClipboard::setText(const std::string& text) {
  if (kind_ == Kind::System) return setSdlClipboard(text);
  // One byte past the limit is kept, so an over-long text still measures longer than kMaxBytes.
  held_ = text.substr(0, kMaxBytes + 1);
  if (log_) log_("clipboard: " + text);
  return true;
}

std::optional<std::string> DesktopClipboard::text() {
  if (kind_ == Kind::System) return sdlClipboardText(kMaxBytes);
  return held_;
}

}  // namespace gi
