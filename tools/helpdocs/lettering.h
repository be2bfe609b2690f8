#pragma once
// Drawing with Cairo onto the host's RGB images, and text in the DejaVu fonts
// carried by the build machine's fonts-dejavu-core (never whatever fonts a
// machine has), with hinting off so that the pixels are the same everywhere.

#include <cairo.h>

#include <string>

#include "corvane/hostapp/image.h"

namespace helpdocs {

// A Cairo surface to draw on; starts as a copy of an image or blank.
class Sketch {
 public:
  Sketch(int width, int height);
  explicit Sketch(const corvane::hostapp::Image& image);
  ~Sketch();
  Sketch(const Sketch&) = delete;
  Sketch& operator=(const Sketch&) = delete;

  cairo_t* cr() const { return cr_; }
  int width() const { return width_; }
  int height() const { return height_; }
  corvane::hostapp::Image ToImage() const;  // RGB

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

enum class Weight { kBook, kBold };

void SelectFont(cairo_t* cr, Weight weight, double pixelSize);
double TextWidth(cairo_t* cr, const std::string& text);

void SetRgb(cairo_t* cr, int r, int g, int b, double alpha = 1.0);

}  // namespace helpdocs
