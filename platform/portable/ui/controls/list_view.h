#pragma once
// A scrolling column of items as the screen shows it, with a vertical scroll
// bar when they do not all fit: the list of a dropped combo box and a list
// box. Knows which rows are in view and what lies under a point.

#include "corvane/platform/surface.h"
#include "portable/ui/controls/item_list.h"

namespace corvane::platform::portable {

class ListView {
 public:
  enum class Part { None, Item, LineUp, LineDown, PageUp, PageDown, Thumb };

  // Lays the view out in `area` (inside any border) for `count` items.
  void Layout(const Rect& area, int count, int itemHeight);
  int Rows() const { return rows_; }
  int Top() const { return top_; }
  bool HasScrollBar() const { return scrollBar_; }

  // Highlighted item `highlight` in the selection colours (-1: none).
  void Draw(Surface& target, const ItemList& items, int highlight, const FontSpec& font, bool enabled) const;
  Part HitTest(Point point, int& item) const;

  void ScrollTo(int top);
  void ScrollBy(int rows) { ScrollTo(top_ + rows); }
  void EnsureVisible(int index);
  // A press on a part of the scroll bar: a line or a page, or the thumb
  // taken for dragging.
  void PressScrollBar(Part part, Point point);
  bool DraggingThumb() const { return dragging_; }
  void DragThumbTo(int y);
  void ReleaseThumb() { dragging_ = false; }
  Rect Thumb() const;

 private:
  Rect area_;
  Rect items_;
  Rect bar_;
  int count_ = 0;
  int itemHeight_ = 13;
  int rows_ = 1;
  int top_ = 0;
  bool scrollBar_ = false;
  bool dragging_ = false;
  int grab_ = 0;  // where the thumb was taken, below its top
};

}  // namespace corvane::platform::portable
