/*
 * Fills a region of the dialog with two group frames, the eighteen sliders of kRows and five
 * colour selectors, each with a caption. Every point in the tables is relative to the region and
 * is moved by the region's top-left corner. The sliders get commands from sliders::kFirstCommand
 * upward in table order, and the swatches get commands from sliders::kColourCommand in swatch
 * order. A single static ShowcaseColourHost supplies colours to a context that has none.
 */
#include "showcase_sliders.h"

#include <iterator>
#include <string>
#include <string_view>

#include "corvane/kit/colour_selector.h"
#include "corvane/kit/compose.h"
#include "corvane/kit/group_frame.h"
#include "corvane/kit/placement.h"
#include "corvane/kit/slider.h"

namespace corvane::showcase {

using kit::PackPlacement;
using kit::Slider;
using platform::Point;
using platform::Size;

namespace {

// One thumb picture shared by every slider.
constexpr uint32_t kThumb = 121;

// A word written on the dialog (the swatches carry no caption of their own).
class Caption : public kit::Control {
 public:
  Caption(kit::DialogContext& context, Point at, std::string_view text) : Control(context, ""), at_(at), text_(text) {}
  bool HandleMouse(platform::Window, uint32_t, uintptr_t, intptr_t) override { return false; }
  void Draw(platform::Surface& surface) override {
    // Writes nothing while hidden.
    if (IsVisible()) kit::WriteKitText(Context(), surface, at_.x, at_.y, text_);
  }

