#pragma once
// The system clipboard, for text a player carries out of the game or into it.
#include <optional>
#include <string>

namespace gi {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False when the text could not be handed to the system.
  virtual bool setText(const std::string& text) = 0;
  // The clipboard's text; none when it holds none (or no text could be read).
  virtual std::optional<std::string> text() = 0;
};

}  // namespace gi
