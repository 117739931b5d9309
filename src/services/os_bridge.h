#pragma once
// Calls into the operating system: the activity calls a phone build makes,
// and opening a web address. Desktop forms end the game cleanly.
#include <functional>
#include <string>
#include <vector>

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

// An http:// or https:// address with a host and no control characters.
bool isWebAddress(const std::string& url);
// Starts argv[0] (looked up on PATH) with these arguments, detached, without a shell.
// True once the program is running; false when it could not be started.
bool launchDetached(const std::vector<std::string>& argv);

// Desktop form: remembers that the game should end; the main loop asks.
class DesktopOs : public OsBridge {
 public:
  void moveTaskToBack(bool) override {}
  void finish() override { quitRequested = true; }
  bool openUrl(const std::string& url) override;
  bool quitRequested = false;
  // How a program is started; tests put a recorder here instead of a real launch.
  std::function<bool(const std::vector<std::string>&)> launch = launchDetached;
};

}  // namespace gi
