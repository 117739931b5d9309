#pragma once
// The local service's own screens (achievements, leaderboards): a modal panel
// put on top of whatever scene runs, as a top-level node of the engine's tree.
//
//   ServiceOverlay                 full-screen backdrop that swallows touches
//   ServiceOverlay/Panel
//   ServiceOverlay/Panel/Title, ServiceOverlay/Panel/Subtitle
//   ServiceOverlay/Panel/List      scroll view; rows under List/Content/<row key>
//   ServiceOverlay/Panel/CloseButton   "닫기" (the back key closes it too)
#include <string>
#include <vector>

namespace gi {

class Engine;
class Node;

inline constexpr const char* kServiceOverlay = "ServiceOverlay";

struct OverlayRow {
  std::string key;     // node name of the row
  std::string title;   // first line
  std::string detail;  // second line
  std::string state;   // right-hand column, e.g. "달성"
  bool highlight = false;
};

struct OverlayContent {
  std::string title;
  std::string subtitle;
  std::vector<OverlayRow> rows;
};

// Replaces an open overlay. Returns the overlay's top node.
Node& openServiceOverlay(Engine& engine, const OverlayContent& content);
void closeServiceOverlay(Engine& engine);
// True while an overlay is up; a scene's own back-key handling may stand aside while it is.
bool serviceOverlayOpen(Engine& engine);

}  // namespace gi
