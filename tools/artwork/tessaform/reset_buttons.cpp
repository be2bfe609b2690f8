// 213 and 222: resets. 213 is a small orange arrow turning back round its
// centre, set above a group's sliders; 222 ("Reset All") the same arrow in
// ivory on a round orange button like the dialog's other round buttons.
#include <cmath>

#include "../paint.h"
#include "tessaform_art.h"

namespace artwork {

namespace {

// A band around (cx, cy) from angle `from` turning back (counter-clockwise
// on the screen, angles falling) to angle `to`, ending in an arrowhead that
// points along the turn: from the lower left round the bottom and the right
// to the top, the head pointing left.
void TurningArrow(cairo_t* cr, double cx, double cy, double r, double band, double from, double to,
                  double head) {
  const double outer = r + band / 2, inner = r - band / 2;
  cairo_new_path(cr);
  cairo_arc_negative(cr, cx, cy, outer, from, to);
  cairo_arc(cr, cx, cy, inner, to, from);
  cairo_close_path(cr);
  // The head: its base across the band's end, its tip ahead along the turn.
  const double nx = std::cos(to), ny = std::sin(to);  // outwards
  const double tx = std::sin(to), ty = -std::cos(to);  // direction of the turn
  const double px = cx + r * nx, py = cy + r * ny;
  cairo_move_to(cr, px + nx * head, py + ny * head);
  cairo_line_to(cr, px + tx * head * 1.25, py + ty * head * 1.25);
  cairo_line_to(cr, px - nx * head, py - ny * head);
  cairo_close_path(cr);
}

}  // namespace

void DrawResetArrow(cairo_t* cr, const Cell& cell) {
  auto arrow = [](cairo_t* c) { TurningArrow(c, 6.9, 6.9, 4.0, 2.1, 1.02 * M_PI, -0.45 * M_PI, 3.1); };
  PaintOrangeShape(cr, cell, arrow, {0.7, 0.9, 0.6, 0.45, 1, 12, 6.5, 0.35, 0.8});
}

void DrawResetAll(cairo_t* cr, const Cell& cell) {
  const double cx = 11.4, cy = 11.2, r = 10.2;
  GlossyDisc(cr, cell, cx, cy, r, {kOrangeLight, kOrange, kOrangeEdge});
  auto arrow = [=](cairo_t* c) { TurningArrow(c, cx + 0.3, cy + 0.8, 4.9, 2.2, 1.02 * M_PI, -0.45 * M_PI, 3.4); };
  cairo_save(cr);
  cairo_translate(cr, 0.5, 0.8);
  arrow(cr);
  cairo_restore(cr);
  SetColour(cr, kOrangeEdge, 0.55);
  cairo_fill(cr);
  arrow(cr);
  SetColour(cr, kIvory);
  cairo_fill(cr);
}

}  // namespace artwork
