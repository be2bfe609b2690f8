// 202, 235 and 215: round glossy buttons with a sign: apply (green check),
// cancel (red cross) and help (blue question mark).
#include <cmath>

#include "../paint.h"
#include "pictures.h"

namespace artwork {

// The check is two strokes: a short one down to the right from (cx − 7.2, cy + 0.2), then a long
// one up to (cx + 7.4, cy − 5.6); the lambda only builds the path, handed on with width 4.0 and
// the deep green.
void DrawApplySign(cairo_t* cr, const Cell& cell) {
  const double cx = 17.4, cy = 17.2, r = 15.6;
  GlossyDisc(cr, cell, cx, cy, r, {kGreenLight, kGreen, kGreenDeep});
  StrokeIvorySign(cr, [=](cairo_t* c) {
    cairo_new_path(c);
    cairo_move_to(c, cx - 7.2, cy + 0.2);
    cairo_line_to(c, cx - 2.2, cy + 5.4);
    cairo_line_to(c, cx + 7.4, cy - 5.6);
  }, 4.0, kGreenDeep);
}

void DrawCancelSign(cairo_t* cr, const Cell& cell) {
  const double cx = 17.9, cy = 17.2, r = 15.6;
  GlossyDisc(cr, cell, cx, cy, r, {kRedLight, kRed, kRedDeep});
  // a is half the cross's reach: each bar spans 2 × 5.9 = 11.8 px on both axes, well inside the
  // radius of 15.6.
  const double a = 5.9;
  StrokeIvorySign(cr, [=](cairo_t* c) {
    cairo_new_path(c);
    cairo_move_to(c, cx - a, cy - a);
    cairo_line_to(c, cx + a, cy + a);
    cairo_move_to(c, cx + a, cy - a);
    cairo_line_to(c, cx - a, cy + a);
  }, 4.0, kRedDeep);
}

void DrawHelpSign(cairo_t* cr, const Cell& cell) {
  const double cx = 11.4, cy = 11.2, r = 10.2;
  GlossyDisc(cr, cell, cx, cy, r, {kBlueLight, kBlue, kBlueDeep});
  SelectFont(cr, FontWeight::kBold, 15);
  TextBox box = MeasureText(cr, "?");
  // x backs off half the advance and y takes the measured ink extents, so the mark centres on the
  // disc.
  const double x = cx - box.advance / 2, y = cy - (box.inkTop + box.inkBottom) / 2;
  // The shadow copy goes first, half a pixel right and 0.8 down in translucent deep blue, so the
  // ivory mark drawn after covers all but its lower right edge.
  cairo_move_to(cr, x + 0.5, y + 0.8);
  SetColour(cr, kBlueDeep, 0.7);
  cairo_show_text(cr, "?");
  cairo_move_to(cr, x, y);
  SetColour(cr, kIvory);
  cairo_show_text(cr, "?");
}

}  // namespace artwork
