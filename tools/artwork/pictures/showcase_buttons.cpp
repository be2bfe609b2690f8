// Buttons of the kit showcase. 904 and 905: an ivory "Reset" button raised
// and pressed (two pictures of one size: the pressed one sits lower and to
// the right, without its shadow). 906: a small round orange play button.
#include <cmath>

#include "../paint.h"
#include "pictures.h"

namespace artwork {

namespace {

// One routine draws both states, so the two pictures match: pressed shifts the body by 1 px, drops
// the shadow, reverses the face's gradient and adds an inner shade.
void ResetButton(cairo_t* cr, const Cell& cell, bool pressed) {
  const double shift = pressed ? 1 : 0;
  // Three pixels are kept back for the half-pixel offset plus either the shadow or the 1 px shift:
  // a 60-wide cell gives w = 57, a body from 0.5 to 57.5 raised or 1.5 to 58.5 pressed.
  const double w = cell.width - 3.0, h = cell.height - 3.0;
  auto body = [=](cairo_t* c) {
    cairo_new_path(c);
    RoundedRectangle(c, 0.5 + shift, 0.5 + shift, w, h, 5);
  };
  if (!pressed) SoftShadow(cr, cell, body, 1.0, 1.3, 0.8, 0.45);
  // The gradient runs over the body's own height and moves with the shift.
  cairo_pattern_t* face = cairo_pattern_create_linear(0, shift, 0, shift + h);
  AddStop(face, 0, pressed ? Colour{226, 214, 196} : kIvory);
  AddStop(face, 1, pressed ? Colour{244, 236, 224} : Colour{226, 214, 196});
  body(cr);
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
  // Clipped to the body, a line down the left and across the top reads as shadow cast inside the
  // pressed-in button.
  if (pressed) {
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    SetColour(cr, kInk, 0.25);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, 1.2 + shift, h);
    cairo_line_to(cr, 1.2 + shift, 1.2 + shift);
    cairo_line_to(cr, w + shift, 1.2 + shift);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // The outline is stroked last so it lies over the face and the inner shade.
  body(cr);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  PressedLettering(cr, "Reset", w, h, shift, kIvory, 0.9);
}

}  // namespace

void DrawResetButton(cairo_t* cr, const Cell& cell) { ResetButton(cr, cell, false); }
void DrawResetButtonPressed(cairo_t* cr, const Cell& cell) { ResetButton(cr, cell, true); }

void DrawPlayButton(cairo_t* cr, const Cell& cell) {
  const double cx = 9.6, cy = 9.4, r = 8.4;
  OrangeDisc(cr, cell, cx, cy, r, 0.6);
  // The triangle is filled twice: offset by (0.4, 0.7) in translucent orange edge as a shadow,
  // then in place in ivory over it.
  auto triangle = [=](cairo_t* c, double dx, double dy) {
    cairo_new_path(c);
    cairo_move_to(c, cx - 2.6 + dx, cy - 4.2 + dy);
    cairo_line_to(c, cx + 4.4 + dx, cy + dy);
    cairo_line_to(c, cx - 2.6 + dx, cy + 4.2 + dy);
    cairo_close_path(c);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  triangle(cr, 0.4, 0.7);
  SetColour(cr, kOrangeEdge, 0.5);
  cairo_fill(cr);
  triangle(cr, 0, 0);
  SetColour(cr, kIvory);
  cairo_fill(cr);
}

}  // namespace artwork
