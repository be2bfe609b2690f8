// 218 and 220: a layer's two toggles, cells of 16 x 16 (off, off pressed,
// on, on pressed), pressed cells in the sunken well as the eye toggle's.
// Convexity: an orange bead rising from the paper (off) or a dimple pressed
// into it (on). Gap: four orange tiles (off) or every other one left out,
// only its socket showing (on).
#include <cmath>

#include "../paint.h"
#include "../pictures/pictures.h"
#include "crestmark_pictures.h"

namespace artwork {

namespace {

constexpr double kCentre = 8;
constexpr double kBeadRadius = 5.2;

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

// Lit from the top left: a bead is light there, a dimple dark.
void Bead(cairo_t* cr, const Cell& cell) {
  auto shape = [](cairo_t* c) { Circle(c, kCentre, kCentre, kBeadRadius); };
  SoftShadow(cr, cell, shape, 0.8, 1.0, 0.8, 0.55);
  cairo_pattern_t* body = cairo_pattern_create_radial(kCentre - 1.9, kCentre - 2.1, 0.4, kCentre, kCentre, kBeadRadius);
  AddStop(body, 0, kOrangeLight);
  AddStop(body, 0.5, kOrange);
  AddStop(body, 1, kOrangeDeep);
  shape(cr);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  Circle(cr, kCentre, kCentre, kBeadRadius - 0.5);
  SetColour(cr, kOrangeEdge, 0.9);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Circle(cr, kCentre - 1.8, kCentre - 2.0, 1.2);
  SetColour(cr, kIvory, 0.85);
  cairo_fill(cr);
}

void Dimple(cairo_t* cr) {
  // The rim catches the light on its lower right, the hollow is shaded at
  // its upper left.
  cairo_pattern_t* hollow =
      cairo_pattern_create_linear(kCentre - kBeadRadius, kCentre - kBeadRadius, kCentre + kBeadRadius,
                                  kCentre + kBeadRadius);
  AddStop(hollow, 0, kOrangeEdge);
  AddStop(hollow, 0.45, kOrangeDeep);
  AddStop(hollow, 1, kOrangeLight);
  Circle(cr, kCentre, kCentre, kBeadRadius);
  cairo_set_source(cr, hollow);
  cairo_fill(cr);
  cairo_pattern_destroy(hollow);
  cairo_save(cr);
  Circle(cr, kCentre, kCentre, kBeadRadius);
  cairo_clip(cr);
  Circle(cr, kCentre + 1.1, kCentre + 1.2, kBeadRadius);
  SetColour(cr, kInk, 0.35);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_arc(cr, kCentre, kCentre, kBeadRadius + 0.4, -0.1 * M_PI, 0.6 * M_PI);
  SetColour(cr, kPaperLight);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, kCentre, kCentre, kBeadRadius + 0.4, 0.9 * M_PI, 1.6 * M_PI);
  SetColour(cr, kOutline, 0.8);
  cairo_stroke(cr);
}

constexpr double kTile = 5;
constexpr double kTileAt[2] = {2.5, 8.5};

void Tile(cairo_t* cr, const Cell& cell, double x, double y) {
  auto shape = [=](cairo_t* c) {
    cairo_new_path(c);
    RoundedRectangle(c, x, y, kTile, kTile, 1.2);
  };
  SoftShadow(cr, cell, shape, 0.6, 0.8, 0.5, 0.45);
  FillOrange(cr, shape, y, y + kTile);
  shape(cr);
  SetColour(cr, kOrangeEdge, 0.9);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

// Where a left-out tile would be: a faint sunken outline.
void Socket(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  RoundedRectangle(cr, x + 0.5, y + 0.5, kTile - 1, kTile - 1, 1);
  SetColour(cr, kPaperShade, 0.9);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// The cell's state from its index, and the pressed look under it.
bool BeginToggleCell(cairo_t* cr, const Cell& cell) {
  if (cell.index % 2 == 1) {
    SunkenWell(cr);
    cairo_translate(cr, 1, 1);
  }
  return cell.index >= 2;
}

}  // namespace

void DrawConvexityToggle(cairo_t* cr, const Cell& cell) {
  if (BeginToggleCell(cr, cell)) {
    Dimple(cr);
  } else {
    Bead(cr, cell);
  }
}

void DrawGapToggle(cairo_t* cr, const Cell& cell) {
  const bool gap = BeginToggleCell(cr, cell);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      const double x = kTileAt[column], y = kTileAt[row];
      if (gap && row != column) {
        Socket(cr, x, y);
      } else {
        Tile(cr, cell, x, y);
      }
    }
  }
}

}  // namespace artwork
