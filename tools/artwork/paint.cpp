/*
 * Implements the shared drawing helpers: rounded paths, lit fills, soft shadows, glossy discs,
 * arrows, fonts and a seeded random generator. Most helpers take a PathBuilder and call it again
 * for each layer they paint, because cairo's fill and stroke use up the current path. SoftShadow
 * draws the shape into its own A8 mask the size of the cell, blurs it in software, then paints a
 * warm dark tone through it. PaintOrangeShape layers shadow, lit fill, gloss and rim in that
 * order, each painted over the last. The DejaVu faces are loaded once, on first use, and kept for
 * the rest of the program.
 */
#include "paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace artwork {

// Four quarter arcs, clockwise from the top right corner; cairo joins each arc to the previous one
// with a straight line, and those lines form the sides. Starting a new sub-path keeps the
// rectangle from joining any earlier point.
void RoundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
  const double kQuarter = M_PI / 2;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kQuarter, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kQuarter);
  cairo_arc(cr, x + r, y + h - r, r, kQuarter, 2 * kQuarter);
  cairo_arc(cr, x + r, y + r, r, 2 * kQuarter, 3 * kQuarter);
  cairo_close_path(cr);
}

void IvoryWell(cairo_t* cr, double x, double y, double w, double h, double r, bool pressed) {
  cairo_pattern_t* well = cairo_pattern_create_linear(0, y, 0, y + h);
  AddStop(well, 0, pressed ? Colour{214, 200, 180} : Colour{238, 232, 221});
  AddStop(well, 1, pressed ? Colour{238, 229, 214} : kIvory);
  RoundedRectangle(cr, x, y, w, h, r);
  cairo_set_source(cr, well);
  cairo_fill(cr);
  cairo_pattern_destroy(well);
  cairo_save(cr);
  RoundedRectangle(cr, x, y, w, h, r);
  cairo_clip(cr);
  SetColour(cr, kInk, pressed ? 0.28 : 0.16);
  cairo_set_line_width(cr, 1);
  // An L-shaped line one pixel inside the left and top edges. It is clipped to the rounded shape
  // so its ends stay within the corners.
  cairo_move_to(cr, x + 1, y + h);
  cairo_line_to(cr, x + 1, y + 1);
  cairo_line_to(cr, x + w, y + 1);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The outline is drawn last so that the inner shadow never covers it.
  RoundedRectangle(cr, x, y, w, h, r);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

namespace {

// One pass of a separable blur along (dx, dy); outside counts as zero.
void BlurPass(const std::vector<double>& in, std::vector<double>& out, int w, int h, int dx, int dy,
              const std::vector<double>& kernel) {
  const int radius = static_cast<int>(kernel.size() / 2);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double acc = 0;
      for (int i = -radius; i <= radius; ++i) {
        int xx = x + i * dx, yy = y + i * dy;
        // Taps that fall outside the plane add nothing, and the kernel is not renormalised, so
        // coverage fades near the edges of the cell.
        if (xx >= 0 && xx < w && yy >= 0 && yy < h) {
          acc += in[static_cast<size_t>(yy * w + xx)] * kernel[static_cast<size_t>(i + radius)];
        }
      }
      out[static_cast<size_t>(y * w + x)] = acc;
    }
  }
}

// Gaussian blur of a coverage plane, in doubles.
void BlurAlpha(std::vector<double>& plane, int w, int h, double sigma) {
  // The kernel reaches three sigma each way: sigma 0.8 gives radius 3, which is seven taps.
  const int radius = static_cast<int>(std::ceil(sigma * 3));
  std::vector<double> kernel(static_cast<size_t>(2 * radius + 1));
  double sum = 0;
  for (int i = -radius; i <= radius; ++i) {
    kernel[static_cast<size_t>(i + radius)] = std::exp(-(i * i) / (2 * sigma * sigma));
    sum += kernel[static_cast<size_t>(i + radius)];
  }
  // Normalising the weights to sum to one keeps a fully covered area at coverage 1.
  for (double& k : kernel) k /= sum;
  std::vector<double> across(plane.size());
  // A Gaussian is separable, so a horizontal pass followed by a vertical pass gives the 2D blur;
  // the second pass writes its result back into plane.
  BlurPass(plane, across, w, h, 1, 0, kernel);
  BlurPass(across, plane, w, h, 0, 1, kernel);
}

}  // namespace

