#pragma once
// The files the artwork is delivered in.

#include <string>

#include "canvas.h"

namespace artwork {

// A 24-bit Windows bitmap file: 14-byte file header, 40-byte info header,
// rows bottom-up, each padded to four bytes.
std::string BmpFile(const RgbImage& image);

// A cursor file with one image: 32-bit colour with straight alpha (rows
// bottom-up, header height doubled as in icons) and the 1-bit AND mask that
// older systems use, set where the cursor is fully transparent.
std::string CursorFile(const Canvas& canvas, int hotX, int hotY);

bool WriteFileBytes(const std::string& path, const std::string& bytes);
// Creates the folder (one level) unless it exists.
bool MakeFolder(const std::string& path);

}  // namespace artwork
