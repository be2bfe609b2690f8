#pragma once
// Drawing the table's pictures into canvases.

#include <memory>

#include "artwork_table.h"
#include "canvas.h"

namespace artwork {

// Draws every cell of the picture, each moved to its place and clipped to it.
std::unique_ptr<Canvas> DrawBitmap(const BitmapArt& art);
std::unique_ptr<Canvas> DrawCursor(const CursorArt& art);

}  // namespace artwork
