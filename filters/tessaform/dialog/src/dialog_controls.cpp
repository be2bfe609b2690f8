/*
 * Builds Tessaform's controls on the main dialog and files them in DialogControls.
 * CreateParameterControls walks every slot in order: a slot with a row in kSliders becomes a
 * slider, a fixed set of others get selectors, buttons or toggles, and from kPatternId on each
 * control made joins controls.parameters. CreateCommandButtons adds the page buttons, the group
 * reset and random buttons, a caption, the shared common controls and the two panes.
 * CreateEditControls collects the edit mode's buttons and thumbnail controls in
 * controls.editControls.
 */
#include "dialog_controls.h"

#include <iterator>

#include "corvane/kit/colour_selector.h"
#include "corvane/kit/compose.h"
#include "corvane/kit/placement.h"
#include "corvane/tessaform/tessaform_params.h"
#include "pattern_pane.h"
#include "viewer_pane.h"

namespace corvane::tessaform {

namespace {

using kit::PackPlacement;
using platform::Point;
using platform::Rect;
using platform::Size;

// Picture numbers passed to the kit controls; kThumb is the first argument of every slider made
// here.
constexpr std::uint32_t kThumb = 121;
constexpr std::uint32_t kCheckBox = 128;
constexpr std::uint32_t kInvertPicture = 219;
constexpr std::uint32_t kPlacementPicture = 220;
constexpr std::uint32_t kDeformationModePicture = 231;
constexpr std::uint32_t kGroupReset = 213;
constexpr std::uint32_t kResetAllPicture = 222;
constexpr std::uint32_t kSmallDie = 212;

// Short names for the slider style bits, combined with | in the rows below.
constexpr std::uint32_t kCentred = kit::Slider::kCentred;
constexpr std::uint32_t kBoxed = kit::Slider::kBoxed;
constexpr std::uint32_t kNoReset = kit::Slider::kNoReset;
constexpr std::uint32_t kInverted = kit::Slider::kInverted;
constexpr std::uint32_t kRange = kit::Slider::kRange;

// One slider's arguments in the order kit::Slider takes them; AddSlider passes them through,
// packing the two placements.
struct SliderRow {
  int slot;
  Point origin;
  Size length;  // (n, 0) horizontal, (0, n) vertical, (50, 50) a pad
  std::uint32_t style;
  kit::Placement value;  // {0, 0}: no value text
  const char* label;
  kit::Placement labelAt;
  const char* hint;
  // kChanged for most rows; the scaling row sends kCommandScalingMoved instead.
  std::int32_t command;
};

constexpr std::int32_t kChanged = kCommandValueChanged;

// Every slider of a parameter, by slot.
constexpr SliderRow kSliders[] = {
    {kShiftVertical, {10, 41}, {0, 198}, kCentred, {-9, 18}, "", {0, 0}, "Texture Shift..Vertical", kChanged},
    {kShiftHorizontal, {41, 10}, {198, 0}, kCentred, {7, 6}, "", {0, 0}, "Texture Shift..Horisontal", kChanged},
    {kScaling, {553, 57}, {100, 0}, kCentred | kBoxed, {-24, 7}, "Scaling", {0, 18},
     "Pattern Scaling, from 1:4 to 4:1", kCommandScalingMoved},
    {kRotation, {553, 81}, {100, 0}, kCentred | kBoxed, {-24, 7}, "Rotate", {0, 18}, "Rotates the Pattern", kChanged},
    {kPatternHue, {697, 45}, {100, 0}, kCentred | kBoxed, {-28, 7}, "h", {110, 7}, "Pattern Hue Correction", kChanged},
    {kPatternSaturation, {697, 57}, {100, 0}, kCentred | kBoxed, {-28, 7}, "s", {110, 7},
     "Pattern Saturation Correction", kChanged},
    {kPatternBrightness, {697, 69}, {100, 0}, kCentred | kBoxed, {-28, 7}, "v", {110, 7},
     "Pattern Brightness Correction", kChanged},
    {kImageHue, {697, 217}, {100, 0}, kCentred | kBoxed, {-28, 7}, "h", {110, 7}, "Image Side Hue", kChanged},
    {kImageSaturation, {697, 229}, {100, 0}, kCentred | kBoxed, {-28, 7}, "s", {110, 7}, "Image Side Saturation",
     kChanged},
    {kImageBrightness, {697, 241}, {100, 0}, kRange | kCentred | kBoxed, {-28, 7}, "v", {110, 7},
     "Image Side Brightness correction", kChanged},
    {kFrameSize, {697, 129}, {100, 0}, kRange | kBoxed | kNoReset, {108, 7}, "Frame size", {25, 18}, "Frame Size",
     kChanged},
    {kTextureSideFuzziness, {757, 181}, {40, 0}, kBoxed, {48, 7}, "Image color", {-38, -18},
     "Texture Side Fuzziness", kChanged},
    {kFrameProportion, {697, 157}, {100, 0}, kCentred | kBoxed, {-28, 7}, "Image", {0, 18},
     "Frame Proportion - image/texture", kChanged},
    {kInnerSideFuzziness, {697, 181}, {40, 0}, kBoxed, {-28, 7}, "Fuzz", {38, 18}, "Inner Side Fuzziness", kChanged},
    {kOpacityLevels, {697, 289}, {100, 0}, kRange | kBoxed | kNoReset, {108, 7}, "Opacity", {32, 18},
     "Opacity Levels slider", kChanged},
    {kOpacityLowFuzziness, {697, 309}, {40, 0}, kCentred | kBoxed, {-28, 7}, "", {40, 18},
     "Opacity Low Level Fuzzness", kChanged},
    {kOpacityHighFuzziness, {757, 309}, {40, 0}, kCentred | kBoxed, {48, 7}, "", {0, 0},
     "Opacity High Level Fuzzness", kChanged},
    {kRelief, {549, 233}, {50, 50}, kCentred | kBoxed, {70, 14}, "Relief", {68, -18},
     "Relief Effect slider (use doubleclick to reset)", kChanged},
    {kPatternBlur, {605, 157}, {50, 0}, kBoxed, {30, 18}, "Blur", {0, 18}, "Pattern Blur", kChanged},
    {kDeformation, {549, 313}, {50, 50}, kCentred | kBoxed, {70, 14}, "Deformation", {90, -18},
     "Deformation Effect slider (use doubleclick to reset)", kChanged},
    {kMeshDisplacement, {569, 393}, {50, 50}, kCentred | kBoxed, {86, 17}, "", {70, -18}, "Mesh Displacement",
     kChanged},
    {kMeshSmoothness, {569, 463}, {50, 0}, kBoxed, {58, 7}, "", {25, 18}, "Mesh Smoothness", kChanged},
    {kNuanceDark, {553, 109}, {50, 0}, kInverted | kBoxed, {-24, 7}, "Nuances", {0, 18}, "Pattern Nuance Dark",
     kChanged},
    {kNuanceBright, {614, 109}, {50, 0}, kBoxed, {55, 7}, "", {27, 18}, "Pattern Nuance Bright", kChanged},
    {kEffectLimiter, {557, 205}, {100, 0}, kRange | kBoxed | kNoReset, {106, 7}, "Limiter", {35, 18},
     "Effect Limiter (relief and nuanses)", kChanged},
    {kPerspective, {533, 421}, {0, 100}, kBoxed, {5, -90}, "", {0, 0}, "Perspective", kChanged},
};

// Linear search of kSliders; the first row with the slot wins, and null means the slot has no
// slider, which sends CreateParameterControls to its switch.
const SliderRow* SliderOf(int slot) {
  for (const SliderRow& row : kSliders) {
    if (row.slot == slot) return &row;
  }
  return nullptr;
}

// A placement left at {} is passed as 0; any other goes through PackPlacement, so a label at (0,
// 18) is still packed.
std::uint32_t Pack(kit::Placement p) { return p == kit::Placement{} ? 0 : PackPlacement(p.x, p.y); }

// Every slider gets the same first argument, kThumb.
kit::Slider* AddSlider(kit::DialogContext& c, const SliderRow& row) {
  return kit::AddControl<kit::Slider>(c, kThumb, row.origin, row.length, row.style, Pack(row.value), row.label,
                                      Pack(row.labelAt), row.hint, row.command);
}

// A two-state switch that shows its press (check boxes and toggles): a strip
// of four cells, momentary.
kit::Selector* AddToggle(kit::DialogContext& c, Point at, std::uint32_t picture, int side, std::uint32_t labelAt,
                         const char* label, const char* hint, std::int32_t command) {
  // The rectangle is a side x side square with its top-left at `at`; the remaining arguments are
  // the same for every toggle.
  return kit::AddControl<kit::Selector>(c, Rect{at.x, at.y, at.x + side, at.y + side}, picture, labelAt, label, 0,
                                        -3, hint, command, 0);
}

kit::BitmapButton* AddButton(kit::DialogContext& c, Point at, std::uint32_t picture, std::int32_t command,
                             const char* hint) {
  // The rectangle has no extent, only a corner at `at`, and the same picture is passed for both
  // picture arguments.
  return kit::AddControl<kit::BitmapButton>(c, Rect{at.x, at.y, at.x, at.y}, picture, picture, command, hint);
}

// A word written over the background. The frame proportion's ends are two of
// them: one label spanning both ends would cover the texture placement switch
// between them with its background.
class Caption : public kit::Control {
 public:
  Caption(kit::DialogContext& context, Point at, const char* text) : Control(context, ""), at_(at), text_(text) {}
  // Returns false for every mouse event, so the caption never takes a click.
  bool HandleMouse(platform::Window, std::uint32_t, std::uintptr_t, std::intptr_t) override { return false; }
  // A visible caption writes its text over the background; a hidden one tiles the background over
  // the text's measured extent, erasing what it drew before.
  void Draw(platform::Surface& surface) override {
    if (IsVisible()) {
      kit::WriteOverBackground(Context(), surface, at_.x, at_.y, text_, Context().normalFont);
      return;
    }
    // Measured with the font it is drawn in, so the tiled area matches the drawn text.
    const auto size = surface.MeasureText(text_, Context().normalFont);
    kit::TileBackground(Context(), surface, {at_.x, at_.y, at_.x + size.width, at_.y + size.height});
  }

