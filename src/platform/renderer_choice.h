#pragma once
// Which canvas a window draws on. A real GPU draws the canvas for next to nothing; an
// OpenGL that is itself a software rasteriser (Mesa's llvmpipe, softpipe, swrast) redraws
// and scales every frame in full on several cores, far dearer than our software canvas,
// which redraws only what changed. So such an OpenGL counts as no GPU at all.
#include <string>
#include <string_view>

namespace gi {

enum class RendererRequest { Auto, Software, Gpu };

// GOLDIRON_RENDERER: unset or empty = Auto, "software", "gpu". Another value is Auto with
// a warning naming the ones understood.
RendererRequest rendererRequest(const char* value, std::string* warning);

// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the CPU.
bool isSoftwareRasteriser(std::string_view glRenderer);

// Whether the system shows a graphics device node under `devices` (/dev/dri/..., the
// NVIDIA driver's /dev/nvidia...). Without one, any OpenGL draws on the CPU, and asking
// it (creating a context) costs a large part of the start.
bool gpuDevicePresent(const std::string& devices = "/dev");

}  // namespace gi
