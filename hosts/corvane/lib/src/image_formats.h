// The file formats behind image.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "corvane/hostapp/image.h"

namespace corvane::hostapp {

// `limits` has its pixel limit filled in.
bool ReadPng(const std::string& path, Image& image, bool wantMask, const ImageLimits& limits, std::string& error);
// `level`: zlib's compression level, 0 to 9.
bool WritePng(std::FILE* file, const Image& image, int level, std::string& error);
bool ReadJpeg(const std::string& path, Image& image, bool wantMask, const ImageLimits& limits, std::string& error);
bool WriteJpeg(std::FILE* file, const Image& image, std::string& error);

// "cannot write <format>: <the library's text>", with what the system said
// (errno, cleared before writing) when it said something: "File too large".
std::string WriteFailure(const char* format, const char* libraryText);

// False with `error` set when the sides or the pixel count exceed `limits`.
bool CheckImageSize(std::uint64_t width, std::uint64_t height, const ImageLimits& limits, std::string& error);

// An image whose rows arrive one by one: the pixel memory grows with them
// (doubling, up to the whole image), so a file that promises a huge image
// and holds little fails before the whole image is allocated. It starts with
// room for what a file of `fileBytes` bytes likely holds, so that a
// photograph's rows are not moved as they arrive.
void BeginRows(Image& image, int width, int height, int channels, std::uint64_t fileBytes);
// Room for rows 0..row; returns row `row`.
std::uint8_t* GrowToRow(Image& image, int row);

}  // namespace corvane::hostapp
