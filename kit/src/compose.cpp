/*
 * Drawing helpers built around the dialog's optional off-screen surface. Callers draw on what
 * ComposeSurface returns, which is the off-screen surface when there is one and the target
 * otherwise. PresentComposed then copies the drawn area onto the target. With no off-screen
 * surface, drawing lands directly on the target and presenting does nothing.
 */
#include "corvane/kit/compose.h"

#include "corvane/kit/skin_bitmap.h"

namespace corvane::kit {

void TileBackground(const DialogContext& context, platform::Surface& surface, const platform::Rect& area) {
  // With no background bitmap the area is left as it is.
  if (context.background != nullptr) context.background->FillTiled(surface, area);
}

platform::Surface& ComposeSurface(const DialogContext& context, platform::Surface& target) {
  return context.offscreen != nullptr ? *context.offscreen : target;
}

void PresentComposed(const DialogContext& context, platform::Surface& target, const platform::Rect& area) {
  const platform::Surface& composed = ComposeSurface(context, target);
  // When the composed surface is the target, the drawing is already in place.
  if (&composed == &target || area.IsEmpty()) return;
  const platform::Point corner{area.left, area.top};
  // The same corner is used on both sides because the off-screen surface shares the client
  // coordinates.
  target.CopyFrom(composed, corner, corner, {area.Width(), area.Height()});
}

void WriteKitText(const DialogContext& context, platform::Surface& surface, int x, int y, std::string_view text) {
  if (!text.empty()) surface.WriteText(x, y, text, context.normalFont, kTextColour);
}

platform::Rect WriteOverBackground(const DialogContext& context, platform::Surface& target, int x, int y,
                                   std::string_view text, const platform::FontSpec& font, platform::Colour colour) {
  // Returns the box the text covers, measured on the composed surface; the box is empty when there
  // is no text.
  if (text.empty()) return {};
  platform::Surface& composed = ComposeSurface(context, target);
  const platform::Size size = composed.MeasureText(text, font);
  const platform::Rect box{x, y, x + size.width, y + size.height};
  TileBackground(context, composed, box);
  composed.WriteText(x, y, text, font, colour);
  PresentComposed(context, target, box);
  return box;
}

}  // namespace corvane::kit
