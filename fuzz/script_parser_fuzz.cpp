// The automation script parser on arbitrary bytes, line by line as the runner reads
// them. A command it accepts must be within the runner's bounds; an error is one
// short line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  while (std::getline(in, line)) {
    gi::ScriptCommand c;
    std::string error;
    if (!gi::parseScriptLine(line, c, error)) {
      if (error.empty() || error.size() > 400) std::abort();
      continue;
    }
    if (c.frames < 0 || c.frames > gi::kMaxScriptFrames) std::abort();
    if (!(c.dt > 0) || c.dt > gi::kMaxFrameLength) std::abort();
    if (!std::isfinite(c.seconds) || c.seconds < 0 || c.seconds > gi::kMaxScriptSeconds) std::abort();
    if (!(std::fabs(c.dx) <= gi::kMaxDragDistance) || !(std::fabs(c.dy) <= gi::kMaxDragDistance))
      std::abort();
    if (c.kind == gi::ScriptCommand::Kind::Drag && c.frames < 1) std::abort();
    if (c.kind != gi::ScriptCommand::Kind::Empty && c.name.empty()) std::abort();
  }
  return 0;
}
