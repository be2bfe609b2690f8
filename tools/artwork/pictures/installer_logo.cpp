// 213: the family's logo at the top left of the installer (170 x 106): a
// badge with a raven perched on a twig (ivory face, glossy orange ring), the
// name "Corvane" with "PLUGINS" below it, and a line that says what the family
// makes. The installer writes its web link at (92, 12) of the picture, so the
// band to the right of the badge above the name stays empty.
#include <cmath>

#include "../paint.h"
#include "pictures.h"

namespace artwork {

namespace {

constexpr double kBadgeX = 40.5, kBadgeY = 44.5, kBadgeR = 36;
constexpr double kRing = 5.5;
constexpr double kTextLeft = 85;

// A point of the raven, given in the badge's own units (-1 to 1 across).
struct Unit {
  double u, v;
};

void MoveTo(cairo_t* cr, Unit p, double r) { cairo_move_to(cr, kBadgeX + p.u * r, kBadgeY + p.v * r); }
void CurveTo(cairo_t* cr, Unit a, Unit b, Unit p, double r) {
  cairo_curve_to(cr, kBadgeX + a.u * r, kBadgeY + a.v * r, kBadgeX + b.u * r, kBadgeY + b.v * r, kBadgeX + p.u * r,
                 kBadgeY + p.v * r);
}
void LineTo(cairo_t* cr, Unit p, double r) { cairo_line_to(cr, kBadgeX + p.u * r, kBadgeY + p.v * r); }

// The raven's silhouette, facing right: heavy beak, head, back, wedge tail,
// belly and the shaggy throat.
void RavenPath(cairo_t* cr, double r) {
  cairo_new_path(cr);
  MoveTo(cr, {0.88, -0.13}, r);                                    // beak tip
  CurveTo(cr, {0.68, -0.30}, {0.54, -0.42}, {0.38, -0.46}, r);     // upper beak to forehead
  CurveTo(cr, {0.22, -0.56}, {0.00, -0.52}, {-0.07, -0.34}, r);    // crown and nape
  CurveTo(cr, {-0.15, -0.16}, {-0.32, -0.02}, {-0.50, 0.13}, r);   // back
  LineTo(cr, {-0.90, 0.40}, r);                                    // tail, upper edge
  CurveTo(cr, {-0.92, 0.46}, {-0.88, 0.53}, {-0.82, 0.54}, r);     // tail tip
  CurveTo(cr, {-0.62, 0.49}, {-0.45, 0.47}, {-0.30, 0.45}, r);     // under the tail
  CurveTo(cr, {-0.04, 0.47}, {0.24, 0.36}, {0.31, 0.12}, r);       // belly and chest
  LineTo(cr, {0.35, 0.04}, r);                                     // shaggy throat
  LineTo(cr, {0.39, 0.00}, r);
  LineTo(cr, {0.41, -0.06}, r);
  CurveTo(cr, {0.48, -0.09}, {0.60, -0.10}, {0.70, -0.11}, r);     // chin
  CurveTo(cr, {0.78, -0.11}, {0.84, -0.12}, {0.88, -0.13}, r);     // lower beak
  cairo_close_path(cr);
}

void DrawBadge(cairo_t* cr, const Cell& cell) {
  auto disc = [](cairo_t* c) {
    cairo_new_path(c);
    cairo_arc(c, kBadgeX, kBadgeY, kBadgeR, 0, 2 * M_PI);
  };
  SoftShadow(cr, cell, disc, 1.6, 2.2, 2.0, 0.5);

  // The orange ring, lit from the top left.
  FillOrange(cr, disc, kBadgeY - kBadgeR, kBadgeY + kBadgeR);
  cairo_arc(cr, kBadgeX, kBadgeY, kBadgeR - 0.5, 0, 2 * M_PI);
  SetColour(cr, kOrangeEdge);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  // The ivory face, sunk into the ring: darker at its top left edge.
  const double face = kBadgeR - kRing;
  cairo_pattern_t* ivory = cairo_pattern_create_radial(kBadgeX - face * 0.3, kBadgeY - face * 0.35, face * 0.1,
                                                       kBadgeX, kBadgeY, face);
  AddStop(ivory, 0, kIvory);
  AddStop(ivory, 0.8, Mix(kIvory, kPaper, 0.35));
  AddStop(ivory, 1, Mix(kIvory, kPaperShade, 0.6));
  cairo_arc(cr, kBadgeX, kBadgeY, face, 0, 2 * M_PI);
  cairo_set_source(cr, ivory);
  cairo_fill(cr);
  cairo_pattern_destroy(ivory);
  cairo_arc(cr, kBadgeX, kBadgeY, face + 0.5, 0, 2 * M_PI);
  SetColour(cr, kOrangeEdge, 0.85);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  const double r = face;
  // The twig it perches on, and its feet.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  MoveTo(cr, {-0.62, 0.66}, r);
  CurveTo(cr, {-0.25, 0.56}, {0.25, 0.56}, {0.64, 0.62}, r);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  MoveTo(cr, {0.30, 0.59}, r);
  LineTo(cr, {0.44, 0.48}, r);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  for (double foot : {-0.10, 0.06}) {
    MoveTo(cr, {foot, 0.36}, r);
    LineTo(cr, {foot + 0.02, 0.58}, r);
  }
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);

