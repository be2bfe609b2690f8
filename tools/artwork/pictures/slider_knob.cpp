// 121: the slider thumb, a small orange bead lit from the top left. The
// kit centres it on the thumb's position, so the bead sits on pixel (4, 4).
#include <cmath>

#include "../paint.h"
#include "pictures.h"

namespace artwork {

void DrawSliderKnob(cairo_t* cr, const Cell&) {
  const double cx = 4.5, cy = 4.5, r = 4.25;
  cairo_pattern_t* body = cairo_pattern_create_radial(3.4, 3.2, 0.3, cx, cy, r + 0.6);
  AddStop(body, 0, kOrangeLight);
  AddStop(body, 0.45, kOrange);
  AddStop(body, 1, kOrangeEdge);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);

  cairo_arc(cr, cx, cy, r - 0.45, 0, 2 * M_PI);
  SetColour(cr, kOrangeEdge, 0.55);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);

  cairo_arc(cr, 3.5, 3.3, 1.05, 0, 2 * M_PI);
  SetColour(cr, kIvory, 0.85);
  cairo_fill(cr);
}

}  // namespace artwork
