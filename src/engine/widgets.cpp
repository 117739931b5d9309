#include "engine/widgets.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/node.h"

namespace gi {

namespace {

// Without a painter to measure: wide glyphs (Hangul, CJK, symbols from U+1100 on)
// take about a font size, Latin letters and digits a little over half of one.
float estimateWidth(const std::string& utf8, int fontSize) {
  float w = 0;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    unsigned cp = b;
    if (len > 1 && i + len <= utf8.size()) {
      cp = b & (0x7F >> len);
      for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    w += cp >= 0x1100 ? float(fontSize) : 0.55f * float(fontSize);
    i += len;
  }
  return w;
}

}  // namespace

float TextLabel::preferredWidth() const {
  if (Painter* p = engine().painter()) return p->measureText(text, fontSize, bold);
  return estimateWidth(text, fontSize);
}

void ImageView::setNativeSize() {
  if (sprite && sprite->w > 0) node().size = {float(sprite->w), float(sprite->h)};
}

Color Button::tint() const {
  if (!interactable) return disabledTint;
  return pressed_ ? pressedTint : normalTint;
}

void Button::press() {
  if (holds && engine().access().stickyHold) {
    // The finger's own release of this tap changes nothing.
    swallowRelease_ = true;
    if (latched_) {
      latched_ = false;
      pressed_ = false;
      auto handlers = onRelease;
      for (auto& fn : handlers) fn();
      return;
    }
    latched_ = true;
  }
  pressed_ = true;
  auto handlers = onPress;  // a handler may rewire the button
  for (auto& fn : handlers) fn();
}

void Button::endStickyHold() {
  swallowRelease_ = false;
  if (!latched_) return;
  latched_ = false;
  pressed_ = false;
  auto handlers = onRelease;
  for (auto& fn : handlers) fn();
}

void Button::release(bool click) {
  if (swallowRelease_) {
    swallowRelease_ = false;
    return;
  }
  pressed_ = false;
  auto handlers = onRelease;
  for (auto& fn : handlers) fn();
  if (!click || !interactable) return;
  auto clicks = onClick;
  for (auto& fn : clicks) fn();
}

namespace {
// Content y at the top position and how far it can move up from there.
struct ScrollRange {
  float top = 0;
  float overflow = 0;
};
ScrollRange scrollRange(const Node& view, const Node& content) {
  float viewH = view.size.y;
  float contentH = content.size.y;
  return {viewH / 2 - contentH / 2, std::max(0.f, contentH - viewH)};
}
}  // namespace

float ScrollView::verticalPosition() const {
  if (!content) return 1;
  ScrollRange r = scrollRange(node(), *content);
  if (r.overflow <= 0) return 1;
  return std::clamp(1 - (content->position.y - r.top) / r.overflow, 0.f, 1.f);
}

void ScrollView::setVerticalPosition(float p) {
  if (!content) return;
  ScrollRange r = scrollRange(node(), *content);
  content->position.y = r.top + (1 - std::clamp(p, 0.f, 1.f)) * r.overflow;
}

void ScrollView::dragBy(float dy) {
  if (!content) return;
  ScrollRange r = scrollRange(node(), *content);
  content->position.y = std::clamp(content->position.y + dy, r.top, r.top + r.overflow);
}

}  // namespace gi
