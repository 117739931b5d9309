/*
 * Builds the nodes and widgets that the scenes are made of. Each helper rests on a simpler one:
 * child places a node, label and image put a widget on it, button and panel combine those. The
 * returned references belong to nodes already attached to their parent.
 */
#include "scenes/scene_kit.h"

#include "art/art.h"

namespace gi::scene_kit {

Node& child(Node& parent, const std::string& name, Vec3 at, Vec2 size) {
  Node& n = parent.addChild(name);
  n.position = at;
  n.size = size;
  return n;
}

TextLabel& label(Node& parent, const std::string& name, const std::string& text, int fontSize,
                 Vec3 at, Vec2 size, Color color, TextAlign align, bool bold) {
  Node& n = child(parent, name, at, size);
  auto& t = n.add<TextLabel>();
  t.text = text;
  t.fontSize = fontSize;
  t.colorValue = color;
  t.align = align;
  t.bold = bold;
  t.outline = kShadow;
  return t;
}

ImageView& image(Node& parent, const std::string& name, SpriteRef sprite, Vec3 at, Vec2 size,
                 Color color, bool blocksTouch) {
  Node& n = child(parent, name, at, size);
  auto& img = n.add<ImageView>();
  img.sprite = std::move(sprite);
  img.colorValue = color;
  img.raycastTarget = blocksTouch;
  return img;
}

Button& button(Node& parent, const std::string& name, const std::string& piece, Vec3 at, Vec2 size,
               const std::string& caption, int fontSize) {
  ImageView& img = image(parent, name, art::ui(piece), at, size, {1, 1, 1, 1}, true);
  auto& b = img.node().add<Button>();
  label(img.node(), "Text", caption, fontSize, {0, 2, 0}, size, {1, 1, 1, 1}, TextAlign::Center,
        true);
  return b;
}

// Works only on a button with a TextLabel child named "Text", as button() makes it.
TextLabel& caption(Button& b) { return *b.node().child("Text")->get<TextLabel>(); }

Node& panel(Node& canvas, const std::string& name, Vec2 box, const std::string& title) {
  ImageView& back = image(canvas, name, nullptr, {}, {720, 1280}, kDim, true);
  Node& p = back.node();
  image(p, "Box", art::ui("panel"), {}, box);
  // Measured from the box's centre: a box 600 high puts the title at y = 250, 50 below its top
  // edge.
  if (!title.empty())
    label(p, "Title", title, 40, {0, box.y / 2 - 50, 0}, {box.x - 40, 56}, kGoldText,
          TextAlign::Center, true);
  // The backdrop is the panel's root, so switching this one node hides or shows everything in it.
  p.setActive(false);
  return p;
}

}  // namespace gi::scene_kit
