#pragma once
// Every picture the dialogs load, by resource id: its size, how it divides
// into cells, what lies behind it, and the function that draws one cell.
// A new skin bitmap is one more row here and one drawing function in
// pictures/. Pictures of one deliverable only carry its folder name: their
// ids may mean other pictures in another deliverable (219 is a different
// button in each), so they are written to <folder>/<id>.bmp.

#include <cstdint>
#include <span>

#include <cairo.h>

#include "canvas.h"

namespace artwork {

// One cell of a strip (or the whole picture). The drawing context is moved to
// the cell's top-left corner and clipped to it.
struct Cell {
  int index = 0;
  int width = 0;
  int height = 0;
};
using CellDrawer = void (*)(cairo_t* cr, const Cell& cell);

struct BitmapArt {
  uint16_t id;
  int width;
  int height;
  int cells;  // equal cells side by side; 1 for a single picture
  Backdrop backdrop;
  CellDrawer draw;
  const char* what;
  const char* folder = nullptr;  // null: the shared skin, <id>.bmp
};

struct CursorArt {
  uint16_t id;
  int width;
  int height;
  int hotX;
  int hotY;
  CellDrawer draw;
  const char* what;
};

std::span<const BitmapArt> Bitmaps();
std::span<const CursorArt> Cursors();

// The id of the background tile, behind every dialog and the previews.
inline constexpr uint16_t kPaperTileId = 117;

}  // namespace artwork
