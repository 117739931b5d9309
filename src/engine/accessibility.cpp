/*
 * Translates the player's ease-of-play switches between flags, ids and one line of stored text,
 * and applies a change to the running engine. The table in accessSwitches ties ids to names, and
 * both writing and reading go through it, while isOn and turn tie ids to flags. A new switch
 * therefore needs a table entry and a case in each of those two; without the cases it would read
 * as off and ignore being set.
 */
#include "engine/accessibility.h"

#include <sstream>

#include "engine/engine.h"
#include "engine/widgets.h"

namespace gi {

const std::vector<AccessSwitchInfo>& accessSwitches() {
  static const std::vector<AccessSwitchInfo> list = {
      {AccessSwitch::StickyHold, "sticky-hold"},
      {AccessSwitch::ReducedMotion, "reduced-motion"},
      {AccessSwitch::LargeText, "large-text"},
      {AccessSwitch::KoreanNumbers, "korean-numbers"},
  };
  return list;
}

// On false, out is left untouched, so callers must test the result before using it.
bool accessSwitchNamed(const std::string& name, AccessSwitch& out) {
  for (const auto& s : accessSwitches())
    if (name == s.name) {
      out = s.id;
      return true;
    }
  return false;
}

const char* accessSwitchName(AccessSwitch s) {
  for (const auto& info : accessSwitches())
    if (info.id == s) return info.name;
  return "";
}

bool isOn(const Accessibility& a, AccessSwitch s) {
  switch (s) {
    case AccessSwitch::StickyHold: return a.stickyHold;
    case AccessSwitch::ReducedMotion: return a.reducedMotion;
    case AccessSwitch::LargeText: return a.largeText;
    case AccessSwitch::KoreanNumbers: return a.koreanNumbers;
  }
  return false;
}

void turn(Accessibility& a, AccessSwitch s, bool on) {
  switch (s) {
    case AccessSwitch::StickyHold: a.stickyHold = on; break;
    case AccessSwitch::ReducedMotion: a.reducedMotion = on; break;
    case AccessSwitch::LargeText: a.largeText = on; break;
    case AccessSwitch::KoreanNumbers: a.koreanNumbers = on; break;
  }
}

std::string accessibilityText(const Accessibility& a) {
  std::string out;
  for (const auto& s : accessSwitches()) {
    if (!out.empty()) out += ' ';
    out += std::string(s.name) + (isOn(a, s.id) ? "=1" : "=0");
  }
  return out;
}

Accessibility accessibilityFromText(const std::string& text) {
  Accessibility a;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    size_t eq = word.find('=');
    AccessSwitch s;
    // For "large-text=1" the sign is at 10, giving the name "large-text" and the value "1". Words
    // without a sign or with an unknown name are skipped.
    if (eq == std::string::npos || !accessSwitchNamed(word.substr(0, eq), s)) continue;
    // Only exactly "1" means on, and a repeated name takes its last value.
    turn(a, s, word.substr(eq + 1) == "1");
  }
  return a;
}

Accessibility loadAccessibility(Preferences& prefs) {
  auto text = prefs.get(kAccessibilityKey);
  return text ? accessibilityFromText(*text) : Accessibility{};
}

void saveAccessibility(Preferences& prefs, const Accessibility& a) {
  prefs.set(kAccessibilityKey, accessibilityText(a));
  prefs.flush();
}

namespace {
void letGoOfStickyHolds(Node& n) {
  if (auto* b = n.get<Button>()) b->endStickyHold();
  for (auto& c : n.children()) letGoOfStickyHolds(*c);
}
}  // namespace

void setAccessSwitch(Engine& engine, AccessSwitch s, bool on) {
  Accessibility a = engine.access();
  turn(a, s, on);
  engine.access() = a;
  saveAccessibility(engine.prefs(), a);
  // A sticky hold goes on without a finger on the control, so switching the feature off has to end
  // it here, throughout the node tree.
  if (s == AccessSwitch::StickyHold && !on) letGoOfStickyHolds(engine.root());
}

}  // namespace gi
