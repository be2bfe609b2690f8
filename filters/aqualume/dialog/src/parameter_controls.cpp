#include "parameter_controls.h"

#include "corvane/aqualume/dialog_layout.h"
#include "corvane/kit/colour_selector.h"
#include "corvane/kit/selector.h"
#include "corvane/kit/slider.h"

namespace corvane::aqualume {

namespace {

using kit::AddControl;
using kit::PackPlacement;
using platform::Rect;
using platform::Size;

std::uint32_t Packed(kit::Placement p) { return PackPlacement(p.x, p.y); }

// A slider's track is as long as its range: 198 pixels for a placement, 100
// for a percentage, 50 by 50 for a pad.
kit::Control* AddSlider(kit::DialogContext& c, const ParameterRow& row, const ParameterPlace& place) {
  const int length = row.range.high;
  Size track{length, 0};
  if (row.kind == ControlKind::kVerticalSlider) track = {0, length};
  if (row.kind == ControlKind::kPad) track = {length, length};
  return AddControl<kit::Slider>(c, place.picture, place.at, track, place.style, Packed(place.readout), place.label,
                                 Packed(place.labelAt), place.hint, place.notification);
}

// Shape selectors open the grid of the waveshape sheet and show their shape's
// number. The strips (spirality, visibility, check boxes) are momentary: a
// press shows the odd cell after the state, the release steps on; a toggle's
// last cell is the pressed look of "on".
kit::Control* AddSelector(kit::DialogContext& c, const ParameterRow& row, const ParameterPlace& place) {
  const int x = place.at.x, y = place.at.y;
  if (place.picture == kWaveshapeSheet) {
    return AddControl<kit::Selector>(c, Rect{x, y, x + kit::kGalleryCell, y + kit::kGalleryCell}, place.picture,
                                     Packed(place.readout), place.label, row.range.low, row.range.high, place.hint,
                                     place.notification, kit::kSelectorGallery);
  }
  const int lastCell = row.kind == ControlKind::kToggle ? row.range.high + 1 : row.range.high;
  const Size area = *place.label != '\0' ? kLabelledToggleArea : Size{0, 0};
  return AddControl<kit::Selector>(c, Rect{x, y, x + area.width, y + area.height}, place.picture,
                                   Packed(place.labelAt), place.label, row.range.low, -lastCell, place.hint,
                                   place.notification, 0u);
}

}  // namespace

void AddParameterControls(kit::DialogContext& context) {
  for (const ParameterRow& row : kAqualumeParameters) {
    const ParameterPlace& place = kParameterPlaces[row.slot];
    kit::Control* control = nullptr;
    switch (row.kind) {
      case ControlKind::kSlider:
      case ControlKind::kVerticalSlider:
      case ControlKind::kRangeSlider:
      case ControlKind::kPad:
        control = AddSlider(context, row, place);
        break;
      case ControlKind::kSelector:
      case ControlKind::kToggle:
        control = AddSelector(context, row, place);
        break;
      case ControlKind::kColour:
        control = AddControl<kit::ColourSelector>(
            context, Rect{place.at.x, place.at.y, place.at.x + kSwatchSize, place.at.y + kSwatchSize},
            place.notification, place.hint);
        break;
      case ControlKind::kHolder:
      case ControlKind::kButton:
        break;
    }
    if (control != nullptr && place.hidden) control->SetShown(false);
  }
}

}  // namespace corvane::aqualume
