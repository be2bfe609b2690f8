#pragma once
// Picture files in memory and on disk: PNG (libpng) for the compiled help,
// JPEG (the texture filter's codec) for pictures written into a page.

#include <cstdint>
#include <string>
#include <vector>

#include "corvane/hostapp/image.h"

namespace helpdocs {

using Bytes = std::vector<std::uint8_t>;

// RGB or RGBA, best compression, no time or text chunks.
Bytes PngFile(const corvane::hostapp::Image& image);

// 8-bit palette PNG of the picture's colours reduced to 256 (gif_writer.h).
Bytes PalettePngFile(const corvane::hostapp::Image& image);

Bytes JpegFile(const corvane::hostapp::Image& image, int quality);

// Throw std::runtime_error naming the path when they fail.
void WriteBytes(const std::string& path, const Bytes& bytes);
void WriteText(const std::string& path, const std::string& text);
Bytes ReadBytes(const std::string& path);
std::string ReadText(const std::string& path);

}  // namespace helpdocs
