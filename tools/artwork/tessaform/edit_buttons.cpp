// 226 to 230: the edit mode's buttons. A pattern is shown as a small tile of
// warm bricks in an ivory mount: with a green plus to add it to the
// collection, a red minus to remove it, an orange arrow leaving it to export
// it. Import is a folder with a blue arrow going in; "Back to Patterns
// Viewer" an arrow turning back to a grid of thumbnails.
#include <cmath>

#include "../paint.h"
#include "tessaform_art.h"

namespace artwork {

namespace {

// The pattern tile: a mount, bricks, an outline; its top-left at (x, y).
void PatternTile(cairo_t* cr, const Cell& cell, double x, double y, double side) {
  auto mount = [=](cairo_t* c) { RoundedRectangle(c, x, y, side, side, 1.5); };
  SoftShadow(cr, cell, mount, 1.0, 1.2, 0.8, 0.45);
  SetColour(cr, kIvory);
  mount(cr);
  cairo_fill(cr);
  const double inset = 2.0, inner = side - 2 * inset;
  cairo_save(cr);
  cairo_rectangle(cr, x + inset, y + inset, inner, inner);
  cairo_clip(cr);
  SetColour(cr, Colour{196, 178, 156});  // mortar
  cairo_paint(cr);
  const double rowHeight = inner / 4;
  for (int row = 0; row < 4; ++row) {
    const double top = y + inset + row * rowHeight;
    const double offset = row % 2 == 0 ? 0 : -inner / 4;
    for (int brick = 0; brick < 3; ++brick) {
      const double left = x + inset + offset + brick * inner / 2;
      cairo_pattern_t* face = cairo_pattern_create_linear(0, top, 0, top + rowHeight);
      const Colour tone = (row + brick) % 3 == 0 ? Colour{196, 96, 56} : Colour{176, 82, 48};
      AddStop(face, 0, Mix(tone, kOrangeLight, 0.35));
      AddStop(face, 1, Mix(tone, kInk, 0.25));
      cairo_rectangle(cr, left + 0.6, top + 0.6, inner / 2 - 1.2, rowHeight - 1.2);
      cairo_set_source(cr, face);
      cairo_fill(cr);
      cairo_pattern_destroy(face);
    }
  }
  cairo_restore(cr);
  mount(cr);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// A small round badge with a sign, bottom right of a tile.
void Badge(cairo_t* cr, const Cell& cell, double cx, double cy, DiscTones tones, bool plus) {
  GlossyDisc(cr, cell, cx, cy, 5.4, tones);
  StrokeIvorySign(cr, [=](cairo_t* c) {
    cairo_new_path(c);
    cairo_move_to(c, cx - 2.6, cy);
    cairo_line_to(c, cx + 2.6, cy);
    if (plus) {
      cairo_move_to(c, cx, cy - 2.6);
      cairo_line_to(c, cx, cy + 2.6);
    }
  }, 1.9, tones.deep);
}

void FillArrow(cairo_t* cr, const Cell& cell, const PathBuilder& arrow, Colour light, Colour body, Colour deep,
               double top, double bottom) {
  SoftShadow(cr, cell, arrow, 0.8, 1.0, 0.7, 0.4);
  FillLit(cr, arrow, top, bottom, light, body, deep);
  TopGloss(cr, arrow, top, (top + bottom) / 2, 0.4);
  arrow(cr);
  SetColour(cr, deep);
  cairo_set_line_width(cr, 1);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

}  // namespace

void DrawAddPattern(cairo_t* cr, const Cell& cell) {
  PatternTile(cr, cell, 1.5, 1.5, 16);
  Badge(cr, cell, 18.6, 16.6, {kGreenLight, kGreen, kGreenDeep}, true);
}

void DrawRemovePattern(cairo_t* cr, const Cell& cell) {
  PatternTile(cr, cell, 1.5, 1.5, 16);
  Badge(cr, cell, 17.6, 16.6, {kRedLight, kRed, kRedDeep}, false);
}

void DrawExportPattern(cairo_t* cr, const Cell& cell) {
  PatternTile(cr, cell, 1.5, 5.5, 16);
  auto arrow = [](cairo_t* c) { StraightArrow(c, 12.0, 14.0, -M_PI / 4, 14.0, 1.6, 4.4, 5.0); };
  FillArrow(cr, cell, arrow, kOrangeLight, kOrange, kOrangeEdge, 2, 15);
}

void DrawImportPattern(cairo_t* cr, const Cell& cell) {
  // The folder: its back with the tab, then the front leaning forward.
  auto back = [](cairo_t* c) {
    cairo_new_path(c);
    cairo_move_to(c, 2.5, 9.5);
    cairo_line_to(c, 2.5, 7.0);
    cairo_line_to(c, 9.5, 7.0);
    cairo_line_to(c, 11.5, 9.0);
    cairo_line_to(c, 22.5, 9.0);
    cairo_line_to(c, 22.5, 21.5);
    cairo_line_to(c, 2.5, 21.5);
    cairo_close_path(c);
  };
  auto front = [](cairo_t* c) {
    cairo_new_path(c);
    cairo_move_to(c, 4.5, 12.5);
    cairo_line_to(c, 25.5, 12.5);
    cairo_line_to(c, 22.5, 21.5);
    cairo_line_to(c, 2.5, 21.5);
    cairo_close_path(c);
  };
  SoftShadow(cr, cell, back, 1.0, 1.2, 0.8, 0.45);
  FillLit(cr, back, 7, 21, Colour{246, 214, 150}, Colour{226, 178, 96}, Colour{176, 124, 52});
  back(cr);
  SetColour(cr, Colour{140, 96, 40});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The arrow goes in between the back and the front.
  auto arrow = [](cairo_t* c) { StraightArrow(c, 15.0, 0.5, M_PI / 2, 14.0, 1.6, 4.2, 5.0); };
  FillArrow(cr, cell, arrow, kBlueLight, kBlue, kBlueDeep, 0.5, 14.5);
  FillLit(cr, front, 12, 21, Colour{252, 226, 170}, Colour{236, 192, 112}, Colour{190, 138, 60});
  front(cr);
  SetColour(cr, Colour{140, 96, 40});
  cairo_stroke(cr);
}

void DrawBackToViewer(cairo_t* cr, const Cell& cell) {
  // A grid of nine thumbnails on the right.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const double x = 12.5 + column * 4.5, y = 3.5 + row * 4.5;
      auto cellShape = [=](cairo_t* c) {
        cairo_new_path(c);
        cairo_rectangle(c, x, y, 3.5, 3.5);
      };
      SoftShadow(cr, cell, cellShape, 0.5, 0.6, 0.4, 0.35);
      const Colour tone = (row + column) % 2 == 0 ? Colour{186, 92, 54} : Colour{120, 140, 150};
      FillLit(cr, cellShape, y, y + 3.5, Mix(tone, kIvory, 0.35), tone, Mix(tone, kInk, 0.3));
      cellShape(cr);
      SetColour(cr, kOutline);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    }
  }
  // The arrow turning back to it from below.
  auto arrow = [](cairo_t* c) {
    cairo_new_path(c);
    const double cx = 9.0, cy = 10.0, r = 5.0, band = 1.4;
    cairo_arc(c, cx, cy, r + band, M_PI / 2, M_PI);
    cairo_line_to(c, cx - r - band - 2.6, cy);
    cairo_line_to(c, cx - r, cy - 4.8);
    cairo_line_to(c, cx - r + band + 2.6, cy);
    cairo_arc_negative(c, cx, cy, r - band, M_PI, M_PI / 2);
    cairo_line_to(c, 23.5, cy + r - band);
    cairo_line_to(c, 23.5, cy + r + band);
    cairo_close_path(c);
  };
  FillArrow(cr, cell, arrow, kOrangeLight, kOrange, kOrangeEdge, 4, 17);
}

}  // namespace artwork
