/*
 * Renders every table picture and cursor and writes PNG previews: contact sheets at 4x and 1x, a
 * composed dialog panel at 1x and 3x, and one 8x sheet per picture. WritePreviews draws each
 * bitmap, flattens it over its backdrop and wraps it as a labelled Item; the unfolded paper tile
 * becomes the background of every sheet. WriteSheet and WritePanel only read the Items, the panel
 * finding them by label. WritePreviews owns every Item surface and the tile and destroys them once
 * all sheets are written.
 */
#include "preview.h"

#include <algorithm>
#include <string>
#include <vector>

#include "paint.h"
#include "render.h"

namespace artwork {

namespace {

// The flattened picture as a Cairo surface; white becomes transparent when
// keyed, as the kit's keyed drawing leaves it out.
cairo_surface_t* ToSurface(const RgbImage& image, bool keyed) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  // Flush before touching raw pixels and mark dirty afterwards, so Cairo sees the direct writes.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < image.height; ++y) {
    // The stride can exceed width × 4, so each row starts y × stride bytes into the buffer.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const Rgb& p = image.At(x, y);
      bool clear = keyed && p == Rgb{255, 255, 255};
      // ARGB32 pixels are 32-bit words; with alpha 0xFF premultiplying changes nothing, so {10,
      // 20, 30} becomes 0xFF0A141E, while keyed pure white becomes 0, fully transparent.
      row[x] = clear ? 0u : (0xFF000000u | (uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

// The label is also the key WritePanel looks pictures up by and, with spaces replaced, the 8x file
// name.
struct Item {
  std::string label;
  cairo_surface_t* surface;
  int width, height;
};

// Nearest filtering turns each source pixel into a sharp zoom × zoom block instead of a blur.
void PaintScaled(cairo_t* cr, cairo_surface_t* s, double x, double y, int zoom) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, zoom, zoom);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
}

bool WriteSheet(const std::string& path, const std::vector<Item>& items, cairo_surface_t* tile,
                int zoom, int sheetWidth) {
  // Flow layout, left to right, rows as high as their tallest picture.
  const int gap = 14 * std::max(1, zoom / 2);
  const int labelHeight = 16;
  struct Place { double x, y; };
  std::vector<Place> places;
  int x = gap, y = gap, rowHeight = 0;
  for (const Item& item : items) {
    int w = item.width * zoom, h = item.height * zoom + labelHeight;
    // A row wraps only when it already holds a picture (x > gap), so a picture wider than the
    // sheet is still placed, running past the edge, rather than looping.
    if (x + w + gap > sheetWidth && x > gap) {
      x = gap;
      y += rowHeight + gap;
      rowHeight = 0;
    }
    places.push_back({static_cast<double>(x), static_cast<double>(y)});
    // Each slot is at least 60 wide so a narrow picture's label has room.
    x += std::max(w, 60) + gap;
    rowHeight = std::max(rowHeight, h);
  }
  const int sheetHeight = y + rowHeight + gap;

  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetWidth, sheetHeight);
  cairo_t* cr = cairo_create(sheet);
  cairo_save(cr);
  // The tile is painted under the same scale, repeated and unfiltered, so the background's pixels
  // match the pictures' size.
  cairo_scale(cr, zoom, zoom);
  cairo_set_source_surface(cr, tile, 0, 0);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  for (size_t i = 0; i < items.size(); ++i) {
    PaintScaled(cr, items[i].surface, places[i].x, places[i].y, zoom);
    SelectFont(cr, FontWeight::kBook, 11);
    SetColour(cr, kInk);
    // The label's baseline sits 12 px below the picture, inside the 16 px each row reserves for
    // it.
    cairo_move_to(cr, places[i].x, places[i].y + items[i].height * zoom + 12);
    cairo_show_text(cr, items[i].label.c_str());
  }
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  return ok;
}

// A strip of dialog as the kit would compose it: the tile, a slider groove
// with its knob, check boxes and toggles with labels, the meter, the buttons.
bool WritePanel(const std::string& path, const std::vector<Item>& items, cairo_surface_t* tile, int zoom) {
  // An unknown label falls back to the first item; WritePreviews only gets here after the tile's
  // item was added, so items is never empty.
  auto find = [&](const std::string& label) -> const Item& {
    for (const Item& item : items) {
      if (item.label == label) return item;
    }
    return items.front();
  };
  const int w = 330, h = 120;
  cairo_surface_t* panel = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(panel);
  cairo_set_source_surface(cr, tile, 0, 0);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
  cairo_paint(cr);
  // With a cell index, the clip keeps one cell at (x, y) and the strip is shifted left by cell ×
  // cellWidth: cell 2 of 13-wide cells put at 152 draws the strip from 126.
  auto put = [&](const std::string& label, int x, int y, int cell = -1, int cellWidth = 0) {
    const Item& item = find(label);
    cairo_save(cr);
    if (cell >= 0) {
      cairo_rectangle(cr, x, y, cellWidth, item.height);
      cairo_clip(cr);
      x -= cell * cellWidth;
    }
    cairo_set_source_surface(cr, item.surface, x, y);
    cairo_paint(cr);
    cairo_restore(cr);
  };
  auto text = [&](const char* t, int x, int y) {
    SelectFont(cr, FontWeight::kBook, 11);
    SetColour(cr, Colour{0, 0, 0});
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, t);
  };
  // Slider groove (the kit's line colours) and its knob.
  const Colour groove[3] = {{82, 6, 6}, {179, 171, 160}, {255, 244, 227}};
  for (int i = 0; i < 3; ++i) {
    SetColour(cr, groove[i]);
    cairo_rectangle(cr, 12, 11 + i, 100, 1);
    cairo_fill(cr);
  }
  // The knob's bead sits on its pixel (4, 4), so putting it at (68, 8) lands the bead at (72, 12),
  // 60 px along the groove on its middle line.
  put("121", 12 + 60 - 4, 12 - 4);
  text("Intensity", 120, 16);
  for (int i = 0; i < 13; ++i) put("131", 180 + i * 12, 10);
  for (int i = 0; i < 4; ++i) {
    // Cells 0 to 3 of the check box strip, taken from its opaque copy.
    put("128 opaque", 12 + i * 70, 30, i, 13);
    text(i < 2 ? "Mask" : "Edges", 30 + i * 70, 41);
  }
  for (int i = 0; i < 4; ++i) put("217", 12 + i * 24, 52, i, 16);
  put("200", 110, 52);
  put("201", 138, 52);
  put("211", 170, 48);
  put("212", 200, 52);
  put("215", 226, 50);
  put("202", 250, 40);
  put("235", 290, 40);
  put("204", 12, 88);
  put("203", 80, 88);
  put("205", 150, 88);
  text("Enter Preset Name:", 210, 102);
  cairo_destroy(cr);

