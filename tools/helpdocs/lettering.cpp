/*
 * Wraps a cairo RGB24 image surface and its context as a Sketch for drawing pictures, converts
 * between it and the host app's Image, and selects fonts from two DejaVu faces loaded through
 * FreeType. A Sketch owns the surface and the context and destroys the context first. Pixels pass
 * through the surface's 32-bit words, with red in bits 16-23, green in 8-15 and blue in 0-7.
 * SelectFont turns hinting off, so text extents grow in proportion to the size, and a caller can
 * measure at one size and scale.
 */
#include "lettering.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace helpdocs {

using corvane::hostapp::Image;

Sketch::Sketch(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
      cr_(cairo_create(surface_)) {}

// Flushes before writing the pixel data directly and marks the surface dirty afterwards, so cairo
// sees the new pixels.
Sketch::Sketch(const Image& image) : Sketch(image.width, image.height) {
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height_; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    const std::uint8_t* in = image.Row(y);
    for (int x = 0; x < width_; ++x, in += image.channels)
      row[x] = 0xFF000000u | std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | in[2];
  }
  cairo_surface_mark_dirty(surface_);
}

Sketch::~Sketch() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

Image Sketch::ToImage() const {
  cairo_surface_flush(surface_);
  Image image;
  image.width = width_;
  image.height = height_;
  image.channels = 3;
  image.pixels.resize(static_cast<std::size_t>(width_) * height_ * 3);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    std::uint8_t* out = image.Row(y);
    for (int x = 0; x < width_; ++x, out += 3) {
      // The unused top byte is dropped.
      out[0] = static_cast<std::uint8_t>(row[x] >> 16);
      out[1] = static_cast<std::uint8_t>(row[x] >> 8);
      out[2] = static_cast<std::uint8_t>(row[x]);
    }
  }
  return image;
}

namespace {

cairo_font_face_t* LoadFace(const char* file) {
  // FreeType starts once, on the first call, and the library is kept for the life of the process.
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) throw std::runtime_error("FreeType does not start");
    return l;
  }();
  const std::string path = std::string(CORVANE_DEJAVU_DIR) + "/" + file;
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) throw std::runtime_error("cannot load the font " + path);
  return cairo_ft_font_face_create_for_ft_face(face, 0);
}

}  // namespace

void SelectFont(cairo_t* cr, Weight weight, double pixelSize) {
  // Each face is loaded on the first call. If loading throws, the static stays uninitialised and
  // the next call tries again.
  static cairo_font_face_t* book = LoadFace("DejaVuSans.ttf");
  static cairo_font_face_t* bold = LoadFace("DejaVuSans-Bold.ttf");
  cairo_set_font_face(cr, weight == Weight::kBold ? bold : book);
  cairo_set_font_size(cr, pixelSize);
  cairo_font_options_t* options = cairo_font_options_create();
  // Grey antialiasing with no hinting and unhinted metrics keeps glyph shapes and extents free of
  // pixel-grid rounding.
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // Returns the advance, which includes spacing and side bearings, rather than the width of the
  // ink.
  return extents.x_advance;
}

void SetRgb(cairo_t* cr, int r, int g, int b, double alpha) {
  cairo_set_source_rgba(cr, r / 255.0, g / 255.0, b / 255.0, alpha);
}

}  // namespace helpdocs
