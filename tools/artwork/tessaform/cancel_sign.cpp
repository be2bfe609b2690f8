// 232: Tessaform's cancel button, the red round cross of the other filters
// set in a square the size of the apply sign beside it.
#include "../pictures/pictures.h"
#include "tessaform_art.h"

namespace artwork {

void DrawTessaformCancel(cairo_t* cr, const Cell& cell) {
  cairo_translate(cr, -0.5, 0);
  DrawCancelSign(cr, Cell{cell.index, cell.width + 1, cell.height});
}

}  // namespace artwork
