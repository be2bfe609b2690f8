// Strips of the kit showcase's selectors. 902: a five-level switch, ten
// 13 x 13 cells (level 0 to 4, each also pressed): bars of rising height in
// a sunken well, as many lit orange as the level. 903: a slide switch, four
// 26 x 13 cells (off, off pressed, on, on pressed): a pill-shaped track, pale
// when off and orange when on, with an ivory knob at that end.
#include <cmath>

#include "../paint.h"
#include "pictures.h"

namespace artwork {

void DrawLevelSwitch(cairo_t* cr, const Cell& cell) {
  const int level = cell.index / 2;
  const bool pressed = cell.index % 2 == 1;
  IvoryWell(cr, 0.5, 0.5, 12, 12, 2.2, pressed);
  const double shift = pressed ? 0.5 : 0;
  for (int bar = 0; bar < 4; ++bar) {
    const double x = 2.5 + bar * 2.2 + shift, bottom = 10.5 + shift;
    const double height = 2.2 + bar * 1.9;
    cairo_rectangle(cr, x, bottom - height, 1.6, height);
    if (bar < level) {
      cairo_pattern_t* lit = cairo_pattern_create_linear(0, bottom - height, 0, bottom);
      AddStop(lit, 0, kOrange);
      AddStop(lit, 1, kOrangeEdge);
      cairo_set_source(cr, lit);
      cairo_fill(cr);
      cairo_pattern_destroy(lit);
    } else {
      SetColour(cr, kPaperShade, 0.8);
      cairo_fill(cr);
    }
  }
}

void DrawSlideSwitch(cairo_t* cr, const Cell& cell) {
  const bool on = cell.index >= 2;
  const bool pressed = cell.index % 2 == 1;
  auto track = [](cairo_t* c) {
    cairo_new_path(c);
    RoundedRectangle(c, 1.5, 2, 22, 9, 4.5);
  };
  if (on) {
    FillOrange(cr, track, 2, 11);
  } else {
    track(cr);
    SetColour(cr, Mix(kPaperShade, kIvory, pressed ? 0.25 : 0.45));
    cairo_fill(cr);
  }
  // Inner shadow along the top of the track.
  cairo_save(cr);
  track(cr);
  cairo_clip(cr);
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, 2, 0, 6);
  AddStop(shade, 0, kInk, pressed ? 0.35 : 0.22);
  AddStop(shade, 1, kInk, 0);
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
  track(cr);
  SetColour(cr, on ? kOrangeEdge : kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  // The knob at the end the switch is set to; pressed, it leans a pixel towards the other.
  const double cx = (on ? 18.5 : 6.5) + (pressed ? (on ? -1.5 : 1.5) : 0), cy = 6.5;
  auto knob = [=](cairo_t* c) {
    cairo_new_path(c);
    cairo_arc(c, cx, cy, 5.2, 0, 2 * M_PI);
  };
  SoftShadow(cr, cell, knob, 0.5, 0.8, 0.6, 0.45);
  cairo_pattern_t* face = cairo_pattern_create_radial(cx - 1.8, cy - 2, 0.5, cx, cy, 5.2);
  AddStop(face, 0, kIvory);
  AddStop(face, 1, pressed ? Colour{214, 200, 180} : Colour{230, 220, 204});
  knob(cr);
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
}

}  // namespace artwork
