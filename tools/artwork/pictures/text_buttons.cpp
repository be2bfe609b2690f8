// 203, 204, 205, 219 and 220: orange rounded buttons reading "Cancel",
// "Delete", "Save", "Install" and "Enjoy", each as wide as its bitmap. Dark brown lettering pressed into the
// orange with a light edge below it reads well at this small size.
#include "../paint.h"
#include "pictures.h"

namespace artwork {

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

  PressedLettering(cr, text, w, h, 0, kOrangeLight, 0.8);
}

void DrawCancelButton(cairo_t* cr, const Cell& cell) { DrawTextButton(cr, cell, "Cancel"); }
void DrawDeleteButton(cairo_t* cr, const Cell& cell) { DrawTextButton(cr, cell, "Delete"); }
void DrawSaveButton(cairo_t* cr, const Cell& cell) { DrawTextButton(cr, cell, "Save"); }
void DrawInstallButton(cairo_t* cr, const Cell& cell) { DrawTextButton(cr, cell, "Install"); }
void DrawEnjoyButton(cairo_t* cr, const Cell& cell) { DrawTextButton(cr, cell, "Enjoy"); }

}  // namespace artwork
