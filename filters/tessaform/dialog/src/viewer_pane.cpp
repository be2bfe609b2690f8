/*
 * Draws the viewer page and the hover strip. Each Draw tiles background over its area on kit's
 * compose surface, draws into it and presents that same area. ViewerPane shows the current page of
 * the library's displayed entries inside an etched frame. HoverStrip writes the description of the
 * entry that Show last gave it. The dialog sets library and page, and the pointer given to Show
 * must stay valid while it is shown.
 */
#include "viewer_pane.h"

#include "corvane/kit/compose.h"
#include "corvane/kit/line_primitives.h"

namespace corvane::tessaform {

namespace {

// The preview's area with its frame, less the hover strip: what the page covers.
constexpr platform::Rect kCovered{19, 19, 523, 523};

// Stored thumbnails are blue first, so from[2] is the red byte.
void CopyThumbnail(platform::Surface& surface, const PatternEntry& entry, platform::Point corner) {
  for (int row = 0; row < kDisplayThumbnailSide; ++row) {
    const std::uint8_t* from = &entry.thumbnail[std::size_t(row) * kDisplayThumbnailSide * 3];
    for (int column = 0; column < kDisplayThumbnailSide; ++column, from += 3) {
      surface.SetPixel(corner.x + column, corner.y + row, platform::Rgb(from[2], from[1], from[0]));
    }
  }
}

}  // namespace

ViewerPane::ViewerPane(kit::DialogContext& context) : Control(context, "") { SetShown(false); }

void ViewerPane::Draw(platform::Surface& surface) {
  platform::Surface& work = kit::ComposeSurface(Context(), surface);
  // While visible, the pane covers only from the hover strip's bottom down, leaving the strip's
  // own drawing alone. While hidden, background goes over all of kCovered.
  const platform::Rect page{kCovered.left, kHoverStrip.bottom, kCovered.right, kCovered.bottom};
  kit::TileBackground(Context(), work, IsVisible() ? page : kCovered);
  if (IsVisible()) {
    // Without a library the count is zero. The page then clamps to 0, and only the frame and the
    // help line are drawn.
    const int entries = library != nullptr ? library->count() : 0;
    // The clamped page is written back, so a library that shrank since the last opening cannot
    // leave the page past its end.
    this->page = ClampViewerPage(this->page, entries);
    const platform::Rect& a = kViewerArea;
    // These four etched lines frame the viewer area about two pixels outside it.
    kit::EtchedLine(work, a.left - 2, a.top - 2, a.left - 2, a.bottom);
    kit::EtchedLine(work, a.left - 1, a.top - 2, a.right, a.top - 2);
    kit::EtchedLine(work, a.right, a.top - 2, a.right, a.bottom + 2);
    kit::EtchedLine(work, a.left - 2, a.bottom, a.right + 1, a.bottom);
    for (int i = 0; i < kViewerPageSize; ++i) {
      const int position = kViewerPageSize * this->page + i;
      if (position >= entries) break;
      const PatternEntry& entry = library->displayed(position);
      // Invalid entries leave their slot as plain background.
      if (entry.valid) CopyThumbnail(work, entry, ViewerThumbnailCorner(i));
    }
    const int rows = ViewerRows(this->page, entries);
    // Rows count to the library's end, so the help appears only when at most eight rows remain
    // from this page on.
    if (rows <= 8) {
      kit::WriteKitText(Context(), work, a.left + 20, a.top + rows * kViewerCell + 14, kViewerHelpText);
    }
  }
  kit::PresentComposed(Context(), surface, IsVisible() ? page : kCovered);
}

HoverStrip::HoverStrip(kit::DialogContext& context) : Control(context, "") { SetShown(false); }

void HoverStrip::Draw(platform::Surface& surface) {
  platform::Surface& work = kit::ComposeSurface(Context(), surface);
  kit::TileBackground(Context(), work, kHoverStrip);
  if (IsVisible() && entry_ != nullptr) {
    const HoverTexts texts = DescribePattern(*entry_);
    kit::WriteKitText(Context(), work, kHoverSizeAt.x, kHoverSizeAt.y, texts.size);
    kit::WriteKitText(Context(), work, kHoverNameAt.x, kHoverNameAt.y, texts.name);
    if (!texts.date.empty()) {
      // The date starts one month-width left of kHoverDayX, so the text after the month begins at
      // the same x for every month.
      const int monthWidth = work.MeasureText(texts.month, Context().normalFont).width;
      kit::WriteKitText(Context(), work, kHoverDayX - monthWidth, kHoverSizeAt.y, texts.date);
    }
  }
  kit::PresentComposed(Context(), surface, kHoverStrip);
}

void HoverStrip::Show(const PatternEntry* entry) {
  // Only the pointer is compared. Showing the same entry again does not redraw, even if its
  // contents changed.
  if (entry == entry_) return;
  entry_ = entry;
  // A hidden strip only records the entry and draws it when next drawn.
  if (IsVisible()) Redraw();
}

}  // namespace corvane::tessaform
