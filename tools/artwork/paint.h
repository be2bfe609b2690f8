#pragma once
// Drawing helpers shared by the pictures.

#include <cairo.h>

#include <cstdint>
#include <functional>

#include "artwork_table.h"
#include "palette.h"

namespace artwork {

using PathBuilder = std::function<void(cairo_t*)>;

void RoundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r);

// A soft shadow of the shape, cast towards the bottom right (light from the
// top left), in a warm dark tone. Blur is the Gaussian's standard deviation.
void SoftShadow(cairo_t* cr, const Cell& cell, const PathBuilder& shape, double dx, double dy,
                double blur, double alpha);

// Fills the shape with a colour lit from above: `light` at `top`, `middle`
// a little above half way, `deep` at `bottom`.
void FillLit(cairo_t* cr, const PathBuilder& shape, double top, double bottom, Colour light, Colour middle,
             Colour deep);
// The same in the orange of the accents.
void FillOrange(cairo_t* cr, const PathBuilder& shape, double top, double bottom);

// The sunken ivory well of the small toggles, its rim shading the top and
// left inside; darker while pressed.
void IvoryWell(cairo_t* cr, double x, double y, double w, double h, double r, bool pressed);

// The shape lit from the top left: a glossy band over its upper part that
// fades out towards its middle.
void TopGloss(cairo_t* cr, const PathBuilder& shape, double top, double bottom, double alpha);

// How an orange shape is lit from the top left: its soft shadow, the lit
// fill from `top` to `bottom`, the gloss down to `glossBottom`, and its dark
// orange rim.
struct OrangeLook {
  double shadowDx, shadowDy, shadowBlur, shadowAlpha;
  double top, bottom, glossBottom, glossAlpha;
  double rimWidth;
};
void PaintOrangeShape(cairo_t* cr, const Cell& cell, const PathBuilder& shape, const OrangeLook& look);

// A round glossy button face: the disc with its soft shadow, a body lit from
// the top left, light thrown back into its lower part, a rim and an
// elliptical gloss over its upper half. A sign is drawn on it afterwards.
struct DiscTones {
  Colour light, body, deep;
};
void GlossyDisc(cairo_t* cr, const Cell& cell, double cx, double cy, double r, DiscTones tones);
// The path of a straight arrow from (x, y) along `angle`, `length` long: a
// shaft of half-width `shaft`, a head of half-width `head` and `headLength`.
void StraightArrow(cairo_t* cr, double x, double y, double angle, double length, double shaft, double head,
                   double headLength);
// Strokes a sign twice: a soft copy in `shade` below it for depth, then ivory.
void StrokeIvorySign(cairo_t* cr, const PathBuilder& sign, double width, Colour shade);
// A round orange button: disc with its shadow, lit fill, gloss of `gloss`
// strength and a burnt-orange rim. The sign is drawn after.
void OrangeDisc(cairo_t* cr, const Cell& cell, double cx, double cy, double r, double gloss);

// Text in DejaVu Sans (bold or book) at a pixel size, drawn from the font
// file so that every machine draws the same pixels.
enum class FontWeight { kBook, kBold };
void SelectFont(cairo_t* cr, FontWeight weight, double pixelSize);
// Width and the ink's vertical extent of the text in the selected font.
struct TextBox {
  double width, inkTop, inkBottom, advance;
};
TextBox MeasureText(cairo_t* cr, const char* text);
// Button lettering: DejaVu Sans Bold 11 px in ink, centred in a w x h face
// whose top-left is at (0.5 + shift, 0.5 + shift), pressed into the face with
// a light edge below it. Whole-pixel pen positions keep stems and baseline on
// the pixel grid as the hinting placed them.
void PressedLettering(cairo_t* cr, const char* text, double w, double h, double shift, Colour edge,
                      double edgeAlpha);

// A small deterministic random generator (SplitMix64): the same numbers on
// every machine and compiler, unlike the standard distributions.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  double Uniform(double lo, double hi);  // [lo, hi)
  int Below(int n);                      // [0, n)

 private:
  uint64_t state_;
};

}  // namespace artwork
