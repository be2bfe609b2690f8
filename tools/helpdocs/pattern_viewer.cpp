/*
 * Draws a picture of the pattern viewer. It loads the pattern library from the plugin's folder and
 * places the thumbnails of up to 100 entries in a 10-column grid of 46-pixel cells. The grid sits
 * inside an etched frame on the paper colour, with the usage line printed below it.
 */
#include "pattern_viewer.h"

#include <algorithm>

#include "corvane/tessaform/patterns/pattern_library.h"
#include "lettering.h"
#include "pictures.h"

namespace helpdocs {

using corvane::hostapp::Image;

namespace {

constexpr int kColumns = 10, kCell = 46, kOffset = 2;

}  // namespace

Image PatternViewerPage(const std::string& pluginFolder) {
  namespace tf = corvane::tessaform;
  tf::PatternLibrary library;
  tf::LoadPatternLibrary(library, pluginFolder, {}, {});
  const int entries = std::min(library.count(), 100);
  // Rows round up and the picture grows with them: 23 entries give 3 rows and a picture 488 by 196
  // pixels.
  const int rows = (entries + kColumns - 1) / kColumns;
  const int margin = 14;
  const int width = kColumns * kCell + 2 * margin, height = rows * kCell + 2 * margin + 30;

  Sketch sketch(width, height);
  cairo_t* cr = sketch.cr();
  SetRgb(cr, kPaper.r, kPaper.g, kPaper.b);
  cairo_paint(cr);
  // The etched frame around the viewer area.
  cairo_set_line_width(cr, 1);
  // Half-pixel coordinates put Cairo's 1-pixel lines on whole pixels; a lighter copy one pixel
  // lower and to the right gives the etched look.
  const double left = margin - 3.5, top = margin - 3.5, right = width - margin + 2.5, bottom = height - margin + 2.5;
  SetRgb(cr, 150, 140, 128);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_stroke(cr);
  SetRgb(cr, 255, 246, 232);
  cairo_rectangle(cr, left + 1, top + 1, right - left, bottom - top);
  cairo_stroke(cr);

  Image thumb;
  thumb.width = thumb.height = tf::kDisplayThumbnailSide;
  thumb.channels = 3;
  for (int i = 0; i < entries; ++i) {
    const tf::PatternEntry& entry = library.displayed(i);
    if (!entry.valid) continue;
    thumb.pixels.assign(entry.thumbnail.begin(), entry.thumbnail.end());
    // Swaps the first and third byte of each pixel before drawing; invalid entries are skipped and
    // leave their cell blank.
    for (std::size_t p = 0; p < thumb.pixels.size(); p += 3) std::swap(thumb.pixels[p], thumb.pixels[p + 2]);
    Sketch cell(thumb);
    cairo_set_source_surface(cr, cairo_get_target(cell.cr()), margin + (i % kColumns) * kCell + kOffset,
                             margin + (i / kColumns) * kCell + kOffset);
    cairo_paint(cr);
  }
  SelectFont(cr, Weight::kBook, 12);
  SetRgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_move_to(cr, margin + 20, margin + rows * kCell + 18);
  cairo_show_text(cr, "Left click to select a pattern. Right click to edit.");
  return sketch.ToImage();
}

}  // namespace helpdocs
