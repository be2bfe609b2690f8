// 131: one cell of the progress meter, an orange bar with a gap after it, so
// that cells laid side by side read as separate segments.
#include "../paint.h"
#include "pictures.h"

namespace artwork {

void DrawMeterCell(cairo_t* cr, const Cell&) {
  auto bar = [](cairo_t* c) { RoundedRectangle(c, 0.5, 0, 10, 5, 1.5); };
  FillOrange(cr, bar, 0, 5);

  RoundedRectangle(cr, 1, 0.5, 9, 4, 1.2);
  SetColour(cr, kOrangeEdge, 0.55);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

}  // namespace artwork
