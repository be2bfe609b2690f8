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
  // Index finger: up its left side, round the tip, down its right side.
  cairo_move_to(cr, 6.5, 17.0);
  cairo_line_to(cr, 6.5, 3.5);
  cairo_arc(cr, 9.0, 3.5, 2.5, M_PI, 2 * M_PI);
  cairo_line_to(cr, 11.5, 10.0);
  // Middle, ring and little fingers, folded: their knuckles in a row.
  cairo_arc(cr, 13.5, 10.0, 2.0, M_PI, 2 * M_PI);
  cairo_arc(cr, 17.5, 11.0, 2.0, M_PI, 2 * M_PI);
  cairo_arc(cr, 21.25, 12.5, 1.75, M_PI, 2 * M_PI);
  // The back of the hand down to the wrist.
  cairo_line_to(cr, 23.0, 19.0);
  cairo_curve_to(cr, 23.0, 22.0, 21.5, 23.5, 20.5, 24.5);
  cairo_line_to(cr, 11.0, 24.5);
  cairo_curve_to(cr, 10.0, 23.0, 9.0, 22.0, 8.0, 21.0);
  // The thumb, up and out to the left, and into the notch below the index finger.
  cairo_line_to(cr, 3.3, 16.3);
  cairo_arc(cr, 4.6, 15.0, 1.85, 0.75 * M_PI, 1.75 * M_PI);
  cairo_close_path(cr);
}

// Where the folded fingers meet.
void Creases(cairo_t* cr) {
  cairo_new_path(cr);
  for (double x : {11.5, 15.5, 19.5}) {
    cairo_move_to(cr, x, x == 11.5 ? 10.0 : x == 15.5 ? 11.0 : 12.5);
    cairo_line_to(cr, x, x == 11.5 ? 13.5 : x == 15.5 ? 14.0 : 15.0);
  }
}

}  // namespace

void DrawHandCursor(cairo_t* cr, const Cell& cell) {
  SoftShadow(cr, cell, [](cairo_t* c) { HandPath(c); }, 1.5, 1.5, 1.0, 0.4);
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
