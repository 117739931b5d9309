#include "scenes/scene_kit.h"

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

}  // namespace gi::scene_kit
