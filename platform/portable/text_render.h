#pragma once
// Text of the portable build, drawn with FreeType from the DejaVu Sans font
// that the module carries among its resources (type "TTF", name
// "DEJAVU_SANS"), so that pictures of dialogs are the same on every machine.
// Every face name is drawn with it, scaled so that a line is the requested
// pixel height and narrowed so that a dialog laid out for the Windows font
// ("MS Sans Serif" 13 px: about 5 to 6 pixels per character) still fits.
// Grey levels of the glyphs' coverage are blended onto the surface.

#include <string_view>

#include "corvane/platform/surface.h"

namespace corvane::platform::portable {

void DrawTextOnto(Surface& surface, int x, int y, std::string_view text, const FontSpec& font,
                  Colour colour);
Size MeasureTextExtent(std::string_view text, const FontSpec& font);

// Where the font came from: "resource", "file" (the system's copy, used only
// when the module carries none) or "none" (text is measured but not drawn).
const char* FontSource();

}  // namespace corvane::platform::portable
