#include "canvas.h"

#include <cmath>

#include "palette.h"

namespace artwork {

namespace {

// Below this coverage a pixel counts as not drawn: a shadow's last faint
// ring would otherwise leave a halo of flat beige around a keyed picture.
constexpr int kSeeThroughBelowAlpha = 8;

const uint32_t* Row(cairo_surface_t* surface, int y) {
  const unsigned char* data = cairo_image_surface_get_data(surface);
  return reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) *
                                                     cairo_image_surface_get_stride(surface));
}

// Premultiplied channel over an opaque backdrop channel.
uint8_t Over(uint32_t channel, uint32_t alpha, int backdrop) {
  int value = static_cast<int>(channel) + (backdrop * (255 - static_cast<int>(alpha)) + 127) / 255;
  return static_cast<uint8_t>(value > 255 ? 255 : value);
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GRAY);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

int Canvas::AlphaAt(int x, int y) const {
  cairo_surface_flush(surface_);
  return static_cast<int>(Row(surface_, y)[x] >> 24);
}

RgbImage Canvas::Flatten(Backdrop backdrop) const {
  cairo_surface_flush(surface_);
  RgbImage image;
  image.width = width_;
  image.height = height_;
  image.pixels.resize(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row = Row(surface_, y);
    for (int x = 0; x < width_; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      Rgb out{Over((p >> 16) & 0xFF, a, kPaper.r), Over((p >> 8) & 0xFF, a, kPaper.g),
              Over(p & 0xFF, a, kPaper.b)};
      if (backdrop == Backdrop::kSeeThrough && a < kSeeThroughBelowAlpha) {
        out = {255, 255, 255};
      } else if (backdrop != Backdrop::kOpaque && out == Rgb{255, 255, 255}) {
        out = {254, 254, 254};  // a drawn white must not become see-through
      }
      image.At(x, y) = out;
    }
  }
  return image;
}

}  // namespace artwork