void SoftShadow(cairo_t* cr, const Cell& cell, const PathBuilder& shape, double dx, double dy,
                double blur, double alpha) {
  const int w = cell.width;
  const int h = cell.height;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* mc = cairo_create(mask);
  // The shape is drawn here with only the shadow's offset. Masking at (0, 0) later applies cr's
  // current transform to the whole shadow, so a translated cell moves its shadow with it.
  cairo_translate(mc, dx, dy);
  shape(mc);
  cairo_set_source_rgba(mc, 0, 0, 0, 1);
  cairo_fill(mc);
  cairo_destroy(mc);
  // Flushed so that the pixel data can be read directly.
  cairo_surface_flush(mask);

  unsigned char* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  std::vector<double> plane(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // A8 rows lie stride bytes apart, which can be more than w.
    for (int x = 0; x < w; ++x) plane[static_cast<size_t>(y * w + x)] = data[y * stride + x] / 255.0;
  }
  if (blur > 0) BlurAlpha(plane, w, h, blur);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double v = plane[static_cast<size_t>(y * w + x)] * alpha * 255.0;
      // Any value above 255, which an alpha above 1 can produce, is clamped rather than wrapping
      // round.
      data[y * stride + x] = static_cast<unsigned char>(std::lround(v > 255 ? 255 : v));
    }
  }
  // Tells cairo that the pixels were changed by hand, before the mask is used.
  cairo_surface_mark_dirty(mask);
  SetColour(cr, Colour{70, 46, 26});
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_surface_destroy(mask);
}

void FillLit(cairo_t* cr, const PathBuilder& shape, double top, double bottom, Colour light, Colour middle,
             Colour deep) {
  // The gradient runs vertically only, so the x coordinates have no effect.
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, bottom);
  AddStop(fill, 0, light);
  AddStop(fill, 0.45, middle);
  AddStop(fill, 1, deep);
  shape(cr);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
}

void FillOrange(cairo_t* cr, const PathBuilder& shape, double top, double bottom) {
  FillLit(cr, shape, top, bottom, kOrangeLight, kOrange, kOrangeDeep);
}

void TopGloss(cairo_t* cr, const PathBuilder& shape, double top, double bottom, double alpha) {
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  // cairo pads a linear gradient by default, so everything below `bottom` stays transparent. The
  // clip keeps the paint inside the shape, and the restore removes that clip again.
  cairo_pattern_t* gloss = cairo_pattern_create_linear(0, top, 0, bottom);
  AddStop(gloss, 0, kIvory, alpha);
  AddStop(gloss, 1, kIvory, 0);
  cairo_set_source(cr, gloss);
  cairo_paint(cr);
  cairo_pattern_destroy(gloss);
  cairo_restore(cr);
}

