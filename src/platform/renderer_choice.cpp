/*
 * Decides from plain strings and directory entries which kind of canvas a window should get,
 * without creating an OpenGL context itself. The functions share no state and can be called in any
 * order.
 */
#include "platform/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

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
  // A match anywhere in the lowered string is enough, as drivers add details around the name.
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
    if (s.find(name) != std::string::npos) return true;
  return false;
}

bool gpuDevicePresent(const std::string& devices) {
#ifdef __linux__
  namespace fs = std::filesystem;
  std::error_code ec;
  // With an error code these calls return false instead of throwing, so a missing directory simply
  // moves on to the next test.
  if (fs::is_directory(devices + "/dri", ec) && !fs::is_empty(devices + "/dri", ec)) return true;
  for (const auto& e : fs::directory_iterator(devices, ec))
    if (e.path().filename().string().rfind("nvidia", 0) == 0) return true;
  return false;
#else
  (void)devices;
  return true;  // elsewhere the driver is asked
#endif
}

}  // namespace gi
