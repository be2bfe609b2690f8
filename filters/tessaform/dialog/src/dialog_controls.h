// The controls of Tessaform's dialog, created in the order of the dialog's
// control table: the parameter controls in slot order (control i edits slot
// i), the command buttons, the shell's common controls, the edit mode's
// controls, and what takes the preview's place in the viewer and the edit
// mode. The pointers are the dialog's; the kit's context owns the controls.
#pragma once

#include <cstdint>
#include <vector>

#include "corvane/kit/bitmap_button.h"
#include "corvane/kit/control.h"
#include "corvane/kit/selector.h"
#include "corvane/kit/slider.h"
#include "corvane/shell/main_dialog.h"

namespace corvane::tessaform {

class ViewerPane;
class PatternPane;

// Commands of the dialog's own buttons and controls.
inline constexpr std::int32_t kCommandPreviousPage = 224;
inline constexpr std::int32_t kCommandNextPage = 225;
inline constexpr std::int32_t kCommandRemovePattern = 226;
inline constexpr std::int32_t kCommandAddPattern = 227;
inline constexpr std::int32_t kCommandBackToViewer = 228;
inline constexpr std::int32_t kCommandImportPattern = 229;
inline constexpr std::int32_t kCommandExportPattern = 230;
inline constexpr std::int32_t kCommandEnterEdit = 108;
inline constexpr std::int32_t kCommandValueChanged = 2000;
inline constexpr std::int32_t kCommandViewerLeftClick = 2001;
inline constexpr std::int32_t kCommandViewerRightClick = 2002;
inline constexpr std::int32_t kCommandViewerHover = 2003;
inline constexpr std::int32_t kCommandViewerLeft = 2004;
inline constexpr std::int32_t kCommandScalingMoved = 2005;
inline constexpr std::int32_t kCommandFrameShape = 2014;
inline constexpr std::int32_t kCommandBackgroundColour = 2020;
inline constexpr std::int32_t kCommandThumbnail = 2100;
inline constexpr std::int32_t kCommandPatternSelector = 2103;
inline constexpr std::int32_t kCommandOneToOne = 2104;

// Canvases the dialog paints itself (ids of no resource: width and height
// are coded in them).
inline constexpr std::uint32_t kPatternSelectorCanvas = 0x802C842C;  // 44 x 44
inline constexpr std::uint32_t kThumbnailCanvas = 0x802C942C;        // 44 x 44
inline constexpr std::uint32_t kFrameShapeSheet = 0x80348068;        // 104 x 52

// The name field of the edit mode (from the dialog template), in place and
// out of sight.
inline constexpr int kNameFieldId = 1036;
inline constexpr platform::Rect kNameFieldPlace{561, 161, 711, 181};
inline constexpr platform::Rect kNameFieldAway{561, 1161, 711, 1181};

struct DialogControls {
  // Parameter controls worth a name.
  kit::Selector* patternId = nullptr;
  kit::BitmapButton* patternSelector = nullptr;
  kit::Selector* oneToOne = nullptr;
  kit::Slider* scaling = nullptr;
  // Groups whose visibility follows the mode.
  std::vector<kit::Control*> parameters;    // slots 2 on, and the group, random, undo and redo buttons
  std::vector<kit::Control*> pageButtons;
  std::vector<kit::Control*> editControls;
  // The edit mode's own.
  kit::BitmapButton* thumbnail = nullptr;
  kit::Slider* thumbnailShiftX = nullptr;
  kit::Slider* thumbnailShiftY = nullptr;
  kit::Slider* thumbnailScaling = nullptr;
  ViewerPane* viewer = nullptr;
  PatternPane* patternPane = nullptr;
};

// The parameter controls, slots 0 to 34.
void CreateParameterControls(kit::DialogContext& context, DialogControls& controls);
// Everything after them.
void CreateCommandButtons(shell::MainDialog& dialog, DialogControls& controls);
void CreateEditControls(kit::DialogContext& context, DialogControls& controls);

}  // namespace corvane::tessaform
