#pragma once
// Every picture the dialogs load, by resource id: its size, how it divides
// into cells, what lies behind it, and the function that draws one cell.
// A new skin bitmap is one more row here and one drawing function in
// pictures/.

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

// Pictures of one deliverable only, written as <folder>/<id>.bmp: an id may
// mean another picture in another deliverable. Each deliverable keeps its
// drawers and its table in a folder of its own (tools/artwork/<folder>/) and
// registers the table there with a static DeliverableArtwork object.
struct DeliverableArt {
  const char* folder;
  std::span<const BitmapArt> bitmaps;
};

class DeliverableArtwork {
 public:
  DeliverableArtwork(const char* folder, std::span<const BitmapArt> bitmaps);
};

// The registered deliverables, in ascending folder order.
std::span<const DeliverableArt> Deliverables();

// The id of the background tile, behind every dialog and the previews.
inline constexpr uint16_t kPaperTileId = 117;

}  // namespace artwork
