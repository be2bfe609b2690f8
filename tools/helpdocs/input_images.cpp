/*
 * Builds the pictures that help renders start from, chosen by the input name of a RenderRequest.
 * There are two sample photographs read from disk and cropped around their centre, several
 * pictures drawn with cairo on a Sketch, and the skin's paper tile repeated to size. The size is
 * the request's atWidth by atHeight when atWidth is positive, else 600 x 400. Photographs keep
 * their own size in that second case. The drawn pictures and the tiled paper are 3-channel RGB.
 * MakeInput adds an opaque fourth channel last when the request sets alpha.
 */
#include "input_images.h"

#include <cmath>
#include <stdexcept>

#include "corvane/hostapp/image.h"
#include "lettering.h"
#include "picture_files.h"
#include "pictures.h"

namespace helpdocs {

using corvane::hostapp::Image;

namespace {

constexpr int kDefaultWidth = 600, kDefaultHeight = 400;

// This is an unsigned little-endian 32-bit read, with the bounds checked so that a truncated
// header throws.
std::uint32_t Le32(const Bytes& b, std::size_t at) {
  if (at + 4 > b.size()) throw std::runtime_error("short BMP file");
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Follows the BMP layout: the pixel offset at byte 10, width and height at 18 and 22, bits per
// pixel at 28. Rows are stored bottom-up, each padded to a multiple of 4 bytes, with pixels in BGR
// order. A top-down file, stored with a negative height, is refused by the height check.
Image ReadBmp(const std::string& path) {
  const Bytes b = ReadBytes(path);
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') throw std::runtime_error("not a BMP file: " + path);
  const std::uint32_t offset = Le32(b, 10);
  const int width = static_cast<int>(Le32(b, 18)), height = static_cast<int>(Le32(b, 22));
  if ((b[28] | b[29] << 8) != 24 || width <= 0 || height <= 0) throw std::runtime_error("not a 24-bit BMP: " + path);
  // Example: width 5 gives 15 bytes, rounded up to 16.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  if (offset + stride * height > b.size()) throw std::runtime_error("short BMP file: " + path);
  Image image;
  image.width = width;
  image.height = height;
  image.channels = 3;
  image.pixels.resize(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    // height - 1 - y reads the stored rows bottom-up, so that row 0 of the image is the top.
    const std::uint8_t* in = &b[offset + stride * (height - 1 - y)];
    std::uint8_t* out = image.Row(y);
    for (int x = 0; x < width; ++x) {
      // Swaps BGR to RGB.
      out[x * 3] = in[x * 3 + 2];
      out[x * 3 + 1] = in[x * 3 + 1];
      out[x * 3 + 2] = in[x * 3];
    }
  }
  return image;
}

Image Photograph(const std::string& path, int width, int height) {
  Image photo;
  std::string error;
  if (!corvane::hostapp::ReadColorImage(path, photo, error)) throw std::runtime_error(error);
  // A width of 0 means the photograph is kept exactly as read.
  if (width == 0) return photo;
  // Crop to the wanted proportions around the centre, then scale.
  int cropW = photo.width, cropH = photo.height;
  // Compares the proportions by cross-multiplying instead of dividing. Example: a 1000x500 photo
  // for a 600x400 request gives 400000 > 300000, so the photo is wider. Then cropW = 500*600/400 =
  // 750 and left = 125.
  if (static_cast<long>(cropW) * height > static_cast<long>(cropH) * width) cropW = cropH * width / height;
  else cropH = cropW * height / width;
  Image crop;
  crop.width = cropW;
  crop.height = cropH;
  crop.channels = photo.channels;
  // With an odd difference the extra pixel is cut from the right or bottom side.
  const int left = (photo.width - cropW) / 2, top = (photo.height - cropH) / 2;
  for (int y = 0; y < cropH; ++y) {
    const std::uint8_t* row = photo.Row(top + y) + static_cast<std::size_t>(left) * photo.channels;
    crop.pixels.insert(crop.pixels.end(), row, row + static_cast<std::size_t>(cropW) * photo.channels);
  }
  return Scale(crop, width, height);
}

void Stop(cairo_pattern_t* p, double at, int r, int g, int b) {
  cairo_pattern_add_color_stop_rgb(p, at, r / 255.0, g / 255.0, b / 255.0);
}

// Paints the whole surface and then destroys the pattern, so the caller must not use it
// afterwards.
void FillWith(cairo_t* cr, cairo_pattern_t* p) {
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

Image Gradient(int w, int h) {
  Sketch s(w, h);
  cairo_t* cr = s.cr();
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
  Stop(p, 0.0, 28, 72, 104);
  Stop(p, 0.4, 110, 176, 160);
  Stop(p, 0.72, 242, 212, 140);
  Stop(p, 1.0, 226, 110, 80);
  FillWith(cr, p);
  // A translucent white glow is painted over the diagonal gradient, centred 30% across and down.
  cairo_pattern_t* glow = cairo_pattern_create_radial(w * 0.3, h * 0.3, 0, w * 0.3, h * 0.3, h * 0.6);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
  FillWith(cr, glow);
  return s.ToImage();
}

Image Grid(int w, int h) {
  Sketch s(w, h);
  cairo_t* cr = s.cr();
  // Each cell is a sixth of the shorter side, at least 8 pixels; 600x400 gives 66. Cells at the
  // right and bottom edges may be cut off.
  const int cell = std::max(8, std::min(w, h) / 6);
  for (int y = 0; y * cell < h; ++y) {
    for (int x = 0; x * cell < w; ++x) {
      if ((x + y) % 2) SetRgb(cr, 244, 200, 132);
      else SetRgb(cr, 252, 244, 226);
      cairo_rectangle(cr, x * cell, y * cell, cell, cell);
      cairo_fill(cr);
    }
  }
  SetRgb(cr, 40, 72, 110);
  cairo_set_line_width(cr, std::max(1.0, cell / 16.0));
  // The +0.5 centres a one-pixel line on a pixel column instead of splitting it over two.
  for (int x = 0; x <= w; x += cell) {
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, h);
  }
  for (int y = 0; y <= h; y += cell) {
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, w, y + 0.5);
  }
  cairo_stroke(cr);
  return s.ToImage();
}

// A word as large as fits, centred.
void Word(cairo_t* cr, const std::string& text, int w, int h, double fill) {
  // Measures at size 100 first, then scales in proportion. fill is the share of the width the word
  // may take, and 62% of the height is the cap. Example: a word 400 wide and 70 tall at 100, in
  // 600x400 with fill 0.84, gives min(126, about 354) = 126.
  SelectFont(cr, Weight::kBold, 100);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  const double size = std::min(100 * w * fill / e.width, 100 * h * 0.62 / e.height);
  SelectFont(cr, Weight::kBold, size);
  cairo_text_extents(cr, text.c_str(), &e);
  // The bearings centre the ink of the word, not its advance. The path is left on cr for the
  // caller to fill or stroke.
  cairo_move_to(cr, (w - e.width) / 2 - e.x_bearing, (h - e.height) / 2 - e.y_bearing);
  cairo_text_path(cr, text.c_str());
}

Image Lettering(int w, int h, const std::string& text) {
  Sketch s(w, h);
  cairo_t* cr = s.cr();
  SetRgb(cr, 246, 240, 228);
  cairo_paint(cr);
  Word(cr, text.empty() ? "Corvane" : text, w, h, 0.84);
  SetRgb(cr, 24, 74, 104);
  // fill_preserve keeps the path so the darker outline is stroked along the same letters.
  cairo_fill_preserve(cr);
  SetRgb(cr, 12, 40, 60);
  cairo_set_line_width(cr, std::max(1.0, h / 150.0));
  cairo_stroke(cr);
  return s.ToImage();
}

Image Title(int w, int h, const std::string& text) {
  Sketch s(w, h);
  cairo_t* cr = s.cr();
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  Stop(p, 0.0, 24, 66, 104);
  Stop(p, 0.55, 44, 122, 150);
  Stop(p, 1.0, 236, 150, 70);
  FillWith(cr, p);
  Word(cr, text.empty() ? "Corvane" : text, w, h, 0.8);
  SetRgb(cr, 255, 250, 240);
  cairo_fill(cr);
  return s.ToImage();
}

// Later fills cover earlier ones. The order is sky down to 52% of the height, the glow, the sun
// disc, the hills, the sea, and then the sun's path over the sea.
Image Dusk(int w, int h) {
  Sketch s(w, h);
  cairo_t* cr = s.cr();
  const double horizon = h * 0.52;
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizon);
  Stop(sky, 0.0, 34, 38, 86);
  Stop(sky, 0.55, 128, 72, 118);
  Stop(sky, 0.85, 230, 120, 84);
  Stop(sky, 1.0, 252, 178, 96);
  cairo_rectangle(cr, 0, 0, w, horizon);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  const double sunX = w * 0.62, sunY = horizon - h * 0.09, sunR = h * 0.07;
  // The glow fades from the sun's rim out to five radii and is clipped to the sky rectangle.
  cairo_pattern_t* glow = cairo_pattern_create_radial(sunX, sunY, sunR, sunX, sunY, sunR * 5);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.86, 0.55, 0.7);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.6, 0.3, 0);
  cairo_rectangle(cr, 0, 0, w, horizon);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  SetRgb(cr, 255, 226, 150);
  cairo_arc(cr, sunX, sunY, sunR, 0, 2 * M_PI);
  cairo_fill(cr);
  // Far hills on the horizon.
  SetRgb(cr, 52, 34, 58);
  cairo_move_to(cr, 0, horizon);
  cairo_curve_to(cr, w * 0.12, horizon - h * 0.1, w * 0.25, horizon - h * 0.05, w * 0.34, horizon - h * 0.02);
  cairo_curve_to(cr, w * 0.42, horizon - h * 0.06, w * 0.5, horizon - h * 0.01, w * 0.55, horizon);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_move_to(cr, w * 0.78, horizon);
  cairo_curve_to(cr, w * 0.86, horizon - h * 0.07, w * 0.95, horizon - h * 0.09, w, horizon - h * 0.06);
  cairo_line_to(cr, w, horizon);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The sea: the sky's colours mirrored and darkened, and the sun's path.
  cairo_pattern_t* sea = cairo_pattern_create_linear(0, horizon, 0, h);
  Stop(sea, 0.0, 214, 122, 84);
  Stop(sea, 0.3, 118, 66, 100);
  Stop(sea, 1.0, 22, 26, 64);
  cairo_rectangle(cr, 0, horizon, w, h - horizon);
  cairo_set_source(cr, sea);
  cairo_fill(cr);
  cairo_pattern_destroy(sea);
  // This horizontal gradient is 3.2 sun radii wide and centred on the sun. It is strongest in the
  // middle and clear at both edges, and it is filled from the horizon down.
  cairo_pattern_t* path = cairo_pattern_create_linear(sunX - sunR * 1.6, 0, sunX + sunR * 1.6, 0);
  cairo_pattern_add_color_stop_rgba(path, 0, 1, 0.8, 0.5, 0);
  cairo_pattern_add_color_stop_rgba(path, 0.5, 1, 0.86, 0.56, 0.8);
  cairo_pattern_add_color_stop_rgba(path, 1, 1, 0.8, 0.5, 0);
  cairo_rectangle(cr, sunX - sunR * 1.6, horizon, sunR * 3.2, h - horizon);
  cairo_set_source(cr, path);
  cairo_fill(cr);
  cairo_pattern_destroy(path);
  return s.ToImage();
}

