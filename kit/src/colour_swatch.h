#pragma once
// Colour fields of the colour selector and its popup, and what they ask of
// the editor through the dialog's ColourHost (with no host: an image without
// transparency, black foreground, white background, no picker).

#include <cstdint>
#include <string_view>

#include "corvane/kit/dialog_context.h"
#include "corvane/platform/surface.h"

namespace corvane::kit {

bool ImageHasAlpha(const DialogContext& context);
platform::Colour HostForeground(const DialogContext& context);
platform::Colour HostBackground(const DialogContext& context);

// Writes `text` (if any) at (dx, dy), then fills `swatch` moved by (dx, dy)
// with `colour` (opacity in the top byte): opaque as itself, transparent as a
// checkerboard of 4 x 4 squares, or, on an image without transparency, a
// transparent colour as the letters "NA". A sunken frame goes around it.
void DrawColourSwatch(const DialogContext& context, platform::Surface& surface, const platform::Rect& swatch,
                      uint32_t colour, int dx, int dy, std::string_view text);

}  // namespace corvane::kit