void PaintOrangeShape(cairo_t* cr, const Cell& cell, const PathBuilder& shape, const OrangeLook& look) {
  SoftShadow(cr, cell, shape, look.shadowDx, look.shadowDy, look.shadowBlur, look.shadowAlpha);
  FillOrange(cr, shape, look.top, look.bottom);
  TopGloss(cr, shape, look.top, look.glossBottom, look.glossAlpha);
  shape(cr);
  SetColour(cr, kOrangeEdge);
  cairo_set_line_width(cr, look.rimWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void OrangeDisc(cairo_t* cr, const Cell& cell, double cx, double cy, double r, double gloss) {
  auto disc = [=](cairo_t* c) {
    cairo_new_path(c);
    cairo_arc(c, cx, cy, r, 0, 2 * M_PI);
  };
  // The fields in order are: shadow offset (0.7, 0.9), blur 0.7, shadow alpha 0.45, fill from cy -
  // r to cy + r, gloss fading out at cy + 0.1r, the gloss strength, and rim width 1. For example,
  // cy 8.7 and r 8 give a fill from 0.7 to 16.7 with the gloss ending at 9.5.
  PaintOrangeShape(cr, cell, disc, {0.7, 0.9, 0.7, 0.45, cy - r, cy + r, cy + r * 0.1, gloss, 1});
}

void GlossyDisc(cairo_t* cr, const Cell& cell, double cx, double cy, double r, DiscTones tones) {
  auto disc = [=](cairo_t* c) {
    cairo_new_path(c);
    cairo_arc(c, cx, cy, r, 0, 2 * M_PI);
  };
  // The shadow scales with the radius: r = 10 gives an offset of (0.7, 1.0) and a blur of 0.9.
  SoftShadow(cr, cell, disc, r * 0.07, r * 0.1, r * 0.09, 0.5);

  // The light spot sits up and to the left of the centre, then spreads out to the full disc.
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

  // The fill has already cleared the path, so this arc starts a fresh one. It sits half a pixel
  // inside the edge so that the one-pixel rim stays within the disc.
  cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
  SetColour(cr, tones.deep, 0.9);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);

  // The gloss: an ellipse over the upper half.
  auto gloss = [=](cairo_t* c) {
    cairo_new_path(c);
    // cairo stores path points in device space, so the ellipse keeps its shape after the restore,
    // while later strokes go back to the unscaled width.
    cairo_save(c);
    cairo_translate(c, cx, cy - r * 0.4);
    cairo_scale(c, r * 0.76, r * 0.48);
    cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(c);
  };
  // The gloss runs from just below the top of the disc to just below its centre.
  TopGloss(cr, gloss, cy - r * 0.94, cy + r * 0.05, 0.75);
}

void StraightArrow(cairo_t* cr, double x, double y, double angle, double length, double shaft, double head,
                   double headLength) {
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  // The polygon is built along +x and then rotated into place. Its sides run at half-width `shaft`
  // out to length - headLength, widen there to `head`, and meet at the tip (length, 0).
  cairo_move_to(cr, 0, -shaft);
  cairo_line_to(cr, length - headLength, -shaft);
  cairo_line_to(cr, length - headLength, -head);
  cairo_line_to(cr, length, 0);
  cairo_line_to(cr, length - headLength, head);
  cairo_line_to(cr, length - headLength, shaft);
  cairo_line_to(cr, 0, shaft);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// The round cap and join stay set on cr after this returns.
void StrokeIvorySign(cairo_t* cr, const PathBuilder& sign, double width, Colour shade) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_save(cr);
  // The shade copy is built half a pixel right and 0.8 down; the translate only affects building
  // the path, so both strokes have the same width.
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

namespace {

struct Fonts {
  FT_Library library = nullptr;
  // Index 0 holds the book face and index 1 the bold one, as SelectFont picks them.
  cairo_font_face_t* faces[2] = {nullptr, nullptr};
};

cairo_font_face_t* LoadFace(FT_Library library, const char* file) {
  const std::string path = std::string(CORVANE_DEJAVU_DIR) + "/" + file;
  FT_Face face = nullptr;
  // A missing font stops the program, so no picture is ever drawn in a fallback face.
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    std::fprintf(stderr, "corvane-artwork: cannot open the font %s (Debian: fonts-dejavu-core)\n",
                 path.c_str());
    std::exit(1);
  }
  // The face lives as long as the program: the artwork is drawn once.
  return cairo_ft_font_face_create_for_ft_face(face, 0);
}

Fonts& LoadedFonts() {
  // This static is initialised once, on the first call, and every later call returns the same
  // faces.
  static Fonts fonts = [] {
    Fonts f;
    FT_Init_FreeType(&f.library);
    f.faces[0] = LoadFace(f.library, "DejaVuSans.ttf");
    f.faces[1] = LoadFace(f.library, "DejaVuSans-Bold.ttf");
    return f;
  }();
  return fonts;
}

}  // namespace

void SelectFont(cairo_t* cr, FontWeight weight, double pixelSize) {
  cairo_set_font_face(cr, LoadedFonts().faces[weight == FontWeight::kBold ? 1 : 0]);
  cairo_set_font_size(cr, pixelSize);
  // Fixed options instead of the machine's font configuration; outlines
  // are drawn unhinted so that they do not depend on the FreeType release.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

TextBox MeasureText(cairo_t* cr, const char* text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  // inkTop is the y bearing, which is negative above the baseline; inkBottom is where the ink
  // ends, measured from the baseline.
  return {e.width, e.y_bearing, e.y_bearing + e.height, e.x_advance};
}

uint64_t Random::Next() {
  // Each call moves the state on by a fixed odd constant and then mixes it, so a given seed always
  // yields the same sequence.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Random::Uniform(double lo, double hi) {
  // The top 53 bits divided by 2^53 give a fraction in [0, 1) that a double holds exactly.
  return lo + (hi - lo) * static_cast<double>(Next() >> 11) / 9007199254740992.0;
}

// The remainder of Next() divided by n.
int Random::Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

void PressedLettering(cairo_t* cr, const char* text, double w, double h, double shift, Colour edge,
                      double edgeAlpha) {
  SelectFont(cr, FontWeight::kBold, 11);
  TextBox box = MeasureText(cr, text);
  // The text is centred by its advance and then snapped to a whole pixel: w 60 and advance 40 give
  // round(10.5) = 11, plus shift.
  const double x = std::round(0.5 + (w - box.advance) / 2) + shift;
  // Places the middle of the ink at the middle of the face: h 20, inkTop -8 and inkBottom 0 give
  // round(14.5) = 15 for the baseline.
  const double y = std::round(0.5 + (h - (box.inkTop + box.inkBottom)) / 2) + shift;
  // The light edge copy sits 0.9 lower, and the ink drawn over it leaves only its bottom visible.
  cairo_move_to(cr, x, y + 0.9);
  SetColour(cr, edge, edgeAlpha);
  cairo_show_text(cr, text);
  cairo_move_to(cr, x, y);
  SetColour(cr, kInk);
  cairo_show_text(cr, text);
}

}  // namespace artwork
