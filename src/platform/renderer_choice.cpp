#include "platform/renderer_choice.h"

#include <algorithm>
#include <cctype>

namespace gi {

RendererRequest rendererRequest(const char* value, std::string* warning) {
  std::string v = value ? value : "";
  if (v.empty()) return RendererRequest::Auto;
  if (v == "software") return RendererRequest::Software;
  if (v == "gpu") return RendererRequest::Gpu;
  if (warning) *warning = "GOLDIRON_RENDERER='" + v + "' is neither 'software' nor 'gpu'; choosing by the graphics driver";
  return RendererRequest::Auto;
}

bool isSoftwareRasteriser(std::string_view glRenderer) {
  std::string s(glRenderer);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
    if (s.find(name) != std::string::npos) return true;
  return false;
}

}  // namespace gi
