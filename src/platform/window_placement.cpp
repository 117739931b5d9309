/*
 * Stores a window placement as name=value words, reads it back and fits it to the displays.
 * Reading accepts words in any order and skips unknown names, but their values must still be
 * integers.
 */
#include "platform/window_placement.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/canvas_geometry.h"

namespace gi {

std::string placementText(const WindowPlacement& p) {
  std::ostringstream out;
  out << "x=" << p.x << " y=" << p.y << " w=" << p.w << " h=" << p.h
      << " fullscreen=" << (p.fullscreen ? 1 : 0);
  return out.str();
}

std::optional<WindowPlacement> placementFromText(const std::string& text) {
  WindowPlacement p;
  int seen = 0;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    size_t eq = word.find('=');
    if (eq == std::string::npos) return std::nullopt;
    std::string name = word.substr(0, eq), value = word.substr(eq + 1);
    int v = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // Parsing must use up the whole value: "40px" stops at the p and is rejected, as is an empty
    // value.
    if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
    int* field = name == "x" ? &p.x : name == "y" ? &p.y : name == "w" ? &p.w : name == "h" ? &p.h : nullptr;
    if (field) {
      *field = v;
      ++seen;
    } else if (name == "fullscreen") {
      p.fullscreen = v != 0;
    }
  }
  // fullscreen is not counted, so text without it loads as windowed.
  if (seen != 4 || p.w <= 0 || p.h <= 0) return std::nullopt;
  return p;
}

std::optional<WindowPlacement> fitPlacement(const WindowPlacement& saved,
                                            const std::vector<PixelRect>& displays) {
  // The strip a window is dragged by: enough of it must be reachable.
  constexpr int kGrip = 24, kMinGripW = 64;
  const PixelRect grip{saved.x, saved.y, saved.w, kGrip};
  for (const PixelRect& d : displays) {
    PixelRect on = intersect(grip, d);
    // A 648-wide window at x=-600 shows 48 pixels on a display starting at 0, under the 64 needed,
    // so that display is passed over.
    if (on.w < std::min(kMinGripW, saved.w) || on.h < std::min(kGrip, saved.h)) continue;
    WindowPlacement p = saved;
    // The upper bound is raised to the minimum because std::clamp needs low <= high. Position
    // stays as saved.
    p.w = std::clamp(p.w, kMinWindowW, std::max(kMinWindowW, d.w));
    p.h = std::clamp(p.h, kMinWindowH, std::max(kMinWindowH, d.h));
    return p;
  }
  return std::nullopt;
}

}  // namespace gi
