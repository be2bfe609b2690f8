// 219, 220 and 231: the small switches among the sliders, each a sunken
// ivory well like the check boxes with a sign in it. 219 (nuances inverted):
// a disc half dark and half light, swapped when on. 220 (texture inside or
// outside the frame): two arrows passing each other, orange when on. 231
// (deformation mode): three arrows pushing evenly, or growing across.
// Pressed cells darken the well and move the sign half a pixel.
#include <cmath>

#include "../paint.h"
#include "tessaform_art.h"

namespace artwork {

namespace {

// The well of a w x h cell, as the check boxes draw theirs; a switch that is
// on ("lit") glows warm inside an orange rim.
void Well(cairo_t* cr, double w, double h, bool pressed, bool lit) {
  IvoryWell(cr, 0.5, 0.5, w - 1, h - 1, 2.2, pressed);
  if (!lit) return;
  RoundedRectangle(cr, 0.5, 0.5, w - 1, h - 1, 2.2);
  SetColour(cr, Colour{250, 200, 140}, pressed ? 0.25 : 0.4);
  cairo_fill_preserve(cr);
  SetColour(cr, kOrangeEdge);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// A straight arrow from (x0, y) to (x1, y) with a head of `head` pixels.
void Arrow(cairo_t* cr, double x0, double x1, double y, double head) {
  const double dir = x1 > x0 ? 1 : -1;
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, x1 - dir * head * 0.6, y);
  cairo_stroke(cr);
  cairo_move_to(cr, x1, y);
  cairo_line_to(cr, x1 - dir * head, y - head * 0.8);
  cairo_line_to(cr, x1 - dir * head, y + head * 0.8);
  cairo_close_path(cr);
  cairo_fill(cr);
}

}  // namespace

void DrawInvertToggle(cairo_t* cr, const Cell& cell) {
  const bool pressed = cell.index % 2 == 1;
  const bool on = cell.index >= 2;
  Well(cr, cell.width, cell.height, pressed, on);
  const double s = pressed ? 0.5 : 0;
  const double cx = 6.5 + s, cy = 6.5 + s, r = 3.6;
  // Dark on the left and light on the right; the other way round when on.
  const Colour left = on ? kIvory : kInk, right = on ? kInk : kIvory;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, M_PI / 2, 3 * M_PI / 2);
  cairo_close_path(cr);
  SetColour(cr, left);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, -M_PI / 2, M_PI / 2);
  cairo_close_path(cr);
  SetColour(cr, right);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  SetColour(cr, on ? kOrangeEdge : kInk);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void DrawPlacementToggle(cairo_t* cr, const Cell& cell) {
  const bool pressed = cell.index % 2 == 1;
  const bool on = cell.index >= 2;
  Well(cr, cell.width, cell.height, pressed, on);
  const double s = pressed ? 0.5 : 0;
  SetColour(cr, on ? kOrangeDeep : kInk);
  cairo_set_line_width(cr, 1.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  Arrow(cr, 2.6 + s, 10.4 + s, 4.5 + s, 2.6);
  Arrow(cr, 10.4 + s, 2.6 + s, 8.7 + s, 2.6);
}

void DrawDeformationMode(cairo_t* cr, const Cell& cell) {
  const bool growing = cell.index == 1;
  Well(cr, cell.width, cell.height, false, growing);
  SetColour(cr, growing ? kOrangeDeep : kInk);
  cairo_set_line_width(cr, 1.3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (int i = 0; i < 3; ++i) {
    const double y = 5.5 + i * 4.5;
    const double length = growing ? 5.0 + i * 4.0 : 10.0;
    Arrow(cr, 4.5, 4.5 + length, y, 2.6);
  }
}

}  // namespace artwork
