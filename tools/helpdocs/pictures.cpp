/*
 * Resamples, flattens and lays out pictures. Scale averages source pixels by area in two passes,
 * first along rows into doubles, then down columns, with the weights from Spans. ScaleToWidth
 * keeps the aspect ratio, and OverPaper blends an RGBA picture onto the paper colour. Strip sets
 * panels side by side at the first panel's height, with outlines and centred captions drawn by
 * Cairo.
 */
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "lettering.h"

namespace helpdocs {

namespace {

// Weights of the source cells that the output cell [i, i + 1) covers, scaled
// by `ratio` source cells per output cell.
struct Span {
  int first;
  std::vector<double> weights;
};

// Each output cell takes the overlap of its interval with the source cells, normalised to sum to
// 1. Scaling 5 cells to 2 gives 0.4, 0.4, 0.2 starting at cell 0 and 0.2, 0.4, 0.4 starting at
// cell 2. Scaling 2 cells to 4 gives a single weight of 1, so enlarging repeats pixels.
std::vector<Span> Spans(int from, int to) {
  std::vector<Span> spans(static_cast<std::size_t>(to));
  const double ratio = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const double begin = i * ratio, end = std::min<double>(from, (i + 1) * ratio);
    int first = static_cast<int>(std::floor(begin));
    first = std::min(first, from - 1);
    Span& span = spans[static_cast<std::size_t>(i)];
    span.first = first;
    double total = 0;
    for (int s = first; s < from && s < end; ++s) {
      const double w = std::min<double>(end, s + 1) - std::max<double>(begin, s);
      span.weights.push_back(w);
      total += w;
    }
    // A span with no overlapping cell takes its whole weight from `first`.
    if (span.weights.empty()) span.weights.push_back(1), total = 1;
    for (double& w : span.weights) w /= total;
  }
  return spans;
}

}  // namespace

Image Scale(const Image& image, int width, int height) {
  if (width == image.width && height == image.height) return image;
  const int c = image.channels;
  const auto across = Spans(image.width, width);
  const auto down = Spans(image.height, height);
  // The horizontal pass keeps doubles so the result is rounded only once, at the end of the
  // vertical pass.
  std::vector<double> rows(static_cast<std::size_t>(image.height) * width * c);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* in = image.Row(y);
    for (int x = 0; x < width; ++x) {
      const Span& span = across[static_cast<std::size_t>(x)];
      for (int k = 0; k < c; ++k) {
        double sum = 0;
        for (std::size_t i = 0; i < span.weights.size(); ++i) sum += span.weights[i] * in[(span.first + i) * c + k];
        rows[(static_cast<std::size_t>(y) * width + x) * c + k] = sum;
      }
    }
  }
  Image out;
  out.width = width;
  out.height = height;
  out.channels = c;
  out.pixels.resize(static_cast<std::size_t>(width) * height * c);
  for (int y = 0; y < height; ++y) {
    const Span& span = down[static_cast<std::size_t>(y)];
    for (int x = 0; x < width * c; ++x) {
      double sum = 0;
      for (std::size_t i = 0; i < span.weights.size(); ++i)
        sum += span.weights[i] * rows[(span.first + i) * width * c + x];
      out.pixels[static_cast<std::size_t>(y) * width * c + x] =
          static_cast<std::uint8_t>(std::clamp(static_cast<int>(sum + 0.5), 0, 255));
    }
  }
  return out;
}

Image ScaleToWidth(const Image& image, int width) {
  // Height follows the aspect ratio, rounded and at least 1: 300 by 200 scaled to width 150 gives
  // height 100.
  const int height = std::max(1, static_cast<int>(std::lround(static_cast<double>(image.height) * width / image.width)));
  return Scale(image, width, height);
}

Image OverPaper(const Image& image) {
  if (image.channels == 3) return image;
  Image out;
  out.width = image.width;
  out.height = image.height;
  out.channels = 3;
  out.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  const int paper[3] = {kPaper.r, kPaper.g, kPaper.b};
  // Each channel is blended with alpha and rounded: colour 255 at alpha 128 over a paper value of
  // 0 gives (32640 + 127) / 255 = 128.
  for (std::size_t i = 0, o = 0; i < image.pixels.size(); i += 4, o += 3) {
    const int a = image.pixels[i + 3];
    for (int k = 0; k < 3; ++k)
      out.pixels[o + k] = static_cast<std::uint8_t>((image.pixels[i + k] * a + paper[k] * (255 - a) + 127) / 255);
  }
  return out;
}

Image Strip(const std::vector<Image>& panels, const std::vector<std::string>& captions) {
  if (panels.empty()) throw std::invalid_argument("a strip needs panels");
  constexpr int kMargin = 6, kGap = 12, kCaption = 22;
  const int height = panels[0].height;
  std::vector<Image> scaled;
  // The width is both margins plus each panel and the gaps between them: panels 100 and 80 wide
  // give 6 + 100 + 12 + 80 + 6 = 204.
  int width = kMargin;
  for (const Image& panel : panels) {
    scaled.push_back(OverPaper(panel.height == height ? panel : ScaleToWidth(panel, panel.width * height / panel.height)));
    width += scaled.back().width + kGap;
  }
  width += kMargin - kGap;
  const bool withCaptions = std::any_of(captions.begin(), captions.end(), [](const auto& c) { return !c.empty(); });
  Sketch sketch(width, kMargin * 2 + height + (withCaptions ? kCaption : 0));
  cairo_t* cr = sketch.cr();
  SetRgb(cr, kPaper.r, kPaper.g, kPaper.b);
  cairo_paint(cr);
  int x = kMargin;
  for (std::size_t i = 0; i < scaled.size(); ++i) {
    const Image& panel = scaled[i];
    SetRgb(cr, kOutline.r, kOutline.g, kOutline.b);
    // A filled rectangle one pixel larger on each side shows as an outline once the panel is
    // painted over it.
    cairo_rectangle(cr, x - 1, kMargin - 1, panel.width + 2, panel.height + 2);
    cairo_fill(cr);
    Sketch copy(panel);
    cairo_set_source_surface(cr, cairo_get_target(copy.cr()), x, kMargin);
    cairo_paint(cr);
    // Captions beyond the panels are ignored and empty ones draw nothing; the caption band is
    // added only when at least one caption is not empty.
    if (i < captions.size() && !captions[i].empty()) {
      SelectFont(cr, Weight::kBook, 13);
      SetRgb(cr, kInk.r, kInk.g, kInk.b);
      const double w = TextWidth(cr, captions[i]);
      cairo_move_to(cr, std::round(x + (panel.width - w) / 2), kMargin + height + 17);
      cairo_show_text(cr, captions[i].c_str());
    }
    x += panel.width + kGap;
  }
  return sketch.ToImage();
}

}  // namespace helpdocs
