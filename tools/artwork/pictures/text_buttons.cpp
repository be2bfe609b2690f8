// 203, 204 and 205: orange rounded buttons reading "Cancel", "Delete" and
// "Save", each as wide as its bitmap. Dark brown lettering pressed into the
// orange with a light edge below it reads well at this small size.
#include <cmath>

#include "../paint.h"
#include "pictures.h"

namespace artwork {

namespace {

void DrawTextButton(cairo_t* cr, const Cell& cell, const char* text) {
  const double w = cell.width - 2.0, h = cell.height - 2.0;
  auto body = [=](cairo_t* c) {
    cairo_new_path(c);
    RoundedRectangle(c, 0.5, 0.5, w, h, 6);
  };
  SoftShadow(cr, cell, body, 0.9, 1.1, 0.7, 0.45);

  FillOrange(cr, body, 0.5, 0.5 + h);
  TopGloss(cr, body, 0.5, 0.5 + h * 0.55, 0.5);

  body(cr);
  SetColour(cr, kOrangeEdge);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  SelectFont(cr, FontWeight::kBold, 11);
  TextBox box = MeasureText(cr, text);
  // Whole pixels for the pen position: the letters' stems and baseline
  // then fall on the pixel grid as the hinting placed them.
  const double x = std::round(0.5 + (w - box.advance) / 2);
  const double y = std::round(0.5 + (h - (box.inkTop + box.inkBottom)) / 2);
  cairo_move_to(cr, x, y + 0.9);
  SetColour(cr, kOrangeLight, 0.8);
  cairo_show_text(cr, text);
  cairo_move_to(cr, x, y);
  SetColour(cr, kInk);
  cairo_show_text(cr, text);
}

}  // namespace

void DrawCancelButton(cairo_t* cr, const Cell& cell) { DrawTextButton(cr, cell, "Cancel"); }
void DrawDeleteButton(cairo_t* cr, const Cell& cell) { DrawTextButton(cr, cell, "Delete"); }
void DrawSaveButton(cairo_t* cr, const Cell& cell) { DrawTextButton(cr, cell, "Save"); }

}  // namespace artwork
