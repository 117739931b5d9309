#pragma once
// The operating-system calls of the desktop build: leaving ends the game's
// main loop, web addresses go to the desktop's handler.
#include <functional>
#include <string>
#include <vector>

#include "platform/process_launch.h"
#include "services/os_bridge.h"

namespace gi {

// An http:// or https:// address with a host and no control characters.
bool isWebAddress(const std::string& url);

// Remembers that the game should end; the main loop asks.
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