 private:
  Point at_;
  std::string text_;
};

struct SliderRow {
  const char* label;
  uint32_t style;
  Point track;  // relative to the region
  // {100, 0} makes a horizontal track, {0, 60} a vertical one, and {50, 50} a pad.
  Size length;
  Point valueText;
  Point labelAt;
  const char* hint;
  // Ranges hold the second thumb's value from bit 9 up and the main value below it: (25 << 9) | 80
  // is 12880. Pads hold their two coordinates 7 bits apart: (35 << 7) | 15 is 4495, which the test
  // reads as (15, 35).
  int32_t value;  // -1: the default position
};

// Short names for the slider style flags, so each row of kRows fits on one line.
constexpr uint32_t C = Slider::kCentred, B = Slider::kBoxed, I = Slider::kInverted, Q = Slider::kQuarter,
                   R = Slider::kRange, N = Slider::kNoReset, L = Slider::kGrooveOnTrack, G = Slider::kGuidedPad,
                   X = Slider::kBare;

// Horizontal rows on the left (label left of the track, value above the
// thumb or boxed right of the track); columns, pads and the colours on the
// right. No two parts overlap: a redraw restores a part's whole area.
constexpr SliderRow kRows[] = {
    {"plain", 0, {62, 40}, {100, 0}, {-9, 17}, {-58, 6}, "Plain: the value follows the thumb", 30},
    {"centred", C, {62, 72}, {100, 0}, {-9, 17}, {-58, 6}, "Centred: counts from the middle", -1},
    {"inverted", I, {62, 104}, {100, 0}, {-9, 17}, {-58, 6}, "Inverted: counts from the end", 70},
    {"cen+inv", C | I, {62, 136}, {100, 0}, {-9, 17}, {-58, 6}, "Centred and inverted", 20},
    {"boxed", C | B, {62, 160}, {100, 0}, {104, 7}, {-58, 6}, "Boxed and centred: markers at the middle", 75},
    {"quarter", Q | B, {62, 182}, {100, 0}, {104, 7}, {-58, 6}, "Boxed, counting from a quarter", -1},
    {"inv box", I | B, {62, 204}, {100, 0}, {104, 7}, {-58, 6}, "Boxed and inverted", 40},
    {"no reset", N | B, {62, 226}, {100, 0}, {104, 7}, {-58, 6}, "A double click does not reset it", 55},
    {"range", R | B | N, {62, 250}, {100, 0}, {108, 7}, {-58, 6}, "Range: two thumbs, boxed", (25 << 9) | 80},
    {"range", R, {62, 286}, {100, 0}, {0, 17}, {-58, 6}, "Range: values follow the thumbs", (30 << 9) | 65},
    {"bare", X | B, {62, 308}, {100, 0}, {104, 7}, {-58, 6}, "Bare: only the value box", 42},
    {"mid", C, {218, 88}, {0, 60}, {8, 6}, {-9, -64}, "Vertical, centred", 40},
    {"box", C | B, {258, 88}, {0, 60}, {-8, 17}, {-9, -64}, "Vertical, boxed", 20},
    {"line", C | B | L, {290, 88}, {0, 60}, {-8, 17}, {-11, -64}, "Vertical, groove on the track", 36},
    {"range", R, {324, 88}, {0, 60}, {8, 6}, {-14, -64}, "Vertical range", (10 << 9) | 45},
    {"pad", C | B, {219, 190}, {50, 50}, {70, 14}, {8, -58}, "Pad, boxed: drag in both directions", (35 << 7) | 15},
    {"plain pad", C, {305, 190}, {50, 50}, {86, 17}, {-2, -58}, "Pad without values", (10 << 7) | 40},
    {"", G | C, {270, 322}, {0, 0}, {0, 0}, {0, 0}, "Pad with guide lines", (40 << 7) | 32},
};

// Frames around the groups, with their captions.
struct FrameRow {
  platform::Rect frame;
  const char* caption;
};
// Frame rectangles are relative to the region, like every other point here.
constexpr FrameRow kFrames[] = {{{0, 14, 198, 324}, "Sliders"}, {{204, 14, 368, 58}, "Colours"}};

// Modes shown by the five swatches, and their captions.
struct SwatchRow {
  const char* caption;
  Point captionAt;
  int32_t value;
};
// Each value holds its mode from bit 24 up (0 to 3) and, for modes 2 and 3, kOwnColour in the bits
// below.
constexpr SwatchRow kSwatchRows[] = {
    {"fore", {212, 20}, 0},
    {"back", {249, 20}, 1 << 24},
    {"own", {289, 20}, int32_t(2u << 24 | kOwnColour)},
    {"clear", {325, 20}, int32_t(3u << 24 | kOwnColour)},
    {"own", {304, 392}, int32_t(2u << 24 | kOwnColour)},
};
// Row i of this table and swatch i of sliders::kSwatches describe the same selector.
static_assert(std::size(kSwatchRows) == std::size(sliders::kSwatches));

}  // namespace

void AddSliderShowcase(kit::DialogContext& context, platform::Rect region) {
  // The host is static so that it outlives this call and the dialog while context.colours still
  // points to it. A host the context already has is left in place.
  static ShowcaseColourHost editor;
  if (context.colours == nullptr) context.colours = &editor;
  // Turns a region-relative point into client pixels.
  const auto at = [&](Point p) { return Point{region.left + p.x, region.top + p.y}; };

  for (const FrameRow& row : kFrames) {
    kit::AddControl<kit::GroupFrame>(context, row.frame.Offset(region.left, region.top), row.caption);
  }
  int32_t command = sliders::kFirstCommand;
  for (const SliderRow& row : kRows) {
    // command++ numbers the sliders 2000 to 2017 in kRows order; the tests find each slider by
    // that offset, for example plain + 4 for the boxed one.
    Slider* slider = kit::AddControl<Slider>(context, kThumb, at(row.track), row.length, row.style,
                                             PackPlacement(row.valueText.x, row.valueText.y), row.label,
                                             PackPlacement(row.labelAt.x, row.labelAt.y), row.hint, command++);
    // A value of -1 leaves the slider at its default position; every packed range and pad value is
    // non-negative, so it is applied.
    if (slider != nullptr && row.value >= 0) slider->SetValue(row.value);
  }
  for (size_t i = 0; i < std::size(kSwatchRows); ++i) {
    const SwatchRow& row = kSwatchRows[i];
    kit::AddControl<Caption>(context, at(row.captionAt), row.caption);
    const platform::Rect swatch = sliders::kSwatches[i].Offset(region.left, region.top);
    // Swatch i reports kColourCommand + i, that is, 2100 to 2104.
    kit::ColourSelector* selector = kit::AddControl<kit::ColourSelector>(
        context, swatch, sliders::kColourCommand + int32_t(i), "Colour: click for the editor's colours or the picker");
    if (selector != nullptr) selector->SetValue(row.value);
  }
}

}  // namespace corvane::showcase
