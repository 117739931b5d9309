#pragma once
// Interface widgets. Each is a component on a node whose `size` is its rectangle.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/math.h"

namespace gi {

// Anything with a colour that a fade tween can change.
class Colored {
 public:
  virtual ~Colored() = default;
  virtual Color color() const = 0;
  virtual void setColor(Color c) = 0;
};

enum class TextAlign { Left, Center, Right };

class TextLabel : public Component, public Colored {
 public:
  std::string text;  // UTF-8
  int fontSize = 28;
  TextAlign align = TextAlign::Center;
  bool bold = false;
  Color colorValue;
  Color outline{0, 0, 0, 0};  // alpha 0 = no outline
  // Draws one line at a smaller size (down to half) instead of wrapping when the text
  // is wider than the label, as counters that grow long need.
  bool shrinkToFit = false;

  Color color() const override { return colorValue; }
  void setColor(Color c) override { colorValue = c; }
  // Width the text needs at its font size, in canvas pixels (measured by the backend).
  float preferredWidth() const;
};

enum class FillMode { None, Horizontal, Vertical, Radial };

class ImageView : public Component, public Colored {
 public:
  SpriteRef sprite;  // null = a plain rectangle in `color`
  Color colorValue;
  FillMode fillMode = FillMode::None;
  float fillAmount = 1;       // 0..1 of the image shown, from the left (or bottom)
  bool raycastTarget = true;  // blocks touches to what lies below
  float cornerRadius = 0;     // rounded plain rectangles

  Color color() const override { return colorValue; }
  void setColor(Color c) override { colorValue = c; }
  // Node size = the sprite's pixel size.
  void setNativeSize();
};

// A sprite in the world (monster, avatar parts, backgrounds): drawn at its
// native size divided by the sprite's pixels-per-unit, in local units.
class SpriteView : public Component, public Colored {
 public:
  SpriteRef sprite;
  Color colorValue;
  bool flipX = false;
  Color color() const override { return colorValue; }
  void setColor(Color c) override { colorValue = c; }
};

// A clickable control. Press and release are delivered whether or not it is
// interactable (so a hold can be wired), clicks only when it is.
class Button : public Component {
 public:
  bool interactable = true;
  Color normalTint{1, 1, 1, 1};
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  // A control held down for what it does (the attack area): with the player's sticky
  // hold switched on, one tap starts the hold and the next one ends it.
  bool holds = false;

  std::vector<std::function<void()>> onPress, onRelease, onClick;

  bool pressed() const { return pressed_; }
  // Multiplier for the image's colour this frame.
  Color tint() const;

  // Called by the event router.
  void press();
  void release(bool click);
  // Ends a hold that a tap started (the sticky hold was switched off, the control hidden).
  void endStickyHold();

 protected:
  void onDisabled() override { endStickyHold(); }

 private:
  bool pressed_ = false;
  bool latched_ = false;      // held by a tap, not by a finger
  bool swallowRelease_ = false;  // the finger of the tap that started or ended it
};

// Vertical scroll area: a content child moved by drags. position 1 = top, 0 = bottom.
class ScrollView : public Component {
 public:
  Node* content = nullptr;
  float verticalPosition() const;
  void setVerticalPosition(float p);
  void dragBy(float dy);  // canvas pixels, positive = finger moved up
  // Wheel notches, positive = towards the top of the content.
  void wheel(float notches) { dragBy(-notches * wheelStep); }
  float wheelStep = 90;  // canvas pixels a notch
};

}  // namespace gi
