/*
 * Looks a text up by scanning the packaged list; the first exact match wins.
 */
#include "engine/resources.h"

namespace gi {

std::optional<std::string_view> packagedText(std::string_view name) {
  for (const auto& [key, bytes] : packagedResources())
    if (key == name) return bytes;
  return std::nullopt;
}

}  // namespace gi