Image Stone(int w, int h) {
  Sketch s(w, h);
  cairo_t* cr = s.cr();
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w * 0.4, h);
  Stop(p, 0.0, 214, 206, 192);
  Stop(p, 1.0, 150, 142, 132);
  FillWith(cr, p);
  return s.ToImage();
}

// Repeats the tile by taking coordinates modulo its size. The tile is read as 3 bytes a pixel,
// which is what ReadBmp produces.
Image Tiled(const Image& tile, int w, int h) {
  Image out;
  out.width = w;
  out.height = h;
  out.channels = 3;
  out.pixels.resize(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < 3; ++k) out.Row(y)[x * 3 + k] = tile.Row(y % tile.height)[(x % tile.width) * 3 + k];
  return out;
}

// Reads 3 bytes a pixel and adds alpha 255, so the picture stays fully opaque.
Image WithAlpha(const Image& rgb) {
  Image out;
  out.width = rgb.width;
  out.height = rgb.height;
  out.channels = 4;
  out.pixels.reserve(static_cast<std::size_t>(rgb.width) * rgb.height * 4);
  for (std::size_t i = 0; i < rgb.pixels.size(); i += 3) {
    out.pixels.insert(out.pixels.end(), {rgb.pixels[i], rgb.pixels[i + 1], rgb.pixels[i + 2], 255});
  }
  return out;
}

}  // namespace

