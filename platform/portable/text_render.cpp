// Placeholder until the FreeType renderer lands: measures with a fixed
// advance and draws nothing.
#include "portable/text_render.h"

namespace corvane::platform::portable {

void DrawTextOnto(Surface&, int, int, std::string_view, const FontSpec&, Colour) {}

Size MeasureTextExtent(std::string_view text, const FontSpec& font) {
  return {int(text.size()) * (font.pixelHeight * 5 / 13), font.pixelHeight};
}

}  // namespace corvane::platform::portable
