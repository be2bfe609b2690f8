#pragma once
// GDI fonts made from font descriptions. The few fonts the dialogs use are
// created once and kept until the module unloads (a plug-in leaves no font
// behind in its host); any further ones live for one drawing call.
#include <windows.h>

#include "corvane/platform/surface.h"

namespace corvane::platform::win32 {

// Selects the font for `spec` into a device context for the lifetime of this
// object and restores the context's previous font afterwards, so a cached
// font is never left selected when the cache deletes it.
class SelectedFont {
 public:
  SelectedFont(HDC dc, const FontSpec& spec);
  ~SelectedFont();
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
  HFONT owned_ = nullptr;  // a font beyond the cache's room, deleted afterwards
};

}  // namespace corvane::platform::win32
