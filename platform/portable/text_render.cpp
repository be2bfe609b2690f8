/*
 * Draws and measures text with one FreeType face, loaded from the module's resources or else from
 * a system file. A process-wide engine holds the face, sets its size per request, and caches each
 * rendered glyph's coverage bitmap by pixel height, boldness and character. Text bytes are read as
 * Windows-1252, and control characters are skipped. Drawing blends each glyph's coverage into the
 * surface's pixels around a shared baseline, while measuring only adds up advances. With no face,
 * measuring falls back to a fixed width per character and drawing leaves the surface untouched.
 */
#include "portable/text_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "corvane/platform/resources.h"
#include "portable/ui/windows1252.h"

namespace corvane::platform::portable {
namespace {

// Used only when the module carries no font of its own (a test program).
constexpr const char* kFallbackFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Glyphs are narrowed to this share of their width (in 1/1000): DejaVu Sans is
// a wide face, and the dialogs are laid out for a narrow one.
constexpr int kWidthPerMille = 850;

// One rendered glyph: an 8-bit coverage bitmap of width by rows, stored row after row with no
// padding, plus its placement. A glyph that failed to load or render stays all zero, so it draws
// nothing and advances nothing.
struct Glyph {
  int left = 0;     // from the pen position to the bitmap's first column
  int top = 0;      // from the baseline up to the bitmap's first row
  int width = 0;
  int rows = 0;
  int advance = 0;  // whole pixels
  std::vector<uint8_t> coverage;
};

struct SizeMetrics {
  int ascent = 0;  // baseline below the top of the line
  int underlineOffset = 0;
};

// Owns the FreeType library and face. Copying is deleted because the destructor frees both. The
// face reads the font bytes in place, so the resource span or fileBytes_ must live as long as the
// face.
class FontEngine {
 public:
  FontEngine() {
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      return;
    }
    std::span<const uint8_t> bytes;
    ResourceModule self = ResourceModule::Self();
    if (auto carried = self.Load(ResourceId("TTF"), ResourceId("DEJAVU_SANS")); carried && !carried->empty()) {
      bytes = *carried;
      source_ = "resource";
    } else if (ReadFile(kFallbackFontFile)) {
      bytes = fileBytes_;
      source_ = "file";
    }
    // Missing bytes or a face that FreeType rejects leave the engine not ready, and its source is
    // reported as "none".
    if (bytes.empty() ||
        FT_New_Memory_Face(library_, bytes.data(), FT_Long(bytes.size()), 0, &face_) != 0) {
      face_ = nullptr;
      source_ = "none";
    }
  }
  ~FontEngine() {
    if (face_ != nullptr) FT_Done_Face(face_);
    if (library_ != nullptr) FT_Done_FreeType(library_);
  }
  FontEngine(const FontEngine&) = delete;
  FontEngine& operator=(const FontEngine&) = delete;

  bool Ready() const { return face_ != nullptr; }
  const char* Source() const { return source_; }

  SizeMetrics Metrics(int pixelHeight) {
    SizeMetrics metrics;
    if (!Ready()) {
      // Without a face, the baseline goes four fifths of the way down the line.
      metrics.ascent = pixelHeight * 4 / 5;
      return metrics;
    }
    long lineUnits = long(face_->ascender) - long(face_->descender);
    if (lineUnits <= 0) lineUnits = face_->units_per_EM;
    // Ascent is the ascender's share of the line, rounded. Example: with an ascender of 800 and a
    // descender of -200, a 13-pixel line gives (13*800+500)/1000 = 10.
    metrics.ascent = int((long(pixelHeight) * face_->ascender + lineUnits / 2) / lineUnits);
    metrics.underlineOffset = 1;
    return metrics;
  }

