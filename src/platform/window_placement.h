#pragma once
// Where the window was: its place and size on the desktop and whether it filled the
// screen, kept in the preference store under a key of its own (not in the player record)
// and used at the next start when it still lands on a display.
#include <optional>
#include <string>
#include <vector>

#include "platform/letterbox.h"

namespace gi {

struct WindowPlacement {
  int x = 0, y = 0, w = 0, h = 0;  // the window's area when not filling the screen
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

inline constexpr const char* kWindowPlacementKey = "desktop.window";

// "x=40 y=60 w=648 h=1152 fullscreen=0"; null when a number is missing or not one.
std::string placementText(const WindowPlacement& p);
std::optional<WindowPlacement> placementFromText(const std::string& text);

// The placement as it can be used on these displays (their usable areas): the size kept
// within the display it lies on and at least the window's least; null when too little of
// its top edge (where a window is taken hold of) would lie on any display.
std::optional<WindowPlacement> fitPlacement(const WindowPlacement& saved,
                                            const std::vector<PixelRect>& displays);

inline constexpr int kMinWindowW = 90, kMinWindowH = 160;

}  // namespace gi
