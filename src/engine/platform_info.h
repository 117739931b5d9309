#pragma once
// Facts about the machine the game runs on, filled by the backend.
#include <optional>
#include <string>

namespace gi {

enum class PlatformKind { Desktop, Android, IOS, Web };

struct PlatformInfo {
  std::string dataDir;             // the application's data folder (also its documents folder)
  PlatformKind kind = PlatformKind::Desktop;
  std::optional<float> screenDpi;  // unknown on many desktops
  float fallbackDpi = 160;         // used when screenDpi is unknown
  float dpi() const { return screenDpi.value_or(fallbackDpi); }
};

}  // namespace gi
