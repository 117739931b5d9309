#pragma once
// Writing what a renderer drew as a PNG file.
#include <SDL.h>

#include <string>

#include "engine/image.h"

namespace gi {

// Reads the renderer's output (at its output size) and writes it as PNG.
bool saveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string* error);
// Writes a surface as PNG.
bool saveSurfacePng(SDL_Surface* surface, const std::string& path, std::string* error);
// Writes one of our images (straight alpha) as PNG.
bool saveImagePng(const Image& image, const std::string& path, std::string* error);

}  // namespace gi
