// 202, 235 and 215: round glossy buttons with a sign: apply (green check),
// cancel (red cross) and help (blue question mark).
#include <cmath>

#include "../paint.h"
#include "pictures.h"

namespace artwork {

namespace {

struct Tones {
  Colour light, body, deep;
};

// The disc with its shadow, body, rim and gloss. The sign is drawn after.
void Disc(cairo_t* cr, const Cell& cell, double cx, double cy, double r, Tones tones) {
  auto disc = [=](cairo_t* c) {
    cairo_new_path(c);
    cairo_arc(c, cx, cy, r, 0, 2 * M_PI);
  };
  SoftShadow(cr, cell, disc, r * 0.07, r * 0.1, r * 0.09, 0.5);

  cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
  AddStop(body, 0, tones.light);
  AddStop(body, 0.55, tones.body);
  AddStop(body, 1, tones.deep);
  disc(cr);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);

  // Light thrown back into the lower part.
  cairo_pattern_t* bounce = cairo_pattern_create_radial(cx, cy + r * 0.9, 0, cx, cy + r * 0.9, r * 0.9);
  AddStop(bounce, 0, tones.light, 0.55);
  AddStop(bounce, 1, tones.light, 0);
  disc(cr);
  cairo_set_source(cr, bounce);
  cairo_fill(cr);
  cairo_pattern_destroy(bounce);

  cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
  SetColour(cr, tones.deep, 0.9);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);

  // The gloss: an ellipse over the upper half.
  auto gloss = [=](cairo_t* c) {
    cairo_new_path(c);
    cairo_save(c);
    cairo_translate(c, cx, cy - r * 0.4);
    cairo_scale(c, r * 0.76, r * 0.48);
    cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(c);
  };
  TopGloss(cr, gloss, cy - r * 0.94, cy + r * 0.05, 0.75);
}

// Strokes the sign twice: a soft dark copy below for depth, then ivory.
void StrokeSign(cairo_t* cr, const PathBuilder& sign, double width, Colour shade) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_save(cr);
  cairo_translate(cr, 0.5, 0.8);
  sign(cr);
  cairo_restore(cr);
  SetColour(cr, shade, 0.6);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  sign(cr);
  SetColour(cr, kIvory);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

}  // namespace

void DrawApplySign(cairo_t* cr, const Cell& cell) {
  const double cx = 17.4, cy = 17.2, r = 15.6;
  Disc(cr, cell, cx, cy, r, {kGreenLight, kGreen, kGreenDeep});
  StrokeSign(cr, [=](cairo_t* c) {
    cairo_new_path(c);
    cairo_move_to(c, cx - 7.2, cy + 0.2);
    cairo_line_to(c, cx - 2.2, cy + 5.4);
    cairo_line_to(c, cx + 7.4, cy - 5.6);
  }, 4.0, kGreenDeep);
}

void DrawCancelSign(cairo_t* cr, const Cell& cell) {
  const double cx = 17.9, cy = 17.2, r = 15.6;
  Disc(cr, cell, cx, cy, r, {kRedLight, kRed, kRedDeep});
  const double a = 5.9;
  StrokeSign(cr, [=](cairo_t* c) {
    cairo_new_path(c);
    cairo_move_to(c, cx - a, cy - a);
    cairo_line_to(c, cx + a, cy + a);
    cairo_move_to(c, cx + a, cy - a);
    cairo_line_to(c, cx - a, cy + a);
  }, 4.0, kRedDeep);
}

void DrawHelpSign(cairo_t* cr, const Cell& cell) {
  const double cx = 11.4, cy = 11.2, r = 10.2;
  Disc(cr, cell, cx, cy, r, {kBlueLight, kBlue, kBlueDeep});
  SelectFont(cr, FontWeight::kBold, 15);
  TextBox box = MeasureText(cr, "?");
  const double x = cx - box.advance / 2, y = cy - (box.inkTop + box.inkBottom) / 2;
  cairo_move_to(cr, x + 0.5, y + 0.8);
  SetColour(cr, kBlueDeep, 0.7);
  cairo_show_text(cr, "?");
  cairo_move_to(cr, x, y);
  SetColour(cr, kIvory);
  cairo_show_text(cr, "?");
}

}  // namespace artwork
