#include "win32/ui/font_cache.h"

#include <vector>

namespace corvane::platform::win32 {
namespace {

HFONT CreateFontFor(const FontSpec& spec) {
  // A positive height asks for the line (cell) height in pixels, as the
  // portable text does: "MS Sans Serif" at 13 is the dialogs' 8-point face,
  // and a stand-in face with more internal leading keeps its glyphs inside
  // the value boxes instead of drawing them lower and larger.
  return CreateFontA(spec.pixelHeight, 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, FALSE,
                     spec.underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                     spec.face.c_str());
}

class FontCache {
 public:
  // Dialogs use two or three fonts; the room is generous.
  static constexpr size_t kRoom = 16;

  ~FontCache() {
    for (const Entry& entry : entries_) DeleteObject(entry.font);
  }

  // The cached font, or null when the cache is full or the font cannot be made.
  HFONT Find(const FontSpec& spec) {
    for (const Entry& entry : entries_) {
      if (entry.spec == spec) return entry.font;
    }
    if (entries_.size() >= kRoom) return nullptr;
    HFONT font = CreateFontFor(spec);
    if (font != nullptr) entries_.push_back({spec, font});
    return font;
  }

 private:
  struct Entry {
    FontSpec spec;
    HFONT font;
  };
  std::vector<Entry> entries_;
};

// Destroyed when the module unloads, with every font it made.
FontCache g_fonts;

}  // namespace

SelectedFont::SelectedFont(HDC dc, const FontSpec& spec) : dc_(dc) {
  HFONT font = g_fonts.Find(spec);
  if (font == nullptr) font = owned_ = CreateFontFor(spec);
  if (font == nullptr) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  previous_ = SelectObject(dc_, font);
}

SelectedFont::~SelectedFont() {
  if (previous_ != nullptr && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
  if (owned_ != nullptr) DeleteObject(owned_);
}

}  // namespace corvane::platform::win32
