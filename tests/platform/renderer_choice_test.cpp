/*
 * Checks the inputs to choosing a renderer: the OpenGL renderer's name, a requested value and the
 * device nodes in a folder. All of them are passed in as arguments, so the results do not depend
 * on the machine.
 */
#include "platform/renderer_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "temp_dir.h"

namespace gi {
namespace {

TEST(RendererChoice, RasterisersOnTheCpuCountAsNoGpu) {
  // The Radeon name also contains "LLVM", so that word alone must not mark a renderer as software.
  struct Case {
    const char* glRenderer;
    bool cpu;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"", false},  // not OpenGL, or it would not say: trust the driver
  };
  for (const auto& c : cases) EXPECT_EQ(isSoftwareRasteriser(c.glRenderer), c.cpu) << c.glRenderer;
}

// An unset or empty value means Auto silently, while an unknown one also gives Auto but leaves a
// warning.
TEST(RendererChoice, TheEnvironmentOverridesTheChoice) {
  struct Case {
    const char* value;
    RendererRequest request;
    bool warns;
  } cases[] = {
      {nullptr, RendererRequest::Auto, false},   {"", RendererRequest::Auto, false},
      {"software", RendererRequest::Software, false}, {"gpu", RendererRequest::Gpu, false},
      {"opengl", RendererRequest::Auto, true},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a warning cannot carry over.
    std::string warning;
    EXPECT_EQ(rendererRequest(c.value, &warning), c.request) << (c.value ? c.value : "unset");
    EXPECT_EQ(!warning.empty(), c.warns) << warning;
  }
}

TEST(RendererChoice, AGraphicsDeviceIsANodeOfTheDriRenderFolderOrOfNvidia) {
  // Temporary folders take the place of the device folder.
  test::TempDir dev;
  EXPECT_FALSE(gpuDevicePresent(dev.path()));
  std::filesystem::create_directory(dev.file("dri"));
  EXPECT_FALSE(gpuDevicePresent(dev.path())) << "an empty folder holds no device";
  std::ofstream(dev.file("dri/renderD128"));
  EXPECT_TRUE(gpuDevicePresent(dev.path()));
  // A second folder without dri shows that the NVIDIA node is enough by itself.
  test::TempDir nvidia;
  std::ofstream(nvidia.file("nvidiactl"));
  EXPECT_TRUE(gpuDevicePresent(nvidia.path()));
}

}  // namespace
}  // namespace gi
