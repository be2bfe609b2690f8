/*
 * Holds the viewer's page arithmetic, hit testing and the texts for the pattern under the mouse. A
 * page holds kViewerPageSize entries, kViewerColumns across, in square cells kViewerCell apart.
 * ViewerHit turns a point into a library position on a page. ViewerThumbnailCorner turns a slot on
 * the page into its drawing corner. DescribePattern formats a pattern's size, name and local file
 * date.
 */
#include "corvane/tessaform/dialog/viewer_page.h"

#include <algorithm>
#include <cstdio>

namespace corvane::tessaform {

namespace {

constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

// The last page is zero-based. No entries still gives page 0. A count equal to the page size gives
// 0, and one more gives 1.
int LastViewerPage(int entries) { return entries > 0 ? (entries - 1) / kViewerPageSize : 0; }

int ClampViewerPage(int page, int entries) { return std::clamp(page, 0, LastViewerPage(entries)); }

int ViewerRows(int page, int entries) {
  // Counts the rows the entries need from this page's first slot to the end, rounding up. The
  // count is not capped at one page. Past the end it is 0.
  return std::max(0, (entries - kViewerPageSize * page + kViewerColumns - 1) / kViewerColumns);
}

std::optional<int> ViewerHit(platform::Point point, int page, int entries) {
  // The point is taken relative to the viewer area's corner, while ViewerThumbnailCorner adds that
  // corner in.
  const int x = point.x - kViewerThumbnailOffset;
  const int y = point.y - kViewerThumbnailOffset;
  if (x < 0 || y < 0) return std::nullopt;
  const int column = x / kViewerCell;
  const int row = y / kViewerCell;
  // The two pixels after each picture are the gap before the next one.
  if (x % kViewerCell >= kDisplayThumbnailSide || y % kViewerCell >= kDisplayThumbnailSide) return std::nullopt;
  // Points right of the last column or below a full page's rows hit nothing.
  if (column >= kViewerColumns || row >= kViewerPageSize / kViewerColumns) return std::nullopt;
  const int position = kViewerPageSize * page + row * kViewerColumns + column;
  // A partial last page has empty slots that hit nothing.
  if (position >= entries) return std::nullopt;
  return position;
}

platform::Point ViewerThumbnailCorner(int index) {
  return {kViewerArea.left + (index % kViewerColumns) * kViewerCell + kViewerThumbnailOffset,
          kViewerArea.top + (index / kViewerColumns) * kViewerCell + kViewerThumbnailOffset};
}

std::string FormatHoverDate(const platform::SystemTime& t) {
  // An out-of-range month gives empty text, which DescribePattern and the hover strip treat as
  // having no date.
  if (t.month < 1 || t.month > 12) return {};
  char text[48];
  // The month abbreviation is followed by the zero-padded day, year, hour and minute.
  std::snprintf(text, sizeof text, "%s.%.2i.%.4i  %.2i:%.2i", kMonths[t.month - 1], int(t.day), int(t.year),
                int(t.hour), int(t.minute));
  return text;
}

HoverTexts DescribePattern(const PatternEntry& entry) {
  HoverTexts texts;
  char size[32];
  std::snprintf(size, sizeof size, "%.3i x %.3i", int(entry.header.width), int(entry.header.height));
  texts.size = size;
  texts.name = std::string(HeaderName(entry.header));
  if (const std::optional<platform::SystemTime> local = platform::ToLocalSystemTime(entry.header.fileTime)) {
    texts.date = FormatHoverDate(*local);
    // The month is kept alone so the strip can measure its width.
    if (!texts.date.empty()) texts.month = kMonths[local->month - 1];
  }
  return texts;
}

}  // namespace corvane::tessaform
