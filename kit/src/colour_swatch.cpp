/*
 * Reads colours and transparency from the dialog's ColourHost, with defaults when there is none,
 * and draws a labelled, framed colour swatch.
 */
#include "colour_swatch.h"

#include "corvane/kit/colour_host.h"
#include "corvane/kit/compose.h"
#include "corvane/kit/line_primitives.h"

namespace corvane::kit {

bool ImageHasAlpha(const DialogContext& context) {
  // An image counts as having alpha only when it has more than three planes.
  return context.colours != nullptr && context.colours->PlaneCount() > 3;
}

platform::Colour HostForeground(const DialogContext& context) {
  return context.colours != nullptr ? context.colours->ForegroundColour() : platform::Rgb(0, 0, 0);
}

platform::Colour HostBackground(const DialogContext& context) {
  return context.colours != nullptr ? context.colours->BackgroundColour() : platform::Rgb(255, 255, 255);
}

void DrawColourSwatch(const DialogContext& context, platform::Surface& surface, const platform::Rect& swatch,
                      uint32_t colour, int dx, int dy, std::string_view text) {
  WriteKitText(context, surface, dx, dy, text);
  const platform::Rect field = swatch.Offset(dx, dy);
  // Any nonzero top byte counts as opaque.
  const bool opaque = (colour >> 24) != 0;
  if (opaque || ImageHasAlpha(context)) {
    const platform::Colour light = platform::Rgb(255, 255, 255), grey = platform::Rgb(192, 192, 192);
    for (int y = field.top; y < field.bottom; ++y) {
      for (int x = field.left; x < field.right; ++x) {
        const int row = y - field.top, column = x - field.left;
        // The squares are 4 pixels on a side: row 5, column 9 gives 1 + 2 = 3, which is odd, so
        // white; row 0, column 0 is grey.
        const platform::Colour checker = (row / 4 + column / 4) % 2 != 0 ? light : grey;
        surface.SetPixel(x, y, opaque ? colour & 0xFFFFFF : checker);
      }
    }
  } else {
    // This branch is reached only for a transparent colour on an image without alpha.
    WriteKitText(context, surface, field.left, field.top, "NA");
  }
  SunkenFrame(surface, field.left, field.top, field.right, field.bottom);
}

}  // namespace corvane::kit
