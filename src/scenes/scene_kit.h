#pragma once
// The few ways every scene builds its nodes: a placed child, a text label, an image,
// a button, a modal panel, the shared text colours.
#include <functional>
#include <string>

#include "engine/node.h"
#include "engine/widgets.h"
#include "services/services.h"

namespace gi::scene_kit {

inline constexpr Color kGoldText{1, 0.86f, 0.35f, 1};
inline constexpr Color kSoft{0.92f, 0.92f, 0.95f, 1};
inline constexpr Color kDim{0, 0, 0, 0.62f};
inline constexpr Color kShadow{0, 0, 0, 0.85f};

// A child at `at` (canvas pixels from the parent's centre) with a widget size.
Node& child(Node& parent, const std::string& name, Vec3 at = {}, Vec2 size = {});

// A shadowed text label.
TextLabel& label(Node& parent, const std::string& name, const std::string& text, int fontSize,
                 Vec3 at, Vec2 size, Color color = {1, 1, 1, 1},
                 TextAlign align = TextAlign::Center, bool bold = false);

// An image; `blocksTouch` makes it take the touches that land on it.
ImageView& image(Node& parent, const std::string& name, SpriteRef sprite, Vec3 at, Vec2 size,
                 Color color = {1, 1, 1, 1}, bool blocksTouch = false);

// A button: an image (interface piece `piece`) that takes touches, with its caption as
// child "Text".
Button& button(Node& parent, const std::string& name, const std::string& piece, Vec3 at, Vec2 size,
               const std::string& caption, int fontSize = 28);
TextLabel& caption(Button& b);
inline void onClick(Button& b, std::function<void()> f) { b.onClick.push_back(std::move(f)); }

// A modal panel, hidden: a dim backdrop over the whole canvas (taking every touch) and a
// framed box with an optional title.
Node& panel(Node& canvas, const std::string& name, Vec2 box, const std::string& title);

}  // namespace gi::scene_kit
