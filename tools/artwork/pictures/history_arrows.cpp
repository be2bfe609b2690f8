// 200 and 201: undo and redo, an orange hooked arrow turning back to the left
// (undo) or to the right (redo). Redo is the mirror image of the shape; the
// light still comes from the top left.
#include <cmath>

#include "../paint.h"
#include "pictures.h"

namespace artwork {

namespace {

// The arrow pointing left, around a loop on the right.
void ArrowPath(cairo_t* cr) {
  const double t = 1.75;             // half the shaft's thickness
  const double cx = 14.5, cy = 9.0;  // centre of the loop
  const double r = 3.6;              // loop radius at the shaft's middle
  const double headX = 8.0, tipX = 1.2, headHalf = 4.4;
  cairo_new_path(cr);
  cairo_move_to(cr, headX, cy - r - t);
  cairo_line_to(cr, cx, cy - r - t);
  cairo_arc(cr, cx, cy, r + t, -M_PI / 2, M_PI / 2);
  cairo_line_to(cr, 10.0, cy + r + t);
  cairo_arc(cr, 10.0, cy + r, t, M_PI / 2, 3 * M_PI / 2);
  cairo_line_to(cr, cx, cy + r - t);
  cairo_arc_negative(cr, cx, cy, r - t, M_PI / 2, -M_PI / 2);
  cairo_line_to(cr, headX, cy - r + t);
  cairo_line_to(cr, headX, cy - r + headHalf);
  cairo_line_to(cr, tipX, cy - r);
  cairo_line_to(cr, headX, cy - r - headHalf);
  cairo_close_path(cr);
}

void DrawArrow(cairo_t* cr, const Cell& cell, bool mirrored) {
  auto shape = [&](cairo_t* c) {
    cairo_save(c);
    if (mirrored) {
      cairo_translate(c, cell.width, 0);
      cairo_scale(c, -1, 1);
    }
    cairo_translate(c, 2.2, 0.6);
    ArrowPath(c);
    cairo_restore(c);  // the path stays; fills below are not mirrored
  };
  PaintOrangeShape(cr, cell, shape, {1.0, 1.3, 0.9, 0.45, 1, 16, 9, 0.45, 1.0});
}

}  // namespace

void DrawUndoArrow(cairo_t* cr, const Cell& cell) { DrawArrow(cr, cell, false); }
void DrawRedoArrow(cairo_t* cr, const Cell& cell) { DrawArrow(cr, cell, true); }

}  // namespace artwork
