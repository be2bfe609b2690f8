#pragma once
// A picture being drawn: a Cairo ARGB surface, and its conversion into the
// 24-bit pixels that the skin bitmaps hold.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artwork {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// 24-bit pixels, top row first.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  Rgb& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgb& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// What lies behind the drawing once it is flattened to 24 bits.
enum class Backdrop {
  // Pure white where nothing was drawn: the kit leaves those pixels out.
  // Partly covered edge pixels are blended with the paper's beige, so that
  // they melt into the dialog instead of forming a light fringe, and drawn
  // pixels never come out as the see-through white.
  kSeeThrough,
  // Everything blended with the paper's beige and no see-through white at
  // all: for strips that the kit may copy opaque as well as keyed.
  kPaper,
  // The drawing covers every pixel (the background tile).
  kOpaque,
};

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  cairo_t* Context() const { return cr_; }
  cairo_surface_t* Surface() const { return surface_; }

  // Straight (not premultiplied) alpha of a pixel, 0..255.
  int AlphaAt(int x, int y) const;

  RgbImage Flatten(Backdrop backdrop) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace artwork
