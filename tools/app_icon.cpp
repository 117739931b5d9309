// Draws the program's icon into a hicolor theme folder: DIR/NxN/apps/goldiron.png for each
// size a desktop asks for. Run by the build, whose install step copies the folder.
//   app_icon DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "art/art.h"
#include "platform/png_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: app_icon DIR\n");
    return 2;
  }
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / name / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string error;
    if (ec || !gi::saveImagePng(gi::art::appIcon(size), (folder / "goldiron.png").string(), &error)) {
      std::fprintf(stderr, "error: %s: %s\n", folder.c_str(), ec ? ec.message().c_str() : error.c_str());
      return 1;
    }
  }
  return 0;
}
