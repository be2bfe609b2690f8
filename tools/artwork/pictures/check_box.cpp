// 128: check box cells, 13 x 13: unchecked, unchecked pressed, checked,
// checked pressed. A sunken ivory well with a warm frame; pressed, the well
// darkens; checked, an orange tick.
#include "../paint.h"
#include "pictures.h"

namespace artwork {

void DrawCheckBox(cairo_t* cr, const Cell& cell) {
  const bool pressed = cell.index % 2 == 1;
  const bool checked = cell.index >= 2;
  auto box = [](cairo_t* c) { RoundedRectangle(c, 0.5, 0.5, 12, 12, 2.2); };

  // The well: darker at the top left, where the rim shades it.
  cairo_pattern_t* well = cairo_pattern_create_linear(0, 0.5, 0, 12.5);
  if (pressed) {
    AddStop(well, 0, Colour{214, 200, 180});
    AddStop(well, 1, Colour{238, 229, 214});
  } else {
    AddStop(well, 0, Colour{238, 232, 221});
    AddStop(well, 1, kIvory);
  }
  box(cr);
  cairo_set_source(cr, well);
  cairo_fill(cr);
  cairo_pattern_destroy(well);

  // Inner shadow along the top and left edges.
  cairo_save(cr);
  box(cr);
  cairo_clip(cr);
  SetColour(cr, kInk, pressed ? 0.28 : 0.16);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 1.5, 12);
  cairo_line_to(cr, 1.5, 1.5);
  cairo_line_to(cr, 12, 1.5);
  cairo_stroke(cr);
  cairo_restore(cr);

  box(cr);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  if (checked) {
    const double shift = pressed ? 0.5 : 0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto tick = [&](double dx, double dy) {
      cairo_move_to(cr, 3.3 + dx, 6.6 + dy);
      cairo_line_to(cr, 5.5 + dx, 9.0 + dy);
      cairo_line_to(cr, 9.9 + dx, 3.6 + dy);
    };
    tick(shift + 0.4, shift + 0.6);
    SetColour(cr, kOrangeEdge, 0.35);
    cairo_set_line_width(cr, 2.1);
    cairo_stroke(cr);
    tick(shift, shift);
    SetColour(cr, kOrangeDeep);
    cairo_set_line_width(cr, 2.1);
    cairo_stroke(cr);
  }
}

}  // namespace artwork
