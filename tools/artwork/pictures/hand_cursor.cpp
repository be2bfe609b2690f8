// 120: the hand cursor shown over links and buttons: a white hand with a
// dark outline pointing up with its index finger, the hot spot at the
// fingertip, and a soft shadow that lifts it off any background.
#include <cmath>

#include "../paint.h"
#include "pictures.h"

namespace artwork {

namespace {

void HandPath(cairo_t* cr) {
  cairo_new_path(cr);
  // Index finger, up the right side of its tip and down.
  cairo_move_to(cr, 7.5, 12.5);
  cairo_line_to(cr, 7.5, 3.5);
  cairo_arc(cr, 9.5, 3.5, 2.0, M_PI, 2 * M_PI);
  cairo_line_to(cr, 11.5, 10.5);
  // Middle, ring and little fingers, folded: their knuckles in a row.
  cairo_arc(cr, 13.25, 10.5, 1.75, M_PI, 2 * M_PI);
  cairo_arc(cr, 16.75, 11.5, 1.75, M_PI, 2 * M_PI);
  cairo_arc(cr, 20.25, 12.75, 1.75, M_PI, 2 * M_PI);
  // Heel of the hand and the wrist.
  cairo_line_to(cr, 22.0, 19.0);
  cairo_curve_to(cr, 22.0, 22.0, 20.5, 24.0, 19.5, 25.5);
  cairo_line_to(cr, 10.5, 25.5);
  cairo_curve_to(cr, 9.0, 23.5, 7.0, 21.0, 5.5, 19.0);
  // Thumb, out to the left.
  cairo_line_to(cr, 2.6, 15.2);
  cairo_curve_to(cr, 1.6, 13.8, 3.4, 12.2, 4.8, 13.4);
  cairo_close_path(cr);
}

void Creases(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 11.5, 10.5);
  cairo_line_to(cr, 11.5, 14.0);
  cairo_move_to(cr, 15.0, 11.0);
  cairo_line_to(cr, 15.0, 14.0);
  cairo_move_to(cr, 18.5, 12.0);
  cairo_line_to(cr, 18.5, 14.5);
}

}  // namespace

void DrawHandCursor(cairo_t* cr, const Cell& cell) {
  SoftShadow(cr, cell, [](cairo_t* c) { HandPath(c); }, 1.2, 1.4, 0.9, 0.35);
  HandPath(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
  cairo_set_line_width(cr, 1.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  Creases(cr);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

}  // namespace artwork
