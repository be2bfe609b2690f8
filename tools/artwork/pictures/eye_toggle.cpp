// 217: visibility toggle cells, 16 x 16: crossed-out eye, the same pressed,
// open eye, the same pressed. Pressed cells sit in a sunken well and move
// one pixel down and right, as a pushed button does.
#include <cmath>

#include "../paint.h"
#include "pictures.h"

namespace artwork {

namespace {

void EyeOutline(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 1.8, 8);
  // The upper and lower lids mirror about y = 8; each curve's midpoint reaches y = 4.4 above and
  // 11.6 below.
  cairo_curve_to(cr, 4.5, 3.2, 11.5, 3.2, 14.2, 8);
  cairo_curve_to(cr, 11.5, 12.8, 4.5, 12.8, 1.8, 8);
  cairo_close_path(cr);
}

void Eye(cairo_t* cr, bool open) {
  // A closed eye draws most of its parts at 55% opacity.
  const double fade = open ? 1.0 : 0.55;
  EyeOutline(cr);
  SetColour(cr, kIvory, fade);
  cairo_fill(cr);

  cairo_save(cr);
  EyeOutline(cr);
  // Clip to the almond so the iris and the lid shade stop at its edge.
  cairo_clip(cr);
  cairo_pattern_t* iris = cairo_pattern_create_radial(7.3, 7.2, 0.3, 8, 8, 3.3);
  AddStop(iris, 0, open ? kOrangeLight : Colour{200, 186, 168}, fade);
  AddStop(iris, 1, open ? kOrangeDeep : Colour{150, 132, 112}, fade);
  cairo_arc(cr, 8, 8, 3.1, 0, 2 * M_PI);
  cairo_set_source(cr, iris);
  cairo_fill(cr);
  cairo_pattern_destroy(iris);
  cairo_arc(cr, 8, 8, 1.35, 0, 2 * M_PI);
  SetColour(cr, kInk, fade);
  cairo_fill(cr);
  cairo_arc(cr, 7.1, 7.0, 0.75, 0, 2 * M_PI);
  SetColour(cr, kIvory, 0.9 * fade);
  cairo_fill(cr);
  // The upper lid shades the eyeball.
  cairo_pattern_t* lid = cairo_pattern_create_linear(0, 4.5, 0, 8);
  AddStop(lid, 0, kInk, 0.3 * fade);
  AddStop(lid, 1, kInk, 0);
  cairo_set_source(cr, lid);
  // Paints the whole clip: 30% ink at y = 4.5 fading to none at y = 8, and the gradient's padding
  // keeps the lower half clear.
  cairo_paint(cr);
  cairo_pattern_destroy(lid);
  // Dropping the clip before stroking keeps the outline's outer half.
  cairo_restore(cr);

  EyeOutline(cr);
  SetColour(cr, kInk, open ? 1.0 : 0.6);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
}

// A wide paper-coloured stroke under the red one opens a gap where the slash crosses the eye; the
// path is rebuilt because each stroke clears it.
void Slash(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 3.2, 13.2);
  cairo_line_to(cr, 12.8, 2.8);
  SetColour(cr, kPaper);
  cairo_set_line_width(cr, 3.4);
  cairo_stroke(cr);
  cairo_move_to(cr, 3.2, 13.2);
  cairo_line_to(cr, 12.8, 2.8);
  SetColour(cr, kRed);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
}

}  // namespace

void SunkenWell(cairo_t* cr) {
  RoundedRectangle(cr, 0.5, 0.5, 15, 15, 3);
  cairo_pattern_t* well = cairo_pattern_create_linear(0, 0, 0, 16);
  AddStop(well, 0, Colour{206, 193, 174});
  AddStop(well, 1, Colour{226, 215, 199});
  cairo_set_source(cr, well);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(well);
  SetColour(cr, kOutline, 0.55);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Shadow inside the top and left rims.
  cairo_save(cr);
  RoundedRectangle(cr, 0.5, 0.5, 15, 15, 3);
  cairo_clip(cr);
  // Clipped to the well, this L along the left and top rims shows only inside it.
  cairo_move_to(cr, 1.5, 15);
  cairo_line_to(cr, 1.5, 1.5);
  cairo_line_to(cr, 15, 1.5);
  SetColour(cr, kInk, 0.22);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawEyeToggle(cairo_t* cr, const Cell& cell) {
  // Cells 0 to 3: odd indices are pressed and 2 and 3 are open, so cell 1 is the pressed
  // crossed-out eye.
  const bool pressed = cell.index % 2 == 1;
  const bool open = cell.index >= 2;
  if (pressed) {
    SunkenWell(cr);
    // Shifts only the eye; the well stays in place.
    cairo_translate(cr, 1, 1);
  }
  Eye(cr, open);
  if (!open) Slash(cr);
}

}  // namespace artwork
