#pragma once
// The showcase's sliders and colour selectors: every slider kind and style
// the filters use (plain, centred, inverted, quarter, boxed, groove on the
// track, no reset, ranges, bare, vertical, pads with and without guide lines)
// and the colour selector in each of its modes, with a stand-in for the
// image editor's colours and picker.

#include <cstdint>

#include "corvane/kit/colour_host.h"
#include "corvane/kit/dialog_context.h"
#include "corvane/platform/surface.h"

namespace corvane::showcase {

// What the stand-in editor offers: an image with transparency, its two
// colours, and a picker that always answers kPickerAnswer.
inline constexpr platform::Colour kEditorForeground = platform::Rgb(40, 70, 160);
inline constexpr platform::Colour kEditorBackground = platform::Rgb(250, 236, 190);
inline constexpr platform::Colour kPickerAnswer = platform::Rgb(200, 40, 120);
inline constexpr platform::Colour kOwnColour = platform::Rgb(60, 150, 90);

class ShowcaseColourHost : public kit::ColourHost {
 public:
  int PlaneCount() const override { return 4; }
  platform::Colour ForegroundColour() const override { return kEditorForeground; }
  platform::Colour BackgroundColour() const override { return kEditorBackground; }
  bool HasColourPicker() const override { return true; }
  bool PickColour(platform::Colour& colour) override {
    colour = kPickerAnswer;
    return true;
  }
};

// Where the parts are, relative to the region's top-left corner.
namespace sliders {

inline constexpr platform::Size kRegionSize{372, 412};
inline constexpr int32_t kFirstCommand = 2000;   // the sliders: 2000 to 2017 in creation order
inline constexpr int32_t kColourCommand = 2100;  // the colour selectors: 2100 to 2104
// The first horizontal slider's track (plain, 100 long) and the colour
// swatches: four in a row near the top (their popups open below them) and
// one near the bottom (its popup opens above it).
inline constexpr platform::Point kPlainTrack{62, 40};
inline constexpr platform::Rect kSwatches[] = {
    {216, 36, 228, 48}, {254, 36, 266, 48}, {292, 36, 304, 48}, {330, 36, 342, 48}, {330, 392, 342, 404}};

}  // namespace sliders

// Creates the sliders and colour selectors inside `region` (client pixels);
// the dialog's context gets the stand-in editor unless it has one already.
void AddSliderShowcase(kit::DialogContext& context, platform::Rect region);

}  // namespace corvane::showcase
