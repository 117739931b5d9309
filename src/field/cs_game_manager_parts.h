#pragma once
// Helpers shared by the field stage controller's source files.
#include <string>
#include <utility>

#include "engine/node.h"
#include "engine/widgets.h"

namespace gi::field_detail {

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kGrey50{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color kGrey70{0.7f, 0.7f, 0.7f, 1};

// A button's state and the colour of the image on its node.
inline void setButtonLook(Button* b, bool interactable, Color tint) {
  if (!b) return;
  b->interactable = interactable;
  if (auto* img = b->node().get<ImageView>()) img->setColor(tint);
}

inline bool shown(const Node* n) { return n && n->activeSelf(); }

inline void setText(TextLabel* label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace gi::field_detail
