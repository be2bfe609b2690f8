// The pattern viewer's geometry: pages of up to a hundred thumbnails, ten a
// row, each 44 x 44 pixels in a cell of 46; where a click lands; and the
// texts of the hover strip above the thumbnails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "corvane/platform/surface.h"
#include "corvane/platform/system.h"
#include "corvane/tessaform/patterns/pattern_entry.h"

namespace corvane::tessaform {

inline constexpr int kViewerColumns = 10;
inline constexpr int kViewerPageSize = 100;
inline constexpr int kViewerCell = 46;        // thumbnail and gap
inline constexpr int kViewerThumbnailOffset = 2;
// The viewer's area (its origin is where page positions count from), the
// strip above it where the hovered pattern is described, and the text under
// a page that leaves room for it.
inline constexpr platform::Rect kViewerArea{39, 49, 502, 512};
inline constexpr platform::Rect kHoverStrip{62, 27, 461, 43};
inline constexpr char kViewerHelpText[] = "Left click to select a pattern. Right click to edit.";

// The last page of a library of `entries` patterns (counted from 0).
int LastViewerPage(int entries);
// The page limited to 0 .. LastViewerPage.
int ClampViewerPage(int page, int entries);
// Rows a page uses: (entries - 100 page + 9) / 10.
int ViewerRows(int page, int entries);

// The display position under a point of the viewer area (relative to its
// origin) on `page`: only on a drawn thumbnail, that is at least two pixels
// in, on one of the 44 x 44 pictures (not the gaps between them), in one of
// the ten columns and rows, and at a position the library holds.
std::optional<int> ViewerHit(platform::Point point, int page, int entries);

// Top-left corner of the thumbnail at page index i (0..99), in the dialog.
platform::Point ViewerThumbnailCorner(int index);

// The hover strip's three texts: "%0.3i x %0.3i" (width, height), the name,
// and "Mon.dd.yyyy  hh:mm" in local time (empty when the time cannot be
// converted), with where the date goes: right-aligned month so the day
// lines up at x 332.
struct HoverTexts {
  std::string size;
  std::string name;
  std::string date;
  std::string month;  // the date's month name, whose width places the date
};
HoverTexts DescribePattern(const PatternEntry& entry);
std::string FormatHoverDate(const platform::SystemTime& local);

inline constexpr platform::Point kHoverSizeAt{66, 27};
inline constexpr platform::Point kHoverNameAt{152, 27};
inline constexpr int kHoverDayX = 332;

}  // namespace corvane::tessaform