  // The raven: a soft shadow on the face, then the body in ink.
  cairo_save(cr);
  cairo_translate(cr, 0.8, 1.0);
  RavenPath(cr, r);
  SetColour(cr, kOutline, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
  RavenPath(cr, r);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, kBadgeY - r * 0.5, 0, kBadgeY + r * 0.6);
  AddStop(body, 0, Colour{74, 58, 52});
  AddStop(body, 1, Colour{34, 24, 20});
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);

  // The folded wing: a lighter sheen along the back.
  MoveTo(cr, {0.16, -0.10}, r);
  CurveTo(cr, {0.00, 0.12}, {-0.30, 0.26}, {-0.60, 0.42}, r);
  SetColour(cr, Colour{120, 104, 96}, 0.8);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);

  // The line of the bill.
  MoveTo(cr, {0.50, -0.22}, r);
  CurveTo(cr, {0.62, -0.19}, {0.74, -0.16}, {0.86, -0.135}, r);
  SetColour(cr, Colour{130, 116, 108}, 0.9);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);

  // The eye: orange with a highlight.
  cairo_arc(cr, kBadgeX + 0.27 * r, kBadgeY - 0.33 * r, 2.0, 0, 2 * M_PI);
  SetColour(cr, kOrange);
  cairo_fill(cr);
  cairo_arc(cr, kBadgeX + 0.27 * r + 0.6, kBadgeY - 0.33 * r - 0.6, 0.7, 0, 2 * M_PI);
  SetColour(cr, kIvory);
  cairo_fill(cr);

  // Gloss over the ring's upper half.
  auto gloss = [](cairo_t* c) {
    cairo_new_path(c);
    cairo_arc(c, kBadgeX, kBadgeY, kBadgeR - 1, 0, 2 * M_PI);
    cairo_arc_negative(c, kBadgeX, kBadgeY, kBadgeR - kRing + 0.5, 2 * M_PI, 0);
  };
  TopGloss(cr, gloss, kBadgeY - kBadgeR, kBadgeY, 0.6);
}

// Text at a whole-pixel pen position, pressed into the paper: a light edge
// below it, faint enough that no pixel beside the see-through white is a
// light rim on the dialog's paper.
void Lettering(cairo_t* cr, const char* text, double x, double y, Colour ink, double spacing = 0) {
  for (int pass = 0; pass < 2; ++pass) {
    double pen = x;
    for (const char* c = text; *c != '\0'; ++c) {
      const char glyph[2] = {*c, '\0'};
      cairo_move_to(cr, pen, pass == 0 ? y + 1 : y);
      if (pass == 0) {
        SetColour(cr, kPaperLight, 0.4);
      } else {
        SetColour(cr, ink);
      }
      cairo_show_text(cr, glyph);
      pen += std::round(MeasureText(cr, glyph).advance + spacing);
    }
  }
}

// The pen's run over the text: whole-pixel advances, as Lettering sets them.
double Run(cairo_t* cr, const char* text, double spacing) {
  double run = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    const char glyph[2] = {*c, '\0'};
    run += std::round(MeasureText(cr, glyph).advance + spacing);
  }
  return run - spacing;
}

void DrawName(cairo_t* cr) {
  SelectFont(cr, FontWeight::kBold, 18);
  const double name = Run(cr, "Corvane", -0.4);
  Lettering(cr, "Corvane", kTextLeft, 56, kInk, -0.4);
  // "PLUGINS" spaced out to the name's width.
  SelectFont(cr, FontWeight::kBold, 9);
  const double spacing = std::floor((name - 1 - Run(cr, "PLUGINS", 0)) / 6);
  Lettering(cr, "PLUGINS", kTextLeft + 1, 70, kOrangeDeep, spacing);

  // A swash under the name, thick in its middle, fading at both ends.
  cairo_new_path(cr);
  cairo_move_to(cr, kTextLeft - 4, 78);
  cairo_curve_to(cr, kTextLeft + 30, 73.5, kTextLeft + 60, 74, kTextLeft + 82, 76);
  cairo_curve_to(cr, kTextLeft + 60, 76.4, kTextLeft + 30, 76.2, kTextLeft - 4, 78);
  cairo_close_path(cr);
  cairo_pattern_t* swash = cairo_pattern_create_linear(kTextLeft - 4, 0, kTextLeft + 82, 0);
  // Deep tones: a light orange beside the see-through white would show a
  // light rim on the paper.
  AddStop(swash, 0, kOrangeDeep, 0);
  AddStop(swash, 0.3, kOrangeDeep, 1);
  AddStop(swash, 1, kOrangeEdge, 0);
  cairo_set_source(cr, swash);
  cairo_fill(cr);
  cairo_pattern_destroy(swash);
}

void DrawTagline(cairo_t* cr) {
  SelectFont(cr, FontWeight::kBook, 10);
  const char* text = "Filters for your image editor";
  const double x = std::round((170 - MeasureText(cr, text).advance) / 2);
  Lettering(cr, text, x, 98, kOutline);
}

}  // namespace

void DrawInstallerLogo(cairo_t* cr, const Cell& cell) {
  DrawBadge(cr, cell);
  DrawName(cr);
  DrawTagline(cr);
}

}  // namespace artwork
