#pragma once
// The clipboard of the desktop build: the system's in a window; in a headless run a
// stand-in that holds one text, which a script steers (`service clipboard`) and whose
// copies are written to the log, so that automation can see and carry them.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "services/clipboard.h"

namespace gi {

class DesktopClipboard : public Clipboard {
 public:
  static constexpr std::size_t kMaxBytes = 64 * 1024;  // more is cut (to kMaxBytes + 1)

  enum class Kind { System, StandIn };
  explicit DesktopClipboard(Kind kind, std::function<void(const std::string&)> log = {})
      : kind_(kind), log_(std::move(log)) {}

  bool setText(const std::string& text) override;
  std::optional<std::string> text() override;

  // The stand-in's content from now on; none empties it.
  void steer(std::optional<std::string> text) { held_ = std::move(text); }

 private:
  Kind kind_;
  std::function<void(const std::string&)> log_;
  std::optional<std::string> held_;
};

}  // namespace gi