  // The panel is composed at 1x and only then enlarged without filtering, so the 3x panel shows
  // exactly the 1x pixels.
  cairo_surface_t* big = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * zoom, h * zoom);
  cr = cairo_create(big);
  cairo_scale(cr, zoom, zoom);
  cairo_set_source_surface(cr, panel, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png(big, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(big);
  cairo_surface_destroy(panel);
  return ok;
}

}  // namespace

bool WritePreviews(const std::string& folder) {
  std::vector<Item> items;
  cairo_surface_t* tile = nullptr;
  for (const BitmapArt& art : Bitmaps()) {
    auto canvas = DrawBitmap(art);
    RgbImage image = canvas->Flatten(art.backdrop);
    // The tile is kept unkeyed: its white must stay as background, not become transparent.
    if (art.folder == nullptr && art.id == kPaperTileId) tile = ToSurface(image, false);
    // A deliverable's own picture is named with its folder: its id may mean another picture.
    const std::string label = (art.folder ? std::string(art.folder) + " " : std::string()) + std::to_string(art.id);
    items.push_back({label, ToSurface(image, true), art.width, art.height});
    // Paper-backed strips also get an unkeyed copy labelled "… opaque", which the panel uses for
    // the check boxes.
    if (art.backdrop == Backdrop::kPaper) {
      // Strips the kit may copy opaque: show that too.
      items.push_back({label + " opaque", ToSurface(image, false), art.width, art.height});
    }
  }
  for (const CursorArt& art : Cursors()) {
    auto canvas = DrawCursor(art);
    // The cursor is copied to its own surface so the red hot-spot pixel never touches the canvas,
    // which is freed at the end of each pass.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, art.width, art.height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_surface(cr, canvas->Surface(), 0, 0);
    cairo_paint(cr);
    // Mark the hot spot in the preview.
    cairo_set_source_rgba(cr, 1, 0, 0, 0.8);
    cairo_rectangle(cr, art.hotX, art.hotY, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    items.push_back({std::to_string(art.id) + " cursor", s, art.width, art.height});
  }
  // Without the paper tile no sheet has a background, so nothing is written.
  if (!tile) return false;
  // The chained && stops writing at the first failure; every later sheet, including the 8x ones,
  // is skipped.
  bool ok = WriteSheet(folder + "/contact_sheet_4x.png", items, tile, 4, 1400) &&
            WriteSheet(folder + "/actual_size.png", items, tile, 1, 520);
  ok = ok && WritePanel(folder + "/panel_1x.png", items, tile, 1) &&
       WritePanel(folder + "/panel_3x.png", items, tile, 3);
  // Each picture alone at eight times, to judge single pixels.
  for (const Item& item : items) {
    std::string name = item.label;
    std::replace(name.begin(), name.end(), ' ', '_');
    // 240 px beyond the enlarged picture leave room for its label.
    ok = ok && WriteSheet(folder + "/" + name + "_8x.png", {item}, tile, 8, item.width * 8 + 240);
  }
  for (Item& item : items) cairo_surface_destroy(item.surface);
  cairo_surface_destroy(tile);
  return ok;
}

}  // namespace artwork