 private:
  Point at_;
  // Not owned; the one caller passes a string literal.
  const char* text_;
};

// Five pixels left of a slider's right end, `above` pixels above its track.
Point BesideEnd(int slot, int above) {
  // SliderOf is dereferenced unchecked, so `slot` must have a row in kSliders. For kOpacityLevels,
  // origin (697, 289) and length 100 with above 18 give (792, 271); a negative `above` moves down,
  // as kEffectLimiter with -12 gives (652, 217).
  const SliderRow& row = *SliderOf(slot);
  return {row.origin.x + row.length.width - 5, row.origin.y - above};
}

}  // namespace

// Controls are created in slot order, which is also the order they enter controls.parameters.
void CreateParameterControls(kit::DialogContext& c, DialogControls& controls) {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    kit::Control* control = nullptr;
    // A slider row takes precedence over the switch, so a slot listed in kSliders never reaches a
    // case below.
    if (const SliderRow* row = SliderOf(slot)) {
      kit::Slider* slider = AddSlider(c, *row);
      // Scaling is kept by name as well, besides going into the list.
      if (slot == kScaling) controls.scaling = slider;
      control = slider;
    } else {
      switch (slot) {
        case kPatternId:
          // An empty rectangle, no picture and the kSelectorHolder style.
          controls.patternId = kit::AddControl<kit::Selector>(c, Rect{}, 0, 0, "", 0, 0, "", 0, kit::kSelectorHolder);
          control = controls.patternId;
          break;
        case kPatternSelector:
          controls.patternSelector = AddButton(c, {537, 119}, kPatternSelectorCanvas, kCommandPatternSelector,
                                               "Pattern Selector");
          control = controls.patternSelector;
          break;
        case kOneToOne:
          // A 13-pixel square with its label 18 pixels below; it sends its own command rather than
          // kChanged.
          controls.oneToOne = AddToggle(c, {621, 37}, kCheckBox, 13, PackPlacement(0, 18), "1:1",
                                        "Set Pattern Scale exactly to 1:1 (useful for large images)", kCommandOneToOne);
          control = controls.oneToOne;
          break;
        case kSingleFrame:
          // Sends only kChanged and is not kept by name.
          control = AddToggle(c, {736, 94}, kCheckBox, 13, 0, "", "Single Frame mode", kChanged);
          break;
        case kFrameShape:
          // The shape's number stands in the gap right of the gallery,
          // above the single-frame box.
          control = kit::AddControl<kit::Selector>(c, Rect{697, 81, 723, 107}, kFrameShapeSheet, PackPlacement(28, 0),
                                                   "", 0, 7, "Frame Shape selector", kCommandFrameShape,
                                                   kit::kSelectorGallery);
          break;
        case kTexturePlacement:
          control = AddToggle(c, {741, 137}, kPlacementPicture, 13, 0, "",
                              "Texture Placement inside/outside the Frame", kChanged);
          break;
        case kBackgroundColor:
          // A 10 x 10 swatch with its own command.
          control = kit::AddControl<kit::ColourSelector>(c, Rect{764, 95, 774, 105}, kCommandBackgroundColour,
                                                         "Background Color selector");
          break;
        case kInvertNuances:
          control = AddToggle(c, {602, 89}, kInvertPicture, 13, 0, "", "Invert Nuances (effect of negative)", kChanged);
          break;
        case kDeformationMode:
          // A 20 x 20 selector that sends kChanged.
          control = kit::AddControl<kit::Selector>(c, Rect{619, 331, 639, 351}, kDeformationModePicture, 0, "", 0, 1,
                                                   "Deformation Mode selector", kChanged, 0);
          break;
        default:
          // A slot with no slider row and no case gets no control, and nothing is pushed for it.
          break;
      }
    }
    // Controls of slots below kPatternId are created but left out of the list, and a null control
    // is never pushed.
    if (slot >= kPatternId && control != nullptr) controls.parameters.push_back(control);
  }
}

