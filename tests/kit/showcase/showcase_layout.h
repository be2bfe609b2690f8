#pragma once
// Where the test dialog's parts are (client pixels) and what they report.

#include <cstdint>

#include "corvane/platform/surface.h"

namespace corvane::showcase::layout {

// The caption, by which the real-window tests find the dialog.
inline constexpr char kShowcaseTitle[] = "Corvane kit showcase";

inline constexpr platform::Rect kSquareA{20, 20, 60, 60};
inline constexpr platform::Rect kSquareB{80, 20, 120, 60};
inline constexpr platform::Rect kHideSwitch{140, 20, 160, 40};
inline constexpr platform::Point kCheckBox{20, 80};
inline constexpr platform::Point kOkButton{300, 150};      // picture 202, 37 x 37
inline constexpr platform::Point kCancelButton{220, 158};  // picture 203, 58 x 20
inline constexpr platform::Rect kFrame{10, 10, 180, 110};
inline constexpr platform::Rect kSwatch{40, 130, 80, 150};
inline constexpr platform::Rect kHintLine{10, 214, 350, 232};

inline constexpr int32_t kSquareACommand = 10;
inline constexpr int32_t kSquareBCommand = 11;
inline constexpr int32_t kCheckCommand = 12;
inline constexpr int32_t kHideCommand = 13;
inline constexpr int32_t kOkCommand = 1;      // ends the dialog with IDOK
inline constexpr int32_t kCancelCommand = 2;  // ends it with IDCANCEL

inline constexpr int kComboId = 1033;
inline constexpr uint32_t kCheckStripId = 128;
inline constexpr uint32_t kOkPictureId = 202;
inline constexpr uint32_t kCancelPictureId = 203;

}  // namespace corvane::showcase::layout
