// 224 and 225: the viewer's page arrows, chunky orange arrows to the left
// and to the right, lit from the top left like the undo and redo arrows.
#include "../paint.h"
#include "tessaform_art.h"

namespace artwork {

namespace {

// Pointing right, in a 20 x 15 cell.
void RightArrowPath(cairo_t* cr) {
  const double y = 6.8, shaft = 2.2, head = 5.8, tip = 17.2, neck = 10.4, tail = 2.0;
  cairo_new_path(cr);
  cairo_move_to(cr, tail, y - shaft);
  cairo_line_to(cr, neck, y - shaft);
  cairo_line_to(cr, neck, y - head);
  cairo_line_to(cr, tip, y);
  cairo_line_to(cr, neck, y + head);
  cairo_line_to(cr, neck, y + shaft);
  cairo_line_to(cr, tail, y + shaft);
  cairo_close_path(cr);
}

void DrawPageArrow(cairo_t* cr, const Cell& cell, bool left) {
  auto shape = [&](cairo_t* c) {
    cairo_save(c);
    if (left) {
      cairo_translate(c, cell.width - 1, 0);
      cairo_scale(c, -1, 1);
    }
    RightArrowPath(c);
    cairo_restore(c);
  };
  PaintOrangeShape(cr, cell, shape, {0.9, 1.1, 0.8, 0.45, 1, 13, 7, 0.45, 1.0});
}

}  // namespace

void DrawPreviousPage(cairo_t* cr, const Cell& cell) { DrawPageArrow(cr, cell, true); }
void DrawNextPage(cairo_t* cr, const Cell& cell) { DrawPageArrow(cr, cell, false); }

}  // namespace artwork