void CreateCommandButtons(shell::MainDialog& dialog, DialogControls& controls) {
  kit::DialogContext& c = dialog.Context();
  // Kept apart from controls.parameters.
  controls.pageButtons = {AddButton(c, {481, 3}, 224, kCommandPreviousPage, "Previous Page"),
                          AddButton(c, {503, 3}, 225, kCommandNextPage, "Next Page")};
  // The command numbers are literals that must match generator_commands.h: 248 is
  // kCommandResetAll, 249 to 254 the group resets, and 197, 198, 242 and 243 the random commands.
  const struct {
    Point at;
    std::uint32_t picture;
    std::int32_t command;
    const char* hint;
  } kButtons[] = {
      {{803, 325}, kResetAllPicture, 248, "Reset All Settings"},
      {BesideEnd(kOpacityLevels, 18), kGroupReset, 249, "Reset Opacity"},
      {{589, 121}, kGroupReset, 250, "Reset Pattern Settins"},
      {BesideEnd(kPatternHue, 18), kGroupReset, 251, "Reset Pattern Color"},
      {BesideEnd(kFrameSize, 18), kGroupReset, 252, "Reset Frame Settings"},
      {BesideEnd(kImageHue, 18), kGroupReset, 253, "Reset Image Color"},
      {BesideEnd(kEffectLimiter, -12), kGroupReset, 254, "Reset All Effects"},
      {{621, 119}, kSmallDie, 197, "Random Patterns"},
      {{787, 88}, kSmallDie, 198, "Frame Variations"},
      {{621, 223}, kSmallDie, 242, "Variation of Effects"},
      {{787, 248}, kSmallDie, 243, "Color Variations"},
  };
  // Each button joins controls.parameters in table order.
  for (const auto& b : kButtons) controls.parameters.push_back(AddButton(c, b.at, b.picture, b.command, b.hint));
  // Written on its own to the right of the texture placement switch at (741, 137), as the Caption
  // class explains.
  controls.parameters.push_back(kit::AddControl<Caption>(c, Point{766, 139}, "Texture"));

  using shell::CommonControl;
  // The count before the three calls marks where their controls start, so the loop after them
  // lists only what random, undo and redo added, however many controls each adds.
  const int first = c.ControlCount();
  for (CommonControl which : {CommonControl::kRandom, CommonControl::kUndo, CommonControl::kRedo}) {
    dialog.AddCommonControl(which);
  }
  for (int i = first; i < c.ControlCount(); ++i) controls.parameters.push_back(c.ControlAt(i));
  // These common controls are added but kept out of controls.parameters.
  for (CommonControl which : {CommonControl::kCancel, CommonControl::kApply, CommonControl::kHelp,
                              CommonControl::kHomePageLink, CommonControl::kPerformanceMeter, CommonControl::kPreview,
                              CommonControl::kProgressStrip}) {
    dialog.AddCommonControl(which);
  }
  // The panes come last, after all the common controls.
  controls.viewer = kit::AddControl<ViewerPane>(c);
  controls.patternPane = kit::AddControl<PatternPane>(c);
}

