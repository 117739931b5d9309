#pragma once
// Calls into the operating system: the activity calls a phone build makes,
// and opening a web address. Desktop forms end the game cleanly.
#include <string>

namespace gi {

class OsBridge {
 public:
  virtual ~OsBridge() = default;
  // Phone activity calls; on the desktop moveTaskToBack does nothing and finish ends the game.
  virtual void moveTaskToBack(bool nonRoot) = 0;
  virtual void finish() = 0;
  // Opens an http or https address with the system's handler (argument vector, no shell).
  // Returns false for any other scheme or when no handler could be started.
  virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace gi
