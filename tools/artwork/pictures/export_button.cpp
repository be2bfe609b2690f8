// 237: Tessaform's "export the user presets" button in the save dialog: a blue
// diskette with an ivory label and a metal shutter, and an orange arrow
// leaving it towards the top right.
#include <cmath>

#include "../paint.h"
#include "pictures.h"

namespace artwork {

namespace {

constexpr double kLeft = 1.5, kTop = 6.5, kSide = 16.0, kCut = 3.0;  // the diskette

void DiskettePath(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, kLeft + 1.5, kTop);
  cairo_line_to(cr, kLeft + kSide - kCut, kTop);
  cairo_line_to(cr, kLeft + kSide, kTop + kCut);
  cairo_line_to(cr, kLeft + kSide, kTop + kSide - 1.5);
  cairo_arc(cr, kLeft + kSide - 1.5, kTop + kSide - 1.5, 1.5, 0, M_PI / 2);
  cairo_line_to(cr, kLeft + 1.5, kTop + kSide);
  cairo_arc(cr, kLeft + 1.5, kTop + kSide - 1.5, 1.5, M_PI / 2, M_PI);
  cairo_line_to(cr, kLeft, kTop + 1.5);
  cairo_arc(cr, kLeft + 1.5, kTop + 1.5, 1.5, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// An arrow along the diagonal from the diskette's middle to the top right.
void ArrowPath(cairo_t* cr) { StraightArrow(cr, 11.0, 15.0, -M_PI / 4, 13.0, 1.6, 4.6, 5.2); }

}  // namespace

void DrawExportButton(cairo_t* cr, const Cell& cell) {
  SoftShadow(cr, cell, DiskettePath, 1.0, 1.2, 0.8, 0.45);

  FillLit(cr, DiskettePath, kTop, kTop + kSide, kBlueLight, kBlue, kBlueDeep);

  // The metal shutter at the top and the label below it.
  SetColour(cr, Colour{208, 208, 212});
  cairo_rectangle(cr, kLeft + 4, kTop, 7, 5);
  cairo_fill(cr);
  SetColour(cr, Colour{96, 98, 110});
  cairo_rectangle(cr, kLeft + 8, kTop + 1, 2, 3);
  cairo_fill(cr);
  SetColour(cr, kIvory);
  RoundedRectangle(cr, kLeft + 2.5, kTop + 8.5, kSide - 5, kSide - 10, 1);
  cairo_fill(cr);
  SetColour(cr, kBlue, 0.6);
  cairo_set_line_width(cr, 1);
  for (double y : {kTop + 10.5, kTop + 12.5}) {
    cairo_move_to(cr, kLeft + 4, y);
    cairo_line_to(cr, kLeft + kSide - 4, y);
  }
  cairo_stroke(cr);

  DiskettePath(cr);
  SetColour(cr, kBlueDeep);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  PaintOrangeShape(cr, cell, ArrowPath, {0.8, 1.0, 0.7, 0.4, 2, 16, 9, 0.4, 1});
}

}  // namespace artwork
