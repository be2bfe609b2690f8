// 219 and 666: the reset buttons. "Reset All" is a text button like Cancel;
// a layer's reset is a small glossy orange disc with an ivory arrow turning
// back on itself.
#include <cmath>

#include "../paint.h"
#include "../pictures/pictures.h"
#include "crestmark_pictures.h"

namespace artwork {

void DrawResetAllButton(cairo_t* cr, const Cell& cell) { DrawTextButton(cr, cell, "Reset All"); }

void DrawResetLayerButton(cairo_t* cr, const Cell& cell) {
  const double cx = 8.8, cy = 8.7, r = 8.0;
  OrangeDisc(cr, cell, cx, cy, r, 0.3);

  // Three quarters of a turn, anticlockwise from the top right, and the
  // arrow's head at its end pointing on round the circle.
  const double ar = 4.1, start = -0.25 * M_PI, end = 1.0 * M_PI;
  auto arrow = [=](cairo_t* c, double dx, double dy) {
    cairo_new_path(c);
    cairo_arc(c, cx + dx, cy + dy, ar, start, end);
  };
  // The head where the arc begins, pointing on round it (anticlockwise).
  auto head = [=](cairo_t* c, double dx, double dy) {
    const double nx = std::cos(start), ny = std::sin(start);  // outwards
    const double tx = ny, ty = -nx;                            // along the turn
    const double px = cx + dx + ar * nx, py = cy + dy + ar * ny;
    cairo_new_path(c);
    cairo_move_to(c, px + tx * 3.4, py + ty * 3.4);
    cairo_line_to(c, px + nx * 2.7 - tx * 0.4, py + ny * 2.7 - ty * 0.4);
    cairo_line_to(c, px - nx * 2.7 - tx * 0.4, py - ny * 2.7 - ty * 0.4);
    cairo_close_path(c);
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 1.8);
  arrow(cr, 0.5, 0.7);
  SetColour(cr, kOrangeEdge, 0.9);
  cairo_stroke(cr);
  head(cr, 0.5, 0.7);
  cairo_fill(cr);
  arrow(cr, 0, 0);
  SetColour(cr, kIvory);
  cairo_stroke(cr);
  head(cr, 0, 0);
  cairo_fill(cr);
}

}  // namespace artwork
