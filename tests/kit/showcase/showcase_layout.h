#pragma once
// Where the showcase's parts are (client pixels of its 776 x 546 dialog) and
// the commands they report.

#include <cstdint>

#include "corvane/platform/surface.h"

namespace corvane::showcase::layout {

// The caption, by which the real-window tests find the dialog.
inline constexpr char kShowcaseTitle[] = "Corvane kit showcase";
inline constexpr platform::Size kClientSize{776, 546};

// The sliders, pads and colour selectors (showcase_sliders.h) fill this region.
inline constexpr platform::Rect kSliderRegion{396, 8, 768, 420};

// Picture buttons. The first row: round signs and icons, same picture pressed.
inline constexpr platform::Rect kButtonFrame{12, 16, 384, 134};
struct PictureButtonPlace {
  platform::Point at;
  uint32_t normal;
  uint32_t pressed;
  int32_t command;
  const char* hint;
};
inline constexpr PictureButtonPlace kPictureButtons[] = {
    {{24, 26}, 202, 202, 101, "Apply: a round picture button, pressed one pixel down and right"},
    {{68, 26}, 235, 235, 102, "Cancel: a round picture button"},
    {{114, 32}, 215, 215, 103, "Help: a round picture button"},
    {{148, 31}, 211, 211, 104, "Random settings: a picture button"},
    {{182, 34}, 212, 212, 105, "Variations: a small picture button"},
    {{210, 36}, 200, 200, 106, "Undo: a picture button"},
    {{240, 36}, 201, 201, 107, "Redo: a picture button"},
    {{24, 76}, 203, 203, 108, "A text button"},
    {{88, 76}, 204, 204, 109, "A text button"},
    {{150, 76}, 205, 205, 110, "A text button"},
    {{204, 75}, 904, 905, 111, "A button with its own pressed picture"},
};
// The play button with a caption beside it starts the first meter.
inline constexpr platform::Point kPlayButton{266, 76};
inline constexpr platform::Rect kPlayCaption{26, 3, 88, 14};  // from the button's origin
inline constexpr int32_t kPlayCommand = 120;
// A hover area without a picture over a performance-meter box.
inline constexpr platform::Rect kMeterBox{24, 104, 54, 119};
// The gallery of eight states near the dialog's top: its grid opens below it.
inline constexpr platform::Point kTopGallery{340, 44};
inline constexpr int32_t kTopGalleryCommand = 310;

// Links and frames.
inline constexpr platform::Rect kLinkFrame{12, 150, 384, 216};
inline constexpr platform::Point kLink{24, 162};
inline constexpr platform::Point kVisitedLink{244, 162};
inline constexpr int32_t kLinkCommand = 130;
inline constexpr int32_t kVisitedLinkCommand = 131;
inline constexpr platform::Rect kHoverFrame{24, 184, 184, 206};
inline constexpr platform::Rect kPlainFrame{200, 184, 372, 206};

// Progress meters: one the play button runs, one shown full.
inline constexpr platform::Rect kMeterFrame{12, 232, 384, 262};
inline constexpr platform::Rect kRunningMeter{24, 244, 184, 254};
inline constexpr platform::Rect kFullMeter{204, 244, 364, 254};
inline constexpr uintptr_t kMeterTimer = 7;
inline constexpr uint32_t kMeterTickMilliseconds = 30;

// Selectors.
inline constexpr platform::Rect kSelectorFrame{12, 278, 384, 432};
inline constexpr platform::Point kCheckBox{24, 292};
inline constexpr platform::Point kEyeToggle{120, 290};
inline constexpr platform::Point kSlideSwitch{220, 292};
inline constexpr platform::Point kLevelSwitch{24, 316};
inline constexpr platform::Rect kCounter{120, 314, 144, 330};
inline constexpr platform::Point kCounterWords{150, 316};
inline constexpr platform::Point kTurnedSwitch{262, 312};
inline constexpr platform::Point kShowSwitches{24, 344};
inline constexpr platform::Point kGallery{340, 352};
inline constexpr platform::Point kStatesRow{24, 376};  // the text; the cells follow
inline constexpr int kStateCheckBoxX = 74, kStateToggleX = 150, kStateSlideX = 230;
inline constexpr platform::Point kHolderText{24, 404};

inline constexpr int32_t kCheckCommand = 201;
inline constexpr int32_t kToggleCommand = 202;
inline constexpr int32_t kSlideCommand = 203;
inline constexpr int32_t kLevelCommand = 204;
inline constexpr int32_t kCounterCommand = 205;
inline constexpr int32_t kTurnedCommand = 206;
inline constexpr int32_t kShowSwitchesCommand = 210;
inline constexpr int32_t kGalleryCommand = 300;  // a right click reports 301
inline constexpr int32_t kHolderValue = 424242;

// The foot: a title, the hint line, the drop-down list and the dialog's buttons.
inline constexpr int kFootGrooveY = 442;
inline constexpr platform::Point kTitle{16, 452};
inline constexpr platform::Point kSubtitle{16, 476};
inline constexpr int kHintGrooveY = 514;
inline constexpr platform::Rect kHintLine{16, 522, 600, 538};
inline constexpr platform::Point kPresetsText{404, 454};
inline constexpr platform::Rect kCombo{404, 472, 564, 672};  // the list drops to 672
inline constexpr platform::Point kHelpButton{640, 496};
inline constexpr platform::Point kOkButton{676, 490};
inline constexpr platform::Point kCancelButton{722, 490};

inline constexpr int32_t kOkCommand = 1;      // ends the dialog with IDOK
inline constexpr int32_t kCancelCommand = 2;  // ends it with IDCANCEL
inline constexpr int32_t kHelpCommand = 215;

inline constexpr int kComboId = 1033;
inline constexpr int kHiddenButtonId = 1034;

// Pictures (skin and showcase artwork).
inline constexpr uint32_t kCheckStrip = 128, kMeterCell = 131, kEyeStrip = 217;
inline constexpr uint32_t kGallerySheet = 901, kLevelStrip = 902, kSlideStrip = 903, kPlayPicture = 906;

}  // namespace corvane::showcase::layout
