// 901: the kit showcase's gallery sheet, 104 x 130: twenty emblems on ivory
// tiles, 26 x 26 each, four a row. The selector copies cells opaque, so every
// pixel is drawn (the tiles sit on the paper's beige).
#include <cmath>

#include "../paint.h"
#include "pictures.h"

namespace artwork {

namespace {

// The three stops of an emblem's body gradient, light at the top left to deep at the bottom right.
struct Tones {
  Colour light, body, deep;
};

// Emblem index of the four overlapping circles in EmblemPath.
constexpr int kFlower = 15;

// Picked by n % 4, which is also a tile's column, so each column keeps one colour: orange, blue,
// green and red from left to right.
constexpr Tones kTones[] = {
    {kOrangeLight, kOrange, kOrangeEdge},
    {kBlueLight, kBlue, kBlueDeep},
    {kGreenLight, kGreen, kGreenDeep},
    {kRedLight, kRed, kRedDeep},
};

// The next corner of a path: the first starts it.
void PathPoint(cairo_t* cr, bool first, double x, double y) {
  if (first) {
    cairo_move_to(cr, x, y);
  } else {
    cairo_line_to(cr, x, y);
  }
}

void Star(cairo_t* cr, double cx, double cy, int points, double outer, double inner) {
  // 2·points corners alternating outer and inner radius, π/points apart, starting straight up;
  // five points give ten corners 36 degrees apart.
  for (int i = 0; i < 2 * points; ++i) {
    const double a = -M_PI / 2 + i * M_PI / points;
    const double r = i % 2 == 0 ? outer : inner;
    PathPoint(cr, i == 0, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void Polygon(cairo_t* cr, double cx, double cy, int sides, double r, double turn) {
  for (int i = 0; i < sides; ++i) {
    // turn is the angle of the first corner: -π/2 puts one at the top, 0 puts one at the right.
    const double a = turn + i * 2 * M_PI / sides;
    PathPoint(cr, i == 0, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// The emblem's outline as a path around (13, 13); true for shapes that are
// lines (stroked) rather than areas (filled).
bool EmblemPath(cairo_t* cr, int n) {
  const double c = 13;
  cairo_new_path(cr);
  switch (n) {
    case 0: cairo_arc(cr, c, c, 6.5, 0, 2 * M_PI); return false;
    case 1: RoundedRectangle(cr, c - 6, c - 6, 12, 12, 2.2); return false;
    case 2: Polygon(cr, c, c + 1.2, 3, 7.6, -M_PI / 2); return false;
    case 3: Polygon(cr, c, c, 4, 7.4, -M_PI / 2); return false;
    case 4: Star(cr, c, c + 0.6, 5, 7.6, 3.2); return false;
    case 5: Star(cr, c, c, 6, 7.4, 3.9); return false;
    case 6:
      cairo_move_to(cr, c, c + 6.5);
      cairo_curve_to(cr, c - 9.5, c - 0.5, c - 4.5, c - 8.5, c, c - 3.2);
      cairo_curve_to(cr, c + 4.5, c - 8.5, c + 9.5, c - 0.5, c, c + 6.5);
      cairo_close_path(cr);
      return false;
    case 7: Polygon(cr, c, c, 6, 7, 0); return false;
    case 8:
      cairo_arc(cr, c, c, 7, 0, 2 * M_PI);
      // A separate sub-path for the hole: the inner arc runs the other way, so under the winding
      // rule it cancels the outer disc.
      cairo_new_sub_path(cr);
      cairo_arc_negative(cr, c, c, 3.6, 2 * M_PI, 0);
      return false;
    case 9:
      cairo_rectangle(cr, c - 2.3, c - 7, 4.6, 14);
      // Both bars run the same way, so under the winding rule their overlap stays filled.
      cairo_rectangle(cr, c - 7, c - 2.3, 14, 4.6);
      return false;
    case 10:
      cairo_arc(cr, c, c, 7, 0.35 * M_PI, 1.65 * M_PI);
      // The inner arc, centred 3.4 right and 1 up, bites the right side out of the outer disc.
      cairo_arc_negative(cr, c + 3.4, c - 1, 5.6, 1.55 * M_PI, 0.45 * M_PI);
      cairo_close_path(cr);
      return false;
    case 11:
      cairo_move_to(cr, c, c - 7.5);
      cairo_curve_to(cr, c + 3, c - 3, c + 6, c, c + 5.2, c + 3);
      cairo_arc(cr, c, c + 2.6, 5.2, 0, M_PI);
      cairo_curve_to(cr, c - 6, c, c - 3, c - 3, c, c - 7.5);
      cairo_close_path(cr);
      return false;
    case 12:
      // A spiral of 61 points at 0.21 rad and 0.115 px per step, so the radius grows from 0.6 to
      // 7.5 over about two turns.
      for (int i = 0; i <= 60; ++i) {
        const double a = i * 0.21, r = 0.6 + i * 0.115;
        const double x = c + r * std::cos(a), y = c + r * std::sin(a);
        PathPoint(cr, i == 0, x, y);
      }
      return true;
    case 13:
      for (int i = 0; i <= 30; ++i) {
        // Steps of 0.5 px across 15 px; the sine's period is 7.5 px, giving two waves of amplitude
        // 4.2.
        const double x = c - 7.5 + i * 0.5, y = c + 4.2 * std::sin(i * 0.5 * 2 * M_PI / 7.5);
        PathPoint(cr, i == 0, x, y);
      }
      return true;
    case 14:
      cairo_move_to(cr, c - 7.5, c + 3.5);
      // Five segments, each 3 px wide, alternating up and down by 3.5 px from the start at the
      // lower left.
      for (int i = 1; i <= 5; ++i) cairo_line_to(cr, c - 7.5 + i * 3, i % 2 == 1 ? c - 3.5 : c + 3.5);
      return true;
    case 15:
      for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2 + M_PI / 4;
        cairo_new_sub_path(cr);
        // Four circles of radius 3.6 whose centres lie 3.6 out on the diagonals, so each passes
        // through the middle and they overlap there.
        cairo_arc(cr, c + 3.6 * std::cos(a), c + 3.6 * std::sin(a), 3.6, 0, 2 * M_PI);
      }
      return false;
    case 16:
      cairo_move_to(cr, c - 7, c - 2.2);
      cairo_line_to(cr, c + 0.5, c - 2.2);
      cairo_line_to(cr, c + 0.5, c - 6.5);
      cairo_line_to(cr, c + 7.5, c);
      cairo_line_to(cr, c + 0.5, c + 6.5);
      cairo_line_to(cr, c + 0.5, c + 2.2);
      cairo_line_to(cr, c - 7, c + 2.2);
      cairo_close_path(cr);
      return false;
    case 17:
      cairo_move_to(cr, c + 2.5, c - 8);
      cairo_line_to(cr, c - 5, c + 1.2);
      cairo_line_to(cr, c - 0.3, c + 1.2);
      cairo_line_to(cr, c - 2.5, c + 8);
      cairo_line_to(cr, c + 5, c - 1.5);
      cairo_line_to(cr, c + 0.3, c - 1.5);
      cairo_close_path(cr);
      return false;
    case 18:
      cairo_move_to(cr, c - 6.5, c + 6.5);
      cairo_curve_to(cr, c - 7.5, c - 4, c - 1, c - 7, c + 7, c - 7);
      cairo_curve_to(cr, c + 7, c + 1, c + 4, c + 7.5, c - 6.5, c + 6.5);
      cairo_close_path(cr);
      return false;
    // Any other index, 19 here, draws a disc with eight triangular rays from radius 5.6 out to
    // 8.4.
    default:
      cairo_arc(cr, c, c, 4.2, 0, 2 * M_PI);
      for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, c + 5.6 * std::cos(a - 0.22), c + 5.6 * std::sin(a - 0.22));
        cairo_line_to(cr, c + 8.4 * std::cos(a), c + 8.4 * std::sin(a));
        cairo_line_to(cr, c + 5.6 * std::cos(a + 0.22), c + 5.6 * std::sin(a + 0.22));
        cairo_close_path(cr);
      }
      return false;
  }
}

void Emblem(cairo_t* cr, int n) {
  const Tones& t = kTones[n % 4];
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // A soft shadow first, then the body lit from the top left.
  cairo_save(cr);
  // The shadow is the same path offset down and right by (0.6, 0.9) in 22% ink; for lines it is
  // slightly wider than the body's 2.4.
  cairo_translate(cr, 0.6, 0.9);
  const bool line = EmblemPath(cr, n);
  SetColour(cr, kInk, 0.22);
  if (line) {
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
  } else {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
  }
  cairo_restore(cr);

  cairo_pattern_t* body = cairo_pattern_create_linear(6, 5, 20, 21);
  AddStop(body, 0, t.light);
  AddStop(body, 0.5, t.body);
  AddStop(body, 1, t.deep);
  // Fill and stroke clear the path, so it is built again for the body.
  EmblemPath(cr, n);
  cairo_set_source(cr, body);
  if (line) {
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
  } else if (n == kFlower) {
    // Overlapping petals: an outline would cross the flower; a light heart instead.
    cairo_fill(cr);
    // The heart covers the spot where all four petals meet.
    cairo_arc(cr, 13, 13, 2.1, 0, 2 * M_PI);
    SetColour(cr, kOrangeLight);
    cairo_fill(cr);
  } else {
    // Keeps the path for a deep outline at 85%.
    cairo_fill_preserve(cr);
    SetColour(cr, t.deep, 0.85);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  cairo_pattern_destroy(body);
}

}  // namespace

void DrawGallerySheet(cairo_t* cr, const Cell&) {
  for (int n = 0; n < 20; ++n) {
    cairo_save(cr);
    // For example, n = 6 lands at column 2, row 1, offset (52, 26).
    cairo_translate(cr, (n % 4) * 26, (n / 4) * 26);
    cairo_rectangle(cr, 0, 0, 26, 26);
    // The clip keeps each tile's outline and emblem inside its own 26 px square.
    cairo_clip(cr);
    // The ivory tile with a warm rim, a touch darker towards the bottom right.
    cairo_pattern_t* tile = cairo_pattern_create_linear(0, 0, 26, 26);
    AddStop(tile, 0, kIvory);
    AddStop(tile, 1, Mix(kIvory, kPaperShade, 0.35));
    // Inset by 1.5 so the 1 px rim falls on whole pixels.
    RoundedRectangle(cr, 1.5, 1.5, 23, 23, 3);
    cairo_set_source(cr, tile);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(tile);
    SetColour(cr, kOutline, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // EmblemPath draws around (13, 13), which is the tile's centre after the translate.
    Emblem(cr, n);
    cairo_restore(cr);
  }
}

}  // namespace artwork