  const Glyph* GlyphFor(char32_t character, int pixelHeight, bool bold) {
    auto key = std::make_tuple(pixelHeight, bold, character);
    auto found = cache_.find(key);
    if (found != cache_.end()) return &found->second;
    // The entry is created before rendering, so any failure below caches an empty glyph and the
    // character is never tried again. std::map nodes do not move, so returned pointers stay valid
    // as later glyphs are added.
    Glyph& glyph = cache_[key];
    if (!Ready() || !SelectSize(pixelHeight)) return &glyph;
    FT_UInt index = FT_Get_Char_Index(face_, character);
    if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_LIGHT) != 0) return &glyph;
    if (bold) FT_GlyphSlot_Embolden(face_->glyph);
    if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0) return &glyph;
    FT_GlyphSlot slot = face_->glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = int(slot->bitmap.width);
    glyph.rows = int(slot->bitmap.rows);
    // FreeType advances are in 1/64 pixel; adding 32 before shifting rounds to the nearest whole
    // pixel.
    glyph.advance = int((slot->advance.x + 32) >> 6);
    glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.rows));
    for (int row = 0; row < glyph.rows; ++row) {
      // pitch is the byte stride between FreeType rows and can exceed width, so each row is copied
      // on its own into the packed coverage.
      const unsigned char* source = slot->bitmap.buffer + ptrdiff_t(row) * slot->bitmap.pitch;
      std::copy(source, source + glyph.width, glyph.coverage.begin() + ptrdiff_t(row) * glyph.width);
    }
    return &glyph;
  }

 private:
  bool ReadFile(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + count);
    std::fclose(file);
    fileBytes_ = std::move(bytes);
    return !fileBytes_.empty();
  }

  // The face holds one size at a time; currentSize_ avoids resetting it when the height repeats.
  bool SelectSize(int pixelHeight) {
    if (pixelHeight == currentSize_) return true;
    // The em square that makes ascender plus descender one line of pixelHeight.
    long lineUnits = long(face_->ascender) - long(face_->descender);
    if (lineUnits <= 0) lineUnits = face_->units_per_EM;
    // The em size is in 1/64 points, and at 72 dpi a point is a pixel. Example: with 1000 units
    // per em and a 1000-unit line, 13 px gives 832, and the width becomes (832*850+500)/1000 =
    // 707.
    long emHeight = (long(pixelHeight) * 64 * face_->units_per_EM + lineUnits / 2) / lineUnits;
    long emWidth = (emHeight * kWidthPerMille + 500) / 1000;
    if (FT_Set_Char_Size(face_, emWidth, emHeight, 72, 72) != 0) return false;
    currentSize_ = pixelHeight;
    return true;
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  std::vector<uint8_t> fileBytes_;
  const char* source_ = "none";
  int currentSize_ = 0;
  std::map<std::tuple<int, bool, char32_t>, Glyph> cache_;
};

FontEngine& Engine() {
  // Built on first use and kept until the program exits; every call shares its face, current size
  // and cache.
  static FontEngine engine;
  return engine;
}

// The height is clamped to 1..400 pixels, which bounds the sizes the cache can hold.
int UsableHeight(const FontSpec& font) { return std::clamp(font.pixelHeight, 1, 400); }

bool Printable(char32_t c) { return c >= 0x20 && c != 0x7F; }

}  // namespace

void DrawTextOnto(Surface& surface, int x, int y, std::string_view text, const FontSpec& font, Colour colour) {
  FontEngine& engine = Engine();
  int height = UsableHeight(font);
  SizeMetrics metrics = engine.Metrics(height);
  int baseline = y + metrics.ascent;
  int pen = x;
  // Channels are listed blue, green, red, the byte order that the blend below writes at three
  // bytes per pixel.
  const int fg[3] = {BlueOf(colour), GreenOf(colour), RedOf(colour)};
  for (char byte : text) {
    char32_t c = FromWindows1252(uint8_t(byte));
    if (!Printable(c)) continue;
    const Glyph* glyph = engine.GlyphFor(c, height, font.bold);
    for (int row = 0; row < glyph->rows; ++row) {
      int sy = baseline - glyph->top + row;
      if (sy < 0 || sy >= surface.Height()) continue;
      uint8_t* line = surface.Row(sy);
      for (int column = 0; column < glyph->width; ++column) {
        int sx = pen + glyph->left + column;
        if (sx < 0 || sx >= surface.Width()) continue;
        int a = glyph->coverage[size_t(row) * size_t(glyph->width) + size_t(column)];
        if (a == 0) continue;
        uint8_t* p = line + sx * 3;
        // Blends coverage a as a rounded weighted average. Example: white 255 under black text
        // with a = 128 gives (255*127+127)/255 = 127.
        for (int k = 0; k < 3; ++k) p[k] = uint8_t((p[k] * (255 - a) + fg[k] * a + 127) / 255);
      }
    }
    pen += glyph->advance;
  }
  // One pixel row under the drawn span, from x to the final pen position, drawn only when
  // something advanced the pen.
  if (font.underline && pen > x) {
    int underline = baseline + metrics.underlineOffset;
    surface.Fill({x, underline, pen, underline + 1}, colour);
  }
}

Size MeasureTextExtent(std::string_view text, const FontSpec& font) {
  FontEngine& engine = Engine();
  int height = UsableHeight(font);
  int width = 0;
  for (char byte : text) {
    char32_t c = FromWindows1252(uint8_t(byte));
    if (!Printable(c)) continue;
    // Without a face each character counts height*5/13 pixels, which is 5 at 13 px.
    width += engine.Ready() ? engine.GlyphFor(c, height, font.bold)->advance : height * 5 / 13;
  }
  return {width, height};
}

const char* FontSource() { return Engine().Source(); }

}  // namespace corvane::platform::portable
