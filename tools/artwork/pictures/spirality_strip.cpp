// 216: the spirality selector, ten 13 x 13 cells. The selector rests on the
// even cells (no spiral, an S-curve, a four-armed whirl, the mirrored whirl,
// the mirrored S-curve) and shows an odd cell while the mouse button is
// held: the figure the release steps to, pressed into the well. So the
// cells read: blank; S-curve pressed, S-curve; whirl pressed, whirl;
// mirrored whirl pressed, mirrored whirl; mirrored S-curve pressed, mirrored
// S-curve; blank pressed.
#include <cmath>

#include "../paint.h"
#include "pictures.h"

namespace artwork {

namespace {

constexpr double kCentre = 6.5;
constexpr double kArmLength = 5.0;
// Radians an arm turns from the centre to its tip: the S-curve's two arms
// curl round, the whirl's four sweep less so that they stay apart.
constexpr double kTurn = 3.4;
constexpr double kWhirlTurn = 2.0;

// Arms curling out of the centre at equal angles, each turning by `turn`
// (negative: the other way) on its way out and thinning towards its tip, as
// the crests of a whirlpool do.
void Arms(cairo_t* cr, int arms, double turn, double shift, double width, Colour colour, double alpha) {
  constexpr int kSteps = 16;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, colour, alpha);
  for (int arm = 0; arm < arms; ++arm) {
    const double start = -M_PI / 2 + arm * 2 * M_PI / arms;
    auto at = [&](int step, double& x, double& y) {
      const double t = static_cast<double>(step) / kSteps;
      const double angle = start + turn * t;
      const double radius = 1.2 + (kArmLength - 1.2) * t;
      x = kCentre + shift + radius * std::cos(angle);
      y = kCentre + shift + radius * std::sin(angle);
    };
    for (int step = 0; step < kSteps; ++step) {
      double x0, y0, x1, y1;
      at(step, x0, y0);
      at(step + 1, x1, y1);
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, x1, y1);
      cairo_set_line_width(cr, width * (1.0 - 0.55 * step / kSteps));
      cairo_stroke(cr);
    }
  }
}

void Figure(cairo_t* cr, int arms, double turn, bool pressed) {
  const double shift = pressed ? 0.5 : 0;
  // A soft edge below and right of the arms, as the check box's tick has.
  cairo_save(cr);
  cairo_translate(cr, 0.4, 0.6);
  // Four arms share the cell: thinner, so the whirl stays open.
  const double width = arms > 2 ? 1.05 : 1.6;
  Arms(cr, arms, turn, shift, width, kOrangeEdge, 0.3);
  cairo_restore(cr);
  Arms(cr, arms, turn, shift, width, kOrangeDeep, 1.0);
  cairo_arc(cr, kCentre + shift, kCentre + shift, arms > 2 ? 1.0 : 1.3, 0, 2 * M_PI);
  SetColour(cr, kOrangeEdge);
  cairo_fill(cr);
}

}  // namespace

void DrawSpiralityStrip(cairo_t* cr, const Cell& cell) {
  const bool pressed = cell.index % 2 == 1;
  IvoryWell(cr, 0.5, 0.5, 12, 12, 2.2, pressed);
  // Resting state shown: cell 2k and the pressed cell before it, 2k - 1.
  const int state = ((cell.index + 1) / 2) % 5;
  switch (state) {
    case 1: Figure(cr, 2, kTurn, pressed); break;    // S-curve
    case 2: Figure(cr, 4, kWhirlTurn, pressed); break;   // four-armed whirl
    case 3: Figure(cr, 4, -kWhirlTurn, pressed); break;  // the whirl mirrored
    case 4: Figure(cr, 2, -kTurn, pressed); break;   // the S-curve mirrored
    default: break;                                  // no spiral
  }
}

}  // namespace artwork