void CreateEditControls(kit::DialogContext& c, DialogControls& controls) {
  // Each thumbnail slider's value text is placed 1000 pixels to the right of its track.
  const std::uint32_t outOfSight = PackPlacement(1000, 7);
  // Passed as the label placement of sliders whose label is empty.
  const std::uint32_t noLabel = PackPlacement(124, 7);
  // The five file and collection buttons, pictures 226 to 230, each with its own command.
  controls.editControls = {
      AddButton(c, {635, 81}, 227, kCommandAddPattern, "Add the Pattern to collection. New file will be created."),
      AddButton(c, {635, 108}, 228, kCommandBackToViewer, "Back to Patterns Viewer"),
      AddButton(c, {663, 81}, 226, kCommandRemovePattern, "Remove the Pattern from collection"),
      AddButton(c, {689, 81}, 229, kCommandImportPattern, "Load pattern from disk (Import JPEG file)"),
      AddButton(c, {719, 81}, 230, kCommandExportPattern, "Export the Pattern to JPEG"),
  };
  // A button drawn from the thumbnail canvas that sends kChanged.
  controls.thumbnail = AddButton(c, {561, 81}, kThumbnailCanvas, kChanged, "Thumbnail Preview");
  // Track lengths of 44, 44 and 100 match the 0..44 shift and 0..100 scaling ranges of
  // ThumbnailCut; all three sliders send kCommandThumbnail.
  controls.thumbnailShiftX = kit::AddControl<kit::Slider>(c, kThumb, Point{561, 135}, Size{44, 0}, kCentred | kBoxed,
                                                          outOfSight, "", noLabel, "Thumbnail Shift", kCommandThumbnail);
  controls.thumbnailShiftY = kit::AddControl<kit::Slider>(c, kThumb, Point{615, 81}, Size{0, 44}, kCentred | kBoxed,
                                                          outOfSight, "", noLabel, "Thumbnail Shift", kCommandThumbnail);
  controls.thumbnailScaling = kit::AddControl<kit::Slider>(c, kThumb, Point{636, 135}, Size{100, 0},
                                                           kCentred | kBoxed, outOfSight, "", noLabel,
                                                           "Thumbnail Scaling", kCommandThumbnail);
  // Appended after the five buttons, so editControls holds nine controls: the buttons, the
  // thumbnail, shift X, shift Y, then scaling.
  controls.editControls.insert(controls.editControls.end(),
                               {controls.thumbnail, controls.thumbnailShiftX, controls.thumbnailShiftY,
                                controls.thumbnailScaling});
}

}  // namespace corvane::tessaform