Image PaperTile(const InputFolders& folders) { return ReadBmp(folders.artwork + "/117.bmp"); }

Image MakeInput(const RenderRequest& request, const InputFolders& folders) {
  const bool sized = request.atWidth > 0;
  const int w = sized ? request.atWidth : kDefaultWidth, h = sized ? request.atHeight : kDefaultHeight;
  Image image;
  if (request.input == "coffee" || request.input == "chelsea") {
    // An unsized request passes 0 x 0, so Photograph returns the photo at its own size.
    image = Photograph(folders.samples + "/" + request.input + ".png", sized ? w : 0, sized ? h : 0);
  } else if (request.input == "gradient") {
    image = Gradient(w, h);
  } else if (request.input == "grid") {
    image = Grid(w, h);
  } else if (request.input == "text") {
    image = Lettering(w, h, request.text);
  } else if (request.input == "title") {
    image = Title(w, h, request.text);
  } else if (request.input == "dusk") {
    image = Dusk(w, h);
  } else if (request.input == "stone") {
    image = Stone(w, h);
  } else if (request.input == "paper") {
    image = Tiled(PaperTile(folders), w, h);
  } else {
    throw std::invalid_argument("unknown input picture " + request.input);
  }
  return request.alpha ? WithAlpha(image) : image;
}

}  // namespace helpdocs
