#pragma once
// Switches that make the game easier to play (and the way amounts are written, which is
// kept alike). They are the player's, not the record's:
// kept in the preference store under a key of their own, beside the window's settings,
// and read before the first scene. A settings panel lists accessSwitches() and calls
// setAccessSwitch(); for now the command line and keys of the game reach them.
#include <string>
#include <vector>

namespace gi {

class Engine;
class Preferences;

struct Accessibility {
  bool stickyHold = false;     // one tap starts a held control's hold, the next ends it
  bool reducedMotion = false;  // nothing shakes on a hit; rising numbers fade where they are
  bool largeText = false;      // every text drawn a quarter larger
  bool koreanNumbers = false;  // amounts read in 만·억·조 rather than grouped digits
  float textScale() const { return largeText ? 1.25f : 1.f; }
  bool operator==(const Accessibility&) const = default;
};

enum class AccessSwitch { StickyHold, ReducedMotion, LargeText, KoreanNumbers };

struct AccessSwitchInfo {
  AccessSwitch id;
  // "sticky-hold", "reduced-motion", "large-text", "korean-numbers": command line and store
  const char* name;
};
const std::vector<AccessSwitchInfo>& accessSwitches();
// The switch named `name`; false when there is none.
bool accessSwitchNamed(const std::string& name, AccessSwitch& out);
const char* accessSwitchName(AccessSwitch s);

bool isOn(const Accessibility& a, AccessSwitch s);
void turn(Accessibility& a, AccessSwitch s, bool on);

// The preference store's key and form: "sticky-hold=1 reduced-motion=0 large-text=1 ...".
// Unknown or damaged parts read as off.
inline constexpr const char* kAccessibilityKey = "desktop.accessibility";
std::string accessibilityText(const Accessibility& a);
Accessibility accessibilityFromText(const std::string& text);
Accessibility loadAccessibility(Preferences& prefs);
void saveAccessibility(Preferences& prefs, const Accessibility& a);

// What a settings panel calls: the switch takes effect at once and is kept. Turning the
// sticky hold off lets go of a control it holds.
void setAccessSwitch(Engine& engine, AccessSwitch s, bool on);

}  // namespace gi
