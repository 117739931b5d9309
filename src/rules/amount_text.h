#pragma once
// Amounts as the player reads them: gold, damage, prices and hit points in the number
// style the player's switches keep (grouped digits, or 만·억·조), taken from the engine the
// component that shows them belongs to.
#include <cstdint>
#include <string>

#include "rules/number_format.h"

namespace gi {

class Component;
class Engine;

NumberStyle numberStyle(const Engine& e);
// `v` in the style of `on`'s engine; grouped when `on` is null.
std::string amountText(const Component* on, int64_t v);
std::string amountText(const Component* on, float v);
// Levels and counters (int32) would otherwise be ambiguous between the two.
inline std::string amountText(const Component* on, int32_t v) {
  return amountText(on, static_cast<int64_t>(v));
}

}  // namespace gi
