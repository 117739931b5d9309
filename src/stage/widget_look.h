#pragma once
// How the stages set the widgets they keep in step with the record.
#include <string>
#include <utility>

#include "engine/node.h"
#include "engine/widgets.h"

namespace gi::stage {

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

inline void setShown(Node* n, bool on) {
  if (n) n->setActive(on);
}

}  // namespace gi::stage
