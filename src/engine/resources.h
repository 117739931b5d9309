#pragma once
// Text resources packaged into the binary at build time (see cmake/embed.cmake).
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace gi {

// Every packaged resource, as (name without extension, bytes).
const std::vector<std::pair<std::string_view, std::string_view>>& packagedResources();

// The packaged text named `name` ("xml_reinforce"), or nullopt.
std::optional<std::string_view> packagedText(std::string_view name);

}  // namespace gi
