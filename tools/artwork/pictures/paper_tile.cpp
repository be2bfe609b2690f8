// 117: the background tile, a light beige paper. Everything in it repeats
// with the tile's size (grain per pixel, cloudiness from whole waves across
// the tile, fibres drawn again one tile over where they cross an edge), so
// tiles laid edge to edge show no joins. Its average is the panel colour.
#include <cmath>
#include <vector>

#include "../paint.h"
#include "pictures.h"

namespace artwork {

namespace {

struct Field {
  int w, h;
  std::vector<double> v;
  double& At(int x, int y) { return v[static_cast<size_t>(((y % h + h) % h) * w + ((x % w + w) % w))]; }
};

// Fine grain: white noise softened a little with its neighbours (wrapping).
void AddGrain(Field& f, Random& random, double amount) {
  Field noise{f.w, f.h, std::vector<double>(f.v.size())};
  for (double& n : noise.v) n = random.Uniform(-1, 1);
  for (int y = 0; y < f.h; ++y) {
    for (int x = 0; x < f.w; ++x) {
      double s = 0.5 * noise.At(x, y) +
                 0.125 * (noise.At(x - 1, y) + noise.At(x + 1, y) + noise.At(x, y - 1) + noise.At(x, y + 1));
      f.At(x, y) += s * amount;
    }
  }
}

// Cloudiness: a few waves with whole numbers of periods across the tile.
void AddClouds(Field& f, Random& random, double amount) {
  for (int k = 0; k < 9; ++k) {
    int fx = random.Below(4);
    int fy = random.Below(4) + (fx == 0 ? 1 : 0);
    double phase = random.Uniform(0, 2 * M_PI);
    double a = amount * random.Uniform(0.4, 1.0) / std::sqrt(1.0 + fx * fx + fy * fy);
    for (int y = 0; y < f.h; ++y) {
      for (int x = 0; x < f.w; ++x) {
        f.At(x, y) += a * std::cos(2 * M_PI * (fx * x / double(f.w) + fy * y / double(f.h)) + phase);
      }
    }
  }
}

// Fibres: short, slightly bent hairlines, lighter or darker than the paper.
// Drawn into a coverage mask nine times (the tile and its neighbours) so
// that a fibre leaving one edge comes back in at the other.
void AddFibres(Field& f, Random& random, int count, double amount) {
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, f.w, f.h);
  cairo_t* cr = cairo_create(mask);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    double x = random.Uniform(0, f.w), y = random.Uniform(0, f.h);
    double angle = random.Uniform(0, M_PI), length = random.Uniform(4, 11);
    double bend = random.Uniform(-2, 2);
    double dx = std::cos(angle) * length, dy = std::sin(angle) * length;
    bool light = random.Below(2) != 0;
    double strength = random.Uniform(0.35, 1.0);
    // Red channel carries the light fibres, green the dark ones.
    cairo_set_source_rgba(cr, light ? strength : 0, light ? 0 : strength, 0, 1);
    cairo_set_line_width(cr, random.Uniform(0.45, 0.8));
    for (int oy = -1; oy <= 1; ++oy) {
      for (int ox = -1; ox <= 1; ++ox) {
        double sx = x + ox * f.w, sy = y + oy * f.h;
        cairo_move_to(cr, sx, sy);
        cairo_curve_to(cr, sx + dx / 3 - dy / length * bend, sy + dy / 3 + dx / length * bend,
                       sx + 2 * dx / 3 - dy / length * bend, sy + 2 * dy / 3 + dx / length * bend,
                       sx + dx, sy + dy);
        cairo_stroke(cr);
      }
    }
  }
  cairo_destroy(cr);
  cairo_surface_flush(mask);
  const unsigned char* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  for (int y = 0; y < f.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < f.w; ++x) {
      double lightness = ((row[x] >> 16) & 0xFF) / 255.0;
      double darkness = ((row[x] >> 8) & 0xFF) / 255.0;
      f.At(x, y) += amount * (lightness - 0.8 * darkness);
    }
  }
  cairo_surface_destroy(mask);
}

}  // namespace

void DrawPaperTile(cairo_t* cr, const Cell& cell) {
  Field f{cell.width, cell.height, std::vector<double>(static_cast<size_t>(cell.width) * cell.height)};
  Random random(0x70A9E7);
  AddClouds(f, random, 1.6);
  AddGrain(f, random, 3.6);
  AddFibres(f, random, 40, 3.0);

  double mean = 0;
  for (double v : f.v) mean += v;
  mean /= static_cast<double>(f.v.size());

  // Lighter parts lean to cream, darker ones to warm brown, as paper does.
  cairo_surface_t* target = cairo_get_target(cr);
  cairo_surface_flush(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  for (int y = 0; y < cell.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < cell.width; ++x) {
      double d = f.At(x, y) - mean;
      auto channel = [d](int base, double weight) {
        long v = std::lround(base + d * weight);
        return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v);
      };
      row[x] = 0xFF000000u | channel(kPaper.r, 0.9) << 16 | channel(kPaper.g, 1.0) << 8 |
               channel(kPaper.b, 1.12);
    }
  }
  cairo_surface_mark_dirty(target);
}

}  // namespace artwork
