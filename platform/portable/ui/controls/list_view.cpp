/*
 * Handles the geometry of a scrolling list: which rows are in view, where the scroll bar and thumb
 * are, and what lies under a point. Layout must run before Draw, HitTest, Thumb or the scroll
 * calls, because they all read the rectangles and counts it stores. It also re-clamps top_, the
 * first visible index. Thumb dragging keeps dragging_ and grab_ between PressScrollBar,
 * DragThumbTo and ReleaseThumb.
 */
#include "portable/ui/controls/list_view.h"

#include <algorithm>

#include "portable/ui/classic_look.h"

namespace corvane::platform::portable {

void ListView::Layout(const Rect& area, int count, int itemHeight) {
  area_ = area;
  count_ = count;
  itemHeight_ = std::max(1, itemHeight);
  // At least one row counts as visible even in an area shorter than an item. The scroll bar
  // appears only when the items outnumber the rows.
  rows_ = std::max(1, area.Height() / itemHeight_);
  scrollBar_ = count_ > rows_;
  items_ = area;
  bar_ = {};
  if (scrollBar_) {
    items_.right -= classic::kScrollBarWidth;
    // The bar takes the right edge of the area at full height, and the rows lose that width.
    bar_ = {items_.right, area.top, area.right, area.bottom};
  }
  // Re-clamps the old scroll position against the new count and number of rows.
  ScrollTo(top_);
}

// top_ runs from 0 to count - rows, so the last page is always full. Example: 20 items and 8 rows
// give 0..12.
void ListView::ScrollTo(int top) { top_ = std::clamp(top, 0, std::max(0, count_ - rows_)); }

void ListView::EnsureVisible(int index) {
  if (index < 0) return;
  if (index < top_) ScrollTo(index);
  // Scrolls only as far as needed. An item below the view becomes the last visible row.
  if (index >= top_ + rows_) ScrollTo(index - rows_ + 1);
}

Rect ListView::Thumb() const { return classic::ScrollThumb(bar_, count_, rows_, top_); }

void ListView::PressScrollBar(Part part, Point point) {
  switch (part) {
    case Part::LineUp:
      return ScrollBy(-1);
    case Part::LineDown:
      return ScrollBy(1);
    case Part::PageUp:
      return ScrollBy(-rows_);
    case Part::PageDown:
      return ScrollBy(rows_);
    case Part::Thumb:
      dragging_ = true;
      // grab_ remembers where in the thumb it was taken, so the thumb does not jump to the
      // pointer.
      grab_ = point.y - Thumb().top;
      return;
    default:
      return;
  }
}

void ListView::DragThumbTo(int y) {
  if (!dragging_) return;
  Rect thumb = Thumb();
  // The arrow buttons are a bar-width high, or half the bar when it is too short. HitTest uses the
  // same rule.
  int arrow = std::min(classic::kScrollBarWidth, bar_.Height() / 2);
  int track = bar_.Height() - 2 * arrow - thumb.Height();
  if (track <= 0) return;
  int offset = y - grab_ - (bar_.top + arrow);
  int range = count_ - rows_;
  // Maps the offset along the free track to a top row, rounded to nearest. Example: track 100,
  // range 12, offset 50 gives (600+50)/100 = 6. ScrollTo clamps offsets beyond either end.
  ScrollTo((offset * range + track / 2) / track);
}

void ListView::Draw(Surface& target, const ItemList& items, int highlight, const FontSpec& font, bool enabled) const {
  target.Fill(items_, classic::kField);
  // Each row is drawn on its own surface and then copied, so item text is clipped to the row. The
  // loop stops at the item count or when that surface has no width.
  std::unique_ptr<Surface> row = Surface::Create(items_.Width(), itemHeight_);
  for (int r = 0; r < rows_; ++r) {
    int index = top_ + r;
    if (index >= items.Count() || row->Width() == 0) break;
    bool lit = index == highlight;
    row->Fill(row->Bounds(), lit ? classic::kSelection : classic::kField);
    Colour colour = !enabled ? classic::kGreyText : lit ? classic::kSelectionText : classic::kText;
    // The text is indented 2 pixels and centred vertically in the row.
    row->WriteText(2, (itemHeight_ - font.pixelHeight) / 2, items.Item(index), font, colour);
    target.CopyFrom(*row, {0, 0}, {items_.left, items_.top + r * itemHeight_}, {items_.Width(), itemHeight_});
  }
  if (scrollBar_) classic::VerticalScrollBar(target, bar_, count_, rows_, top_);
}

ListView::Part ListView::HitTest(Point point, int& item) const {
  item = -1;
  if (scrollBar_ && bar_.Contains(point)) {
    int arrow = std::min(classic::kScrollBarWidth, bar_.Height() / 2);
    // Inside the bar, the arrows are tested first, then the thumb. What remains above or below the
    // thumb is a page.
    if (point.y < bar_.top + arrow) return Part::LineUp;
    if (point.y >= bar_.bottom - arrow) return Part::LineDown;
    Rect thumb = Thumb();
    if (thumb.Contains(point)) return Part::Thumb;
    return point.y < thumb.top ? Part::PageUp : Part::PageDown;
  }
  if (!items_.Contains(point)) return Part::None;
  // Rows past the last item return None, with item left at -1.
  int index = top_ + (point.y - items_.top) / itemHeight_;
  if (index >= count_) return Part::None;
  item = index;
  return Part::Item;
}

}  // namespace corvane::platform::portable
