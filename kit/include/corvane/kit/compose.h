#pragma once
// How controls compose what they draw: the background restored under a part,
// parts built on the dialog's off-screen surface and copied to the screen in
// one block (so the background never flickers through), and the kit's text.

#include <string_view>

#include "corvane/kit/dialog_context.h"
#include "corvane/platform/surface.h"

namespace corvane::kit {

inline constexpr platform::Colour kTextColour = platform::Rgb(0, 0, 0);

// Lays the dialog's background tile over `area` (nothing without a background).
void TileBackground(const DialogContext& context, platform::Surface& surface, const platform::Rect& area);

// Where a part is composed before it goes to `target`: the off-screen surface,
// or `target` itself when the dialog has none.
platform::Surface& ComposeSurface(const DialogContext& context, platform::Surface& target);
// Copies `area` of the composing surface to `target` (nothing when they are
// the same surface).
void PresentComposed(const DialogContext& context, platform::Surface& target, const platform::Rect& area);

// Text in the dialog's normal font (or `font`), black unless told otherwise.
void WriteKitText(const DialogContext& context, platform::Surface& surface, int x, int y, std::string_view text);

// Writes text over its own background: the text's box is tiled on the
// composing surface, the text written there and the box copied to `target`.
// Anti-aliased text written over itself grows darker with every redraw; this
// keeps a label the same however often its control is redrawn. Returns the box.
platform::Rect WriteOverBackground(const DialogContext& context, platform::Surface& target, int x, int y,
                                   std::string_view text, const platform::FontSpec& font,
                                   platform::Colour colour = kTextColour);

}  // namespace corvane::kit
