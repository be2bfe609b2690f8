/*
 * Draws each table picture onto a fresh canvas of its size: a bitmap's function runs once per
 * cell, translated to x = index × cellWidth and clipped, so every drawing works in cell-local
 * coordinates, while a cursor gets one call as cell 0.
 */
#include "render.h"

namespace artwork {

std::unique_ptr<Canvas> DrawBitmap(const BitmapArt& art) {
  auto canvas = std::make_unique<Canvas>(art.width, art.height);
  cairo_t* cr = canvas->Context();
  const int cellWidth = art.width / art.cells;
  for (int i = 0; i < art.cells; ++i) {
    cairo_save(cr);
    cairo_translate(cr, i * cellWidth, 0);
    cairo_rectangle(cr, 0, 0, cellWidth, art.height);
    cairo_clip(cr);
    art.draw(cr, Cell{i, cellWidth, art.height});
    cairo_restore(cr);
  }
  return canvas;
}

std::unique_ptr<Canvas> DrawCursor(const CursorArt& art) {
  auto canvas = std::make_unique<Canvas>(art.width, art.height);
  art.draw(canvas->Context(), Cell{0, art.width, art.height});
  return canvas;
}

}  // namespace artwork
