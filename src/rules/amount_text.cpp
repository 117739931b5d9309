/*
 * Turns amounts into text, reading the engine's koreanNumbers switch afresh on each call, so no
 * style is stored here.
 */
#include "rules/amount_text.h"

#include "engine/accessibility.h"
#include "engine/component.h"
#include "engine/engine.h"

namespace gi {

NumberStyle numberStyle(const Engine& e) {
  return e.access().koreanNumbers ? NumberStyle::Myriads : NumberStyle::Grouped;
}

std::string amountText(const Component* on, int64_t v) {
  return formatAmount(v, on ? numberStyle(on->engine()) : NumberStyle::Grouped);
}

// Kept as a float so formatAmount does the rounding: 12345.5 gives "12,346", or "1만 2346" in
// myriads.
std::string amountText(const Component* on, float v) {
  return formatAmount(v, on ? numberStyle(on->engine()) : NumberStyle::Grouped);
}

}  // namespace gi
