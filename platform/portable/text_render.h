#pragma once
// Text of the portable build, drawn with FreeType from the DejaVu Sans font
// that the module carries among its resources, so that pictures of dialogs
// are the same on every machine.

#include <string_view>

#include "corvane/platform/surface.h"

namespace corvane::platform::portable {

void DrawTextOnto(Surface& surface, int x, int y, std::string_view text, const FontSpec& font,
                  Colour colour);
Size MeasureTextExtent(std::string_view text, const FontSpec& font);

}  // namespace corvane::platform::portable
