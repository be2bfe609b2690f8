// The file formats behind image.h.
#pragma once

#include <string>

#include "corvane/hostapp/image.h"

namespace corvane::hostapp {

bool ReadPng(const std::string& path, Image& image, bool wantMask, std::string& error);
bool WritePng(const std::string& path, const Image& image, std::string& error);
bool ReadJpeg(const std::string& path, Image& image, bool wantMask, std::string& error);
bool WriteJpeg(const std::string& path, const Image& image, std::string& error);

}  // namespace corvane::hostapp
